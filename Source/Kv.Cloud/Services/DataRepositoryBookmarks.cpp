// The cloud cache's bookmarks: each document's service list and its queue
// of local commands, combined on the document's stream.
#include "Kv.Cloud/Services/DataRepository.h"

#include <QSet>

namespace Kestrova::Cloud::Services {

using Data::BookmarkDto;
using Data::UploadBookmarkDto;
using Enumerations::BookmarkAction;
using Enumerations::CommandState;

namespace {

QString BookmarkStreamKey(const QString& documentId)
{
    return CacheKeyFactory::CreateBookmarkKey(documentId);
}

} // namespace

DataRepository::Task<QList<BookmarkDto>> DataRepository::GetBookmarksNoLock(QString documentId)
{
    auto reading = GetFileData<QList<BookmarkDto>>(CacheKeyFactory::CreateBookmarkKey(documentId));
    co_return (co_await std::move(reading)).value_or(QList<BookmarkDto>());
}

DataRepository::Task<QList<BookmarkDto>> DataRepository::GetBookmarkData(QString documentId)
{
    auto held = co_await _asyncLock.Lock();
    auto reading = GetBookmarksNoLock(std::move(documentId));
    co_return co_await std::move(reading);
}

DataRepository::Task<QList<BookmarkDto>> DataRepository::GetCombinedBookmarksNoLock(QString documentId)
{
    auto readingServer = GetBookmarksNoLock(documentId);
    QList<BookmarkDto> server = co_await std::move(readingServer);
    auto readingQueue =
        GetFileData<QList<UploadBookmarkDto>>(CacheKeyFactory::CreatePendingBookmarksCommandsKey(documentId));
    const QList<UploadBookmarkDto> queue = (co_await std::move(readingQueue)).value_or(QList<UploadBookmarkDto>());

    QList<BookmarkDto> added;
    QSet<QString> deletedIds;
    QList<BookmarkDto> updated;
    QSet<QString> seen;
    // Newest first: only the newest command of each bookmark counts.
    for (qsizetype i = queue.size() - 1; i >= 0; --i) {
        const BookmarkDto& bookmark = queue[i].Data.Bookmark;
        if (seen.contains(bookmark.Id))
            continue;
        seen.insert(bookmark.Id);
        switch (queue[i].Data.BookmarkAction) {
        case BookmarkAction::Add:
            added.append(bookmark);
            break;
        case BookmarkAction::Delete:
            deletedIds.insert(bookmark.Id);
            break;
        case BookmarkAction::Update:
            updated.append(bookmark);
            break;
        default:
            break;
        }
    }
    QSet<QString> present;
    for (const auto& bookmark : server)
        present.insert(bookmark.Id);
    for (const auto& bookmark : added) {
        if (present.contains(bookmark.Id))
            continue;
        present.insert(bookmark.Id);
        server.append(bookmark);
    }
    QSet<QString> replaced = deletedIds;
    for (const auto& bookmark : updated)
        replaced.insert(bookmark.Id);
    if (!replaced.isEmpty())
        server.removeIf([&](const BookmarkDto& b) { return replaced.contains(b.Id); });
    server.append(updated);
    co_return server;
}

DataRepository::Task<QList<BookmarkDto>> DataRepository::GetCombinedBookmarks(QString documentId)
{
    // The list and the queue are read in one hold, so they match.
    auto held = co_await _asyncLock.Lock();
    auto combining = GetCombinedBookmarksNoLock(std::move(documentId));
    co_return co_await std::move(combining);
}

DataRepository::Task<CacheStream<CachedBookmarks>> DataRepository::GetBookmarks(QString documentId)
{
    CacheKeyFactory::ThrowUnlessPlainName(CacheKeyFactory::CreatePendingBookmarksCommandsKey(documentId),
                                          "documentId");
    const QString key = BookmarkStreamKey(documentId);
    auto held = co_await _asyncLock.Lock();
    std::shared_ptr<OrderedStream<CachedBookmarks>> stream;
    {
        std::lock_guard guard(_kindStreamsMutex);
        stream = _bookmarkStreams.value(key);
    }
    if (!stream) {
        stream = std::make_shared<OrderedStream<CachedBookmarks>>();
        {
            std::lock_guard guard(_kindStreamsMutex);
            _bookmarkStreams.insert(key, stream);
            _kindStreamIds.insert(key, {documentId, QString()});
        }
        auto combining = GetCombinedBookmarksNoLock(documentId);
        QList<BookmarkDto> combined = co_await std::move(combining);
        // Nobody follows the new stream yet: this only keeps the value.
        stream->Publish(NextVersion(), std::make_shared<const QList<BookmarkDto>>(std::move(combined)));
    }
    co_return stream->Stream();
}

DataRepository::Task<void> DataRepository::FireBookmarksChanged(QString documentId)
{
    std::shared_ptr<OrderedStream<CachedBookmarks>> stream;
    std::uint64_t version = 0;
    CachedBookmarks value;
    {
        auto held = co_await _asyncLock.Lock();
        {
            std::lock_guard guard(_kindStreamsMutex);
            stream = _bookmarkStreams.value(BookmarkStreamKey(documentId));
        }
        if (!stream)
            co_return;
        auto combining = GetCombinedBookmarksNoLock(documentId);
        value = std::make_shared<const QList<BookmarkDto>>(co_await std::move(combining));
        version = NextVersion();
    }
    stream->Publish(version, std::move(value));
}

DataRepository::Task<void> DataRepository::WriteBookmarkList(QString documentId,
                                                             std::function<void(QList<BookmarkDto>&)> edit)
{
    bool written = false;
    {
        auto held = co_await _asyncLock.Lock();
        auto reading = GetBookmarksNoLock(documentId);
        QList<BookmarkDto> list = co_await std::move(reading);
        edit(list);
        auto writing = SetFileData(CacheKeyFactory::CreateBookmarkKey(documentId), list);
        written = co_await std::move(writing);
    }
    if (!written)
        co_return;
    auto firing = FireBookmarksChanged(std::move(documentId));
    co_await std::move(firing);
}

DataRepository::Task<void> DataRepository::SetBookmarks(QString documentId, QList<BookmarkDto> bookmarks)
{
    bool written = false;
    {
        auto held = co_await _asyncLock.Lock();
        auto writing = SetFileData(CacheKeyFactory::CreateBookmarkKey(documentId), bookmarks);
        written = co_await std::move(writing);
    }
    if (!written)
        co_return;
    auto firing = FireBookmarksChanged(std::move(documentId));
    co_await std::move(firing);
}

DataRepository::Task<void> DataRepository::AddBookmark(QString documentId, BookmarkDto bookmark)
{
    auto writing = WriteBookmarkList(std::move(documentId), [bookmark](QList<BookmarkDto>& list) {
        // A bookmark already stored stays as it is.
        if (std::none_of(list.cbegin(), list.cend(), [&](const BookmarkDto& b) { return b.Id == bookmark.Id; }))
            list.append(bookmark);
    });
    co_await std::move(writing);
}

DataRepository::Task<void> DataRepository::RemoveBookmark(QString documentId, QString bookmarkId)
{
    auto writing = WriteBookmarkList(std::move(documentId), [bookmarkId](QList<BookmarkDto>& list) {
        list.removeIf([&](const BookmarkDto& b) { return b.Id == bookmarkId; });
    });
    co_await std::move(writing);
}

DataRepository::Task<void> DataRepository::UpdateBookmark(QString documentId, BookmarkDto bookmark)
{
    auto writing = WriteBookmarkList(std::move(documentId), [bookmark](QList<BookmarkDto>& list) {
        list.removeIf([&](const BookmarkDto& b) { return b.Id == bookmark.Id; });
        list.append(bookmark);
    });
    co_await std::move(writing);
}

DataRepository::Task<void> DataRepository::AddPendingBookmarkCommand(QString documentId,
                                                                     UploadBookmarkDto bookmarkCommand)
{
    bool changed = false;
    {
        auto held = co_await _asyncLock.Lock();
        const QString key = CacheKeyFactory::CreatePendingBookmarksCommandsKey(documentId);
        auto reading = GetFileData<QList<UploadBookmarkDto>>(key);
        QList<UploadBookmarkDto> queue = (co_await std::move(reading)).value_or(QList<UploadBookmarkDto>());
        queue.append(std::move(bookmarkCommand));
        auto writing = SetFileData(key, queue);
        changed = co_await std::move(writing);
    }
    if (!changed)
        co_return;
    auto marking = AddPendingUpload(Data::PendingUploadDto{QString(), documentId, Enumerations::DataType::Bookmark});
    co_await std::move(marking);
    auto firing = FireBookmarksChanged(std::move(documentId));
    co_await std::move(firing);
}

DataRepository::Task<void> DataRepository::UpdatePendingBookmarkCommands(QString documentId,
                                                                         QList<UploadBookmarkDto> bookmarkCommands)
{
    auto held = co_await _asyncLock.Lock();
    const QString key = CacheKeyFactory::CreatePendingBookmarksCommandsKey(documentId);
    auto reading = GetFileData<QList<UploadBookmarkDto>>(key);
    std::optional<QList<UploadBookmarkDto>> queue = co_await std::move(reading);
    if (!queue)
        co_return;
    for (const auto& update : bookmarkCommands) {
        const auto entry = std::find_if(queue->begin(), queue->end(), [&](const UploadBookmarkDto& queued) {
            return queued.Data.Id == update.Data.Id;
        });
        if (entry == queue->end())
            continue;
        // In place: moving the entry to the end would let an older command
        // of its bookmark outrank a newer one.
        if (update.State == CommandState::Acknowledged)
            queue->erase(entry);
        else
            *entry = update;
    }
    auto writing = SetFileData(key, *queue);
    co_await std::move(writing);
}

DataRepository::Task<std::optional<QList<UploadBookmarkDto>>> DataRepository::GetBookmarkCommands(QString documentId)
{
    auto reading =
        GetDataUnderLock<QList<UploadBookmarkDto>>(CacheKeyFactory::CreatePendingBookmarksCommandsKey(documentId));
    co_return co_await std::move(reading);
}

} // namespace Kestrova::Cloud::Services
