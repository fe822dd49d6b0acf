/*
 * Declares the callbacks through which a bookmark list hears of single additions, removals and
 * edits, each with the bookmark concerned, plus a document-wide change that carries nothing and
 * that BookmarksViewModel answers with no action.
 */
#pragma once

#include <memory>

namespace Kestrova::Shared::Document::Objects {
class IDocumentBookmark;
}

namespace Kestrova::Views::Parts::MainMenu::Bookmarks {

// Told of outline changes on the UI thread.
class IBookmarksModelAdapterClient
{
public:
    using BookmarkPtr = std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>;
    virtual ~IBookmarksModelAdapterClient() = default;
    virtual void BookmarkAdded(const BookmarkPtr& bookmark) = 0;
    virtual void BookmarkRemoved(const BookmarkPtr& bookmark) = 0;
    virtual void BookmarkModified(const BookmarkPtr& bookmark) = 0;
    virtual void DocumentModified() = 0;
};

} // namespace Kestrova::Views::Parts::MainMenu::Bookmarks
