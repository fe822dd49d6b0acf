/*
 * Turns successive full lists of bookmark records into bookmark objects and reports what was
 * added, removed or modified. Update compares the new list with the previous one by id and keeps
 * an object whose record is still listed, so pointers held elsewhere stay current across edits.
 * The mutex covers both lists, and the helpers ending in NoLock expect the caller to hold it.
 */
#include "Kv.Cloud/Model/OnlineBookmarks.h"

#include <QSet>

#include <algorithm>

namespace Kestrova::Cloud::Model {

namespace {

// Compares field by field, offsets with exact equality, so the smallest change in a number counts
// as a modification.
bool SameRecord(const Data::BookmarkDto& a, const Data::BookmarkDto& b)
{
    return a.LastEdited == b.LastEdited && a.Id == b.Id && a.Parent == b.Parent && a.Title == b.Title
           && a.Index == b.Index && a.TargetPage == b.TargetPage && a.FitMode == b.FitMode && a.Scale == b.Scale
           && a.Offset.X() == b.Offset.X() && a.Offset.Y() == b.Offset.Y();
}

} // namespace

OnlineBookmarks::BookmarkPtr OnlineBookmarks::FindNoLock(const QString& id) const
{
    for (const auto& bookmark : _documentBookmarks)
        if (bookmark->Id() == id)
            return bookmark;
    return nullptr;
}

OnlineBookmarks::BookmarkPtr OnlineBookmarks::ParentOfNoLock(const Data::BookmarkDto& record) const
{
    return record.Parent.isEmpty() ? nullptr : FindNoLock(record.Parent);
}

OnlineBookmarks::Changes OnlineBookmarks::Update(const QList<Data::BookmarkDto>& records,
                                                 const OnlineBookmark::PageLookup& pages)
{
    // Held while the page lookup runs, so the lookup must not call back into this list.
    std::lock_guard lock(_mutex);
    const auto previous = std::exchange(_bookmarksDtos, records);
    QSet<QString> previousIds, currentIds;
    for (const auto& record : previous)
        previousIds.insert(record.Id);
    for (const auto& record : records)
        currentIds.insert(record.Id);

    Changes changes;
    // Records may list a child before its parent: for child B and then parent A, B starts without
    // a parent and is linked after the loop, once A exists.
    QList<BookmarkPtr> orphans;
    for (const auto& record : records) {
        // A bookmark put in by Append before its record arrived is kept and not reported as added;
        // a repeated id is skipped the same way.
        if (previousIds.contains(record.Id) || FindNoLock(record.Id))
            continue;
        auto bookmark = std::make_shared<OnlineBookmark>(record, pages, ParentOfNoLock(record));
        _documentBookmarks.append(bookmark);
        changes.Added.append(bookmark);
        if (!record.Parent.isEmpty() && !bookmark->Parent())
            orphans.append(bookmark);
    }
    for (const auto& orphan : orphans)
        if (auto parent = FindNoLock(orphan->ParentId()))
            orphan->UpdateParent(parent);

    for (const auto& record : previous) {
        if (currentIds.contains(record.Id))
            continue;
        if (auto bookmark = FindNoLock(record.Id); bookmark && !changes.Removed.contains(bookmark))
            changes.Removed.append(bookmark);
        _documentBookmarks.removeIf([&](const BookmarkPtr& bookmark) { return bookmark->Id() == record.Id; });
    }

    for (const auto& record : records) {
        if (!previousIds.contains(record.Id))
            continue;
        if (auto bookmark = FindNoLock(record.Id)) {
            // Two edits within one millisecond share their time: the
            // record itself tells whether the bookmark is behind it.
            if (!SameRecord(bookmark->Record(), record)) {
                bookmark->UpdateBookmark(record, pages, ParentOfNoLock(record));
                changes.Modified.append(bookmark);
            }
        } else {
            // Reached when Remove took the bookmark out but the list still carries its record: it
            // comes back as a new object.
            auto created = std::make_shared<OnlineBookmark>(record, pages, ParentOfNoLock(record));
            _documentBookmarks.append(created);
            changes.Added.append(created);
        }
    }
    return changes;
}

QList<OnlineBookmarks::BookmarkPtr> OnlineBookmarks::Search(const BookmarkPtr& parent) const
{
    std::lock_guard lock(_mutex);
    QList<BookmarkPtr> found;
    // Top level is judged by the live link, so a bookmark whose parent is gone or was not found
    // appears there; children are matched by the id in their records.
    for (const auto& bookmark : _documentBookmarks)
        if (parent ? bookmark->ParentId() == parent->Id() : !bookmark->Parent())
            found.append(bookmark);
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a->Index() < b->Index(); });
    return found;
}

QList<OnlineBookmarks::BookmarkPtr> OnlineBookmarks::All() const
{
    std::lock_guard lock(_mutex);
    return _documentBookmarks;
}

void OnlineBookmarks::Append(const BookmarkPtr& bookmark)
{
    std::lock_guard lock(_mutex);
    _documentBookmarks.append(bookmark);
}

bool OnlineBookmarks::Remove(const BookmarkPtr& bookmark)
{
    std::lock_guard lock(_mutex);
    return _documentBookmarks.removeOne(bookmark);
}

} // namespace Kestrova::Cloud::Model
