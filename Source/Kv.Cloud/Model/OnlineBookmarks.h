#pragma once

#include "Kv.Cloud/Model/OnlineBookmark.h"

#include <QList>

#include <memory>
#include <mutex>

namespace Kestrova::Cloud::Model {

// The bookmarks of a cloud document, kept in step with the cache's list of
// bookmark records.
class OnlineBookmarks
{
public:
    using BookmarkPtr = std::shared_ptr<OnlineBookmark>;

    struct Changes
    {
        QList<BookmarkPtr> Added;
        QList<BookmarkPtr> Removed;
        QList<BookmarkPtr> Modified;
    };

    // Compares the list with the last by id: new records add bookmarks,
    // missing ones remove them, and a changed LastEdited modifies one.
    // Parents resolve within the list whatever its order.
    Changes Update(const QList<Data::BookmarkDto>& records, const OnlineBookmark::PageLookup& pages);

    // Without a parent the top level, else the parent's children; by Index,
    // equal indices in list order.
    QList<BookmarkPtr> Search(const BookmarkPtr& parent) const;
    QList<BookmarkPtr> All() const;
    // A bookmark made here, before the cache's list holds its record.
    void Append(const BookmarkPtr& bookmark);
    // False when it is not in the list.
    bool Remove(const BookmarkPtr& bookmark);

private:
    BookmarkPtr FindNoLock(const QString& id) const;
    BookmarkPtr ParentOfNoLock(const Data::BookmarkDto& record) const;

    mutable std::mutex _mutex;
    QList<Data::BookmarkDto> _bookmarksDtos;
    QList<BookmarkPtr> _documentBookmarks;
};

} // namespace Kestrova::Cloud::Model
