#pragma once

#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/IBookmarksModelAdapterClient.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/IDisposable.h"

#include <QList>
#include <QUuid>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::Services {
class IDocumentsReadOnly;
class IUIThreadService;
} // namespace Kestrova::Services
namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class ContextDoc;
}
namespace Kestrova::Shared::Document {
class IPage;
}
namespace Kestrova::Shared::Document::Data {
class DataBookmark;
}

namespace Kestrova::Views::Parts::MainMenu::Bookmarks {

namespace Detail {
// What the document's events post to the UI thread: the client, cleared by
// Dispose so that later posts drop their report.
class BookmarkReportTarget;
}

// The bookmark side of one open document: reads, edits through the data
// editor (so they reach the undo history), and the document's bookmark
// events posted to the client on the UI thread. The client must outlive
// the adapter or dispose it first.
class BookmarksModelAdapterBase : public Shared::Types::IDisposable
{
public:
    using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;
    using BookmarkPtr = IBookmarksModelAdapterClient::BookmarkPtr;
    using DataBookmark = Shared::Document::Data::DataBookmark;

    ~BookmarksModelAdapterBase() override;

    void StopListening();
    void Dispose() override;

protected:
    // Throws ArgumentNullException ("client", then "uiThreadService").
    BookmarksModelAdapterBase(IBookmarksModelAdapterClient* client,
                              std::shared_ptr<Services::IUIThreadService> uiThreadService);

    void Listen(const std::shared_ptr<ContextDoc>& doc);
    static QList<BookmarkPtr> SearchBookmarks(ContextDoc* doc, const BookmarkPtr& parent);
    static BookmarkPtr AddBookmark(ContextDoc* doc, const DataBookmark& data, const BookmarkPtr& parent);
    static void DeleteBookmark(ContextDoc* doc, const BookmarkPtr& bookmark);
    static void UpdateBookmark(ContextDoc* doc, const BookmarkPtr& bookmark, const DataBookmark& data);
    static std::shared_ptr<Shared::Document::IPage> GetPage(ContextDoc* doc, std::int32_t pageNumber);
    static std::int32_t GetPageCount(ContextDoc* doc);

    std::shared_ptr<ContextDoc> _boundDoc;

private:
    std::shared_ptr<Detail::BookmarkReportTarget> _target;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::vector<Shared::Types::Framework::EventConnection> _connections;
};

// Names the document by its identifier and looks it up for every call; a
// closed document reads as empty and takes no edits.
class BookmarksModelAdapter : public BookmarksModelAdapterBase
{
public:
    // Throws ArgumentNullException ("client", "uiThreadService", "docsController").
    BookmarksModelAdapter(IBookmarksModelAdapterClient* client,
                          std::shared_ptr<Services::IUIThreadService> uiThreadService,
                          std::shared_ptr<Services::IDocumentsReadOnly> docsController);

    virtual QList<BookmarkPtr> SearchBookmarks(QUuid docId, const BookmarkPtr& parent);
    virtual BookmarkPtr AddBookmark(QUuid docId, const DataBookmark& data, const BookmarkPtr& parent);
    virtual void DeleteBookmark(QUuid docId, const BookmarkPtr& bookmark);
    virtual void UpdateBookmark(QUuid docId, const BookmarkPtr& bookmark, const DataBookmark& data);
    // Null when the document cannot be read; a number outside the pages
    // throws the document's range error.
    virtual std::shared_ptr<Shared::Document::IPage> GetPage(QUuid docId, std::int32_t pageNumber);
    virtual std::int32_t GetPageCount(QUuid docId);
    // Without an identifier, or for a closed document, listens to nothing.
    virtual void ListenTo(std::optional<QUuid> docId);
    void Dispose() override;

private:
    std::shared_ptr<ContextDoc> Find(QUuid docId) const;

    std::shared_ptr<Services::IDocumentsReadOnly> _docsController;
};

// Handed the open document itself.
class BookmarksModelAdapterV2 : public BookmarksModelAdapterBase
{
public:
    // Throws ArgumentNullException ("client", "uiThreadService").
    BookmarksModelAdapterV2(IBookmarksModelAdapterClient* client,
                            std::shared_ptr<Services::IUIThreadService> uiThreadService);

    QList<BookmarkPtr> SearchBookmarks(const std::shared_ptr<ContextDoc>& doc, const BookmarkPtr& parent);
    BookmarkPtr AddBookmark(const std::shared_ptr<ContextDoc>& doc, const DataBookmark& data, const BookmarkPtr& parent);
    void DeleteBookmark(const std::shared_ptr<ContextDoc>& doc, const BookmarkPtr& bookmark);
    void UpdateBookmark(const std::shared_ptr<ContextDoc>& doc, const BookmarkPtr& bookmark, const DataBookmark& data);
    std::shared_ptr<Shared::Document::IPage> GetPage(const std::shared_ptr<ContextDoc>& doc, std::int32_t pageNumber);
    std::int32_t GetPageCount(const std::shared_ptr<ContextDoc>& doc);
    void ListenTo(const std::shared_ptr<ContextDoc>& doc);
};

} // namespace Kestrova::Views::Parts::MainMenu::Bookmarks
