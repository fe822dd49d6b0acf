#pragma once

#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <atomic>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>

namespace Kestrova::Shared::Services::Storage {
class IDirectory;
}

namespace Kestrova::Shared::Canvas::Model::Services::Thumbnail {

// Page thumbnails of one open document as files "{page}.{width}x{height}.jpg"
// in the document's scratch folder. A file is served while its page is not
// marked invalid; otherwise the page is rendered and the file rewritten.
// All work on one page number, in every open document, is serialised by one
// process-wide keyed lock; range deletions take their keys in ascending order.
// The files read or written last are also kept in memory, up to a budget
// shared by every open document, and dropped with their files: a thumbnail
// scrolled back into view needs no trip to the disk.
class ThumbCache : public std::enable_shared_from_this<ThumbCache>
{
public:
    using IDirectory = Shared::Services::Storage::IDirectory;
    // An empty array is no thumbnail.
    using RenderFunc = std::function<Types::Async::SharedTask<QByteArray>(std::uint32_t pageId, std::uint32_t width,
                                                                         std::uint32_t height, std::stop_token token)>;

    static constexpr std::int32_t ThumbnailWidth = 160;
    static constexpr std::int32_t ThumbnailHeight = 136;

    // For all open documents together.
    static constexpr qsizetype MemoryBudgetBytes = qsizetype{32} << 20;

    ThumbCache(RenderFunc renderThumb, std::shared_ptr<IDirectory> directory);
    ~ThumbCache();
    ThumbCache(const ThumbCache&) = delete;
    ThumbCache& operator=(const ThumbCache&) = delete;

    // The cached or a freshly rendered thumbnail; empty when the render gives
    // none or the token was cancelled after the lock was taken.
    Types::Async::SharedTask<QByteArray> GetThumb(std::uint32_t pageId, std::uint32_t width, std::uint32_t height,
                                                  std::stop_token token = {});
    // Deletes the pages' files (the default size only, or every size) and
    // marks the pages invalid.
    Types::Async::SharedTask<void> InvalidateThumbs(QList<std::uint32_t> pageIds, bool isInvalidateAllSizes);
    // Pages were added at startPageNumber: every size of the pages behind
    // goes. Returns at once.
    void Insert(std::uint32_t startPageNumber, std::uint32_t numberOfPagesInDocument);
    // Pages were duplicated before insertBefore; numPagesBeforeDuplication is
    // the count after the duplication. Marks at once, deletes in the background.
    void Duplicate(const QList<std::uint32_t>& pageIds, std::uint32_t insertBefore,
                   std::uint32_t numPagesBeforeDuplication);
    // Returns at once.
    void Reorder(const QList<std::uint32_t>& pagesBefore, const QList<std::uint32_t>& pagesAfter);
    // Pages were removed; numberOfPagesInDocument is the count after it.
    Types::Async::SharedTask<void> Remove(QList<std::uint32_t> pageNumbers, std::uint32_t numberOfPagesInDocument);
    // Deletes every thumbnail of the folder; other files stay.
    Types::Async::SharedTask<void> ClearCache();
    // Renders still running give nothing more to the cache.
    void CancelWork();

    bool IsInvalid(std::uint32_t pageId) const;

    static Types::Async::AsyncLock<>::LockAwaiter Lock(std::int32_t pageNumber, std::stop_token token = {});
    static QString CreateCacheId(std::uint32_t pageId, std::uint32_t width, std::uint32_t height);

    const RenderFunc RenderThumbnail;

private:
    static Types::Async::AsyncLock<std::int32_t>& Locker();

    Types::Async::SharedTask<QByteArray> ReadCachedThumb(QString cacheId);
    // Deletes the folder's thumbnails whose names match, in memory first.
    Types::Async::SharedTask<std::int32_t> DeleteFiles(QString pattern);
    void Forget(const QString& pattern);
    Types::Async::SharedTask<void> WriteCachedThumb(QByteArray stream, std::uint32_t pageId, QString cacheId);
    void InvalidateRange(std::uint32_t fromPage, std::uint32_t toPage);
    void MarkValid(std::uint32_t pageId);
    Types::Async::SharedTask<std::int32_t> DeletePageFiles(std::int32_t pageNumber, bool isDeleteAllSize);
    Types::Async::SharedTask<void> DeletePageFilesInRange(std::uint32_t startPageNumber, std::int64_t numberOfPagesToDelete);
    Types::Async::SharedTask<std::uint32_t> DeletePageFilesFromPageNumberToLastOnDisk(std::uint32_t startPageNumber);
    Types::Async::SharedTask<void> InsertFlow(std::uint32_t startPageNumber, std::uint32_t numberOfPagesInDocument);
    Types::Async::SharedTask<void> ReorderFlow(QList<std::uint32_t> pagesBefore);

    std::shared_ptr<IDirectory> _directory;
    std::stop_source _cancel;
    // Read by renders on pool threads and written by the editing path.
    mutable std::mutex _invalidMutex;
    QSet<std::uint32_t> _invalidatedPages;
    // Raised by every deletion: a read that started before one keeps its
    // bytes out of memory.
    std::atomic<std::uint64_t> _deletions{0};
};

} // namespace Kestrova::Shared::Canvas::Model::Services::Thumbnail
