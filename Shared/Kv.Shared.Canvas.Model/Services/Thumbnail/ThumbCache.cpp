/*
 * Serves page thumbnails from three sources in turn: a memory store shared by all caches, .jpg
 * files in a directory, and the render callback. GetThumb holds the page's lock while it goes
 * through them and stores what it rendered. Page edits such as Insert, Reorder and Remove delete
 * the files of the pages affected and mark those pages invalid, so that the next request renders
 * afresh; a completed write lifts the mark. Deletions also raise a counter, which keeps a read or
 * write that overlapped one from putting old bytes into memory.
 */
#include "Kv.Shared.Canvas.Model/Services/Thumbnail/ThumbCache.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Storage/ByteStream.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QRegularExpression>
#include <QStringList>

#include <QHash>

#include <algorithm>
#include <list>
#include <vector>

namespace Kestrova::Shared::Canvas::Model::Services::Thumbnail {

using Diagnostics::Logging::Logger;
using Shared::Services::Storage::ByteStream;
using Shared::Services::Storage::CollisionOption;
using Types::Async::AsyncLock;
using Types::Async::SharedTask;

namespace {

// Upper bound for the page-by-page walk over the files on disk, which otherwise ends at the first
// page without a file.
constexpr std::uint32_t LastPageOnDiskStop = 1'000'000;

// Anchors and escapes the name, so that the pattern for "5.100x140.jpg" does not also hit
// "15.100x140.jpg" and its dots match only dots.
QString ExactName(const QString& name)
{
    return QStringLiteral("^%1$").arg(QRegularExpression::escape(name));
}

// The thumbnails in memory of every cache, least recently used first out.
class MemoryTier
{
public:
    // Never destroyed: a cache held by a static may go after the statics of
    // this file.
    static MemoryTier& Instance()
    {
        static MemoryTier* const tier = new MemoryTier();
        return *tier;
    }

    std::optional<QByteArray> Find(const ThumbCache* owner, const QString& id)
    {
        std::lock_guard lock(_mutex);
        const auto found = _index.constFind(Key{owner, id});
        if (found == _index.cend())
            return std::nullopt;
        // splice moves the entry to the front without copying it, and the iterators held in the
        // index stay valid.
        _order.splice(_order.begin(), _order, found.value());
        return found.value()->Bytes;
    }

    void Put(const ThumbCache* owner, const QString& id, const QByteArray& bytes)
    {
        // One thumbnail may take at most an eighth of the budget, so a single large image cannot
        // push out most of the others.
        if (bytes.isEmpty() || bytes.size() > ThumbCache::MemoryBudgetBytes / 8)
            return;
        std::lock_guard lock(_mutex);
        // An older entry under the same key goes first; otherwise its bytes would stay in the
        // total and its list node would lose its index entry.
        RemoveLocked(Key{owner, id});
        _order.push_front(Entry{owner, id, bytes});
        _index.insert(Key{owner, id}, _order.begin());
        _bytes += bytes.size();
        // Evicts from the back, the least recently used end, whichever cache the entry belongs to.
        while (_bytes > ThumbCache::MemoryBudgetBytes && !_order.empty())
            RemoveLocked(Key{_order.back().Owner, _order.back().Id});
    }

    // Every entry of owner whose id matches; all of them without a pattern.
    void Remove(const ThumbCache* owner, const QRegularExpression* pattern)
    {
        std::lock_guard lock(_mutex);
        for (auto it = _order.begin(); it != _order.end();) {
            // The successor is taken before the removal, which invalidates the iterator to the
            // erased entry.
            auto next = std::next(it);
            if (it->Owner == owner && (!pattern || pattern->match(it->Id).hasMatch()))
                RemoveLocked(Key{owner, it->Id});
            it = next;
        }
    }

private:
    struct Entry
    {
        const ThumbCache* Owner;
        QString Id;
        QByteArray Bytes;
    };
    struct Key
    {
        // The cache's address is part of the key, because ids such as "5.100x140.jpg" repeat from
        // one cache to the next.
        const ThumbCache* Owner;
        QString Id;
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed) { return qHashMulti(seed, key.Owner, key.Id); }

    // The caller must hold _mutex. The byte total is lowered before the list node is erased, since
    // the size is read from that node. A key that is not present is ignored.
    void RemoveLocked(const Key& key)
    {
        const auto found = _index.find(key);
        if (found == _index.end())
            return;
        _bytes -= found.value()->Bytes.size();
        _order.erase(found.value());
        _index.erase(found);
    }

    std::mutex _mutex;
    std::list<Entry> _order;
    QHash<Key, std::list<Entry>::iterator> _index;
    qsizetype _bytes = 0;
};

} // namespace

ThumbCache::ThumbCache(RenderFunc renderThumb, std::shared_ptr<IDirectory> directory)
    : RenderThumbnail(std::move(renderThumb))
    , _directory(std::move(directory))
{
}

ThumbCache::~ThumbCache()
{
    // Entries are keyed by address, so any left behind could be found by a later cache created at
    // the same address.
    MemoryTier::Instance().Remove(this, nullptr);
}

void ThumbCache::Forget(const QString& pattern)
{
    // Raised before the entries are removed, so an overlapping read or write sees the change and
    // skips the memory store. The counter does not tell pages apart: deleting page 3 also makes a
    // running read of page 9 skip it, which costs only another disk read later.
    ++_deletions;
    const QRegularExpression expression(pattern);
    MemoryTier::Instance().Remove(this, &expression);
}

SharedTask<std::int32_t> ThumbCache::DeleteFiles(QString pattern)
{
    Forget(pattern);
    auto deleting = _directory->DeleteAny(pattern);
    const std::int32_t count = co_await std::move(deleting);
    // A read that ran beside the deletion may have put its bytes back.
    Forget(pattern);
    co_return count;
}

AsyncLock<std::int32_t>& ThumbCache::Locker()
{
    // One lock table for all caches, keyed by page number alone, so equal page numbers in two
    // caches also wait for each other.
    static AsyncLock<std::int32_t> locker;
    return locker;
}

AsyncLock<>::LockAwaiter ThumbCache::Lock(std::int32_t pageNumber, std::stop_token token)
{
    return Locker().Lock(pageNumber, std::move(token));
}

// Page 5 at 100 by 140 becomes "5.100x140.jpg". The deletion patterns rely on this form: page
// number first, then a dot, and .jpg at the end.
QString ThumbCache::CreateCacheId(std::uint32_t pageId, std::uint32_t width, std::uint32_t height)
{
    return QString::number(pageId) + QLatin1Char('.') + QString::number(width) + QLatin1Char('x')
        + QString::number(height) + QLatin1String(".jpg");
}

bool ThumbCache::IsInvalid(std::uint32_t pageId) const
{
    std::lock_guard lock(_invalidMutex);
    return _invalidatedPages.contains(pageId);
}

void ThumbCache::MarkValid(std::uint32_t pageId)
{
    std::lock_guard lock(_invalidMutex);
    _invalidatedPages.remove(pageId);
}

void ThumbCache::InvalidateRange(std::uint32_t fromPage, std::uint32_t toPage)
{
    std::lock_guard lock(_invalidMutex);
    // The counter is 64 bits wide so that the loop ends even when toPage is the largest 32-bit
    // value. A fromPage above toPage marks nothing.
    for (std::uint64_t page = fromPage; page <= toPage; ++page)
        _invalidatedPages.insert(static_cast<std::uint32_t>(page));
}

void ThumbCache::CancelWork()
{
    // A stop request cannot be taken back on a stop_source. Thumbnails already in memory or on
    // disk are still served after it; GetThumb just renders no more.
    _cancel.request_stop();
}

SharedTask<QByteArray> ThumbCache::GetThumb(std::uint32_t pageId, std::uint32_t width, std::uint32_t height,
                                            std::stop_token token)
{
    // Keeps the cache alive across the awaits when a shared_ptr owns it; otherwise this is simply
    // null.
    auto self = weak_from_this().lock();
    const QString cacheId = CreateCacheId(pageId, width, height);
    // With the page's lock held, a second request for the same size waits and then finds the first
    // one's result instead of rendering again.
    auto held = co_await Lock(static_cast<std::int32_t>(pageId), token);
    // For an invalid page both memory and disk are skipped, as they may still hold the old
    // picture.
    if (!IsInvalid(pageId)) {
        if (auto kept = MemoryTier::Instance().Find(this, cacheId))
            co_return *kept;
        // Noted before the read starts and compared after it, to detect a deletion that ran in
        // between.
        const std::uint64_t deletions = _deletions;
        auto reading = ReadCachedThumb(cacheId);
        QByteArray cached = co_await std::move(reading);
        if (!cached.isEmpty()) {
            if (deletions == _deletions)
                MemoryTier::Instance().Put(this, cacheId, cached);
            co_return cached;
        }
    }
    if (token.stop_requested() || _cancel.stop_requested())
        co_return QByteArray();

    // Joins the caller's token and the cache's own stop source into the one token the renderer
    // receives.
    std::stop_source linked;
    std::stop_callback byCaller(token, [&linked] { linked.request_stop(); });
    std::stop_callback byCache(_cancel.get_token(), [&linked] { linked.request_stop(); });
    auto rendering = RenderThumbnail(pageId, width, height, linked.get_token());
    QByteArray stream = co_await std::move(rendering);
    // A picture finished after a stop request is dropped, not stored, and the page keeps its
    // invalid mark.
    if (stream.isEmpty() || linked.stop_requested())
        co_return QByteArray();
    auto writing = WriteCachedThumb(stream, pageId, cacheId);
    co_await std::move(writing);
    co_return stream;
}

SharedTask<QByteArray> ThumbCache::ReadCachedThumb(QString cacheId)
{
    // A missing file reads as empty, and an empty one counts as missing.
    return _directory->ReadFile(std::move(cacheId));
}

SharedTask<void> ThumbCache::WriteCachedThumb(QByteArray stream, std::uint32_t pageId, QString cacheId)
{
    if (stream.isEmpty())
        co_return;
    const std::uint64_t deletions = _deletions;
    auto creating = _directory->CreateFile(cacheId, CollisionOption::ReplaceExisting);
    auto file = co_await std::move(creating);
    // Without a file nothing is stored and the mark stays, yet GetThumb still returns the rendered
    // bytes.
    if (!file)
        co_return;
    auto writing = file->CopyFrom(ByteStream::FromBytes(stream));
    co_await std::move(writing);
    if (deletions == _deletions)
        MemoryTier::Instance().Put(this, cacheId, stream);
    // One fresh size makes the page valid for all sizes.
    MarkValid(pageId);
}

// Takes no lock itself; its callers here hold the page's lock. For page 5 the pattern for all
// sizes, "^5\.", leaves page 50 alone. The result is 1 or 0 for found or not, not the number of
// files.
SharedTask<std::int32_t> ThumbCache::DeletePageFiles(std::int32_t pageNumber, bool isDeleteAllSize)
{
    // DeleteAny deletes for good; the folder's Delete would fill the trash.
    const QString pattern = isDeleteAllSize
        ? QStringLiteral("^%1\\.").arg(pageNumber)
        : ExactName(CreateCacheId(static_cast<std::uint32_t>(pageNumber), ThumbnailWidth, ThumbnailHeight));
    auto deleting = DeleteFiles(pattern);
    const std::int32_t count = co_await std::move(deleting);
    co_return count > 0 ? 1 : 0;
}

SharedTask<void> ThumbCache::DeletePageFilesInRange(std::uint32_t startPageNumber, std::int64_t numberOfPagesToDelete)
{
    // Checked outside the try block, so a negative count reaches the caller, while failures
    // further down are only logged.
    if (numberOfPagesToDelete < 0)
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("numberOfPagesToDelete"), static_cast<qlonglong>(numberOfPagesToDelete),
                                                       QStringLiteral("Must not be negative."));
    if (numberOfPagesToDelete == 0)
        co_return;
    auto self = weak_from_this().lock();
    std::vector<AsyncLock<>::Releaser> held;
    try {
        QStringList pages;
        for (std::int64_t i = 0; i < numberOfPagesToDelete; ++i)
            pages.append(QString::number(startPageNumber + i));
        // One pattern covers the whole range: start 3 and count 2 give "^(3|4)\..+\.jpg", hence
        // all sizes of both pages in a single deletion.
        const QString pattern = QStringLiteral("^(%1)\\..+\\.jpg").arg(pages.join(QLatin1Char('|')));
        // Ascending order, so two range deletions never wait on each other crosswise.
        for (std::int64_t i = 0; i < numberOfPagesToDelete; ++i)
            held.push_back(co_await Lock(static_cast<std::int32_t>(startPageNumber + i)));
        auto deleting = DeleteFiles(pattern);
        co_await std::move(deleting);
    } catch (...) {
        // Since the error ends here, callers go on to mark the range invalid even when the files
        // could not be deleted.
        Logger::WithException(std::current_exception())
            .AsError(QStringLiteral("Unable to delete cached files in range"))
            .WithProperty(QStringLiteral("startPageNumber"), static_cast<qint64>(startPageNumber))
            .WithProperty(QStringLiteral("numberOfPagesToDelete"), static_cast<qint64>(numberOfPagesToDelete))
            .Write();
    }
    // Reached after success and failure alike, so the page locks taken so far are released either
    // way.
    for (auto& releaser : held)
        releaser.Dispose();
}

SharedTask<std::uint32_t> ThumbCache::DeletePageFilesFromPageNumberToLastOnDisk(std::uint32_t startPageNumber)
{
    std::uint32_t page = startPageNumber;
    for (;;) {
        std::int32_t deleted = 0;
        {
            auto held = co_await Lock(static_cast<std::int32_t>(page));
            auto deleting = DeletePageFiles(static_cast<std::int32_t>(page), false);
            deleted = co_await std::move(deleting);
        }
        // The first page without a default-size file ends the walk. With files for pages 5 and 6,
        // a start at 5 returns 6; with none for page 5 it returns 4, which tells the caller that
        // nothing was found.
        if (deleted == 0)
            co_return page - 1;
        if (++page >= LastPageOnDiskStop)
            co_return page;
    }
}

SharedTask<void> ThumbCache::InvalidateThumbs(QList<std::uint32_t> pageIds, bool isInvalidateAllSizes)
{
    auto self = weak_from_this().lock();
    for (const std::uint32_t page : pageIds) {
        auto held = co_await Lock(static_cast<std::int32_t>(page));
        auto deleting = DeletePageFiles(static_cast<std::int32_t>(page), isInvalidateAllSizes);
        co_await std::move(deleting);
        // Marked while the page's lock is still held, so no request for this page can slip in
        // between the deletion and the mark.
        InvalidateRange(page, page);
    }
}

void ThumbCache::Insert(std::uint32_t startPageNumber, std::uint32_t numberOfPagesInDocument)
{
    Types::Async::FireAndForget(InsertFlow(startPageNumber, numberOfPagesInDocument),
                                QStringLiteral("Can't update cache from Insert"));
}

SharedTask<void> ThumbCache::InsertFlow(std::uint32_t startPageNumber, std::uint32_t numberOfPagesInDocument)
{
    auto self = weak_from_this().lock();
    try {
        // Both ends count: start 3 in a document of 10 pages gives 8, pages 3 to 10. The signed
        // 64-bit type lets a start beyond the end come out as zero or less instead of wrapping
        // round.
        const std::int64_t count = std::int64_t(numberOfPagesInDocument) - startPageNumber + 1;
        if (count <= 0)
            co_return;
        auto deleting = DeletePageFilesInRange(startPageNumber, count);
        co_await std::move(deleting);
        InvalidateRange(startPageNumber, numberOfPagesInDocument);
    } catch (...) {
        Logger::WithException(std::current_exception()).AsWarning(QStringLiteral("Can't update cache from Insert")).Write();
    }
}

void ThumbCache::Duplicate(const QList<std::uint32_t>&, std::uint32_t insertBefore,
                           std::uint32_t numPagesBeforeDuplication)
{
    if (insertBefore > numPagesBeforeDuplication)
        return;
    // Marked at once, before the deletion is started, so requests stop using the old files without
    // waiting for it.
    InvalidateRange(insertBefore, numPagesBeforeDuplication);
    // The shifted pages' files would otherwise be served as the wrong pages
    // once the marks are gone with a restart.
    Types::Async::FireAndForget(
        DeletePageFilesInRange(insertBefore, std::int64_t(numPagesBeforeDuplication) - insertBefore + 1),
        QStringLiteral("Can't update cache from Duplicate"));
}

void ThumbCache::Reorder(const QList<std::uint32_t>& pagesBefore, const QList<std::uint32_t>&)
{
    if (pagesBefore.isEmpty())
        return;
    Types::Async::FireAndForget(ReorderFlow(pagesBefore), QStringLiteral("Can't update cache from Reorder"));
}

// The list is taken by value because the flow may outlive Reorder's caller. It must not be empty,
// which Reorder checks, since the lowest and highest entries are dereferenced. Pages 7 and 3 clear
// the whole span from 3 to 7, as the pages between them may have moved too.
SharedTask<void> ThumbCache::ReorderFlow(QList<std::uint32_t> pagesBefore)
{
    auto self = weak_from_this().lock();
    const auto [low, high] = std::minmax_element(pagesBefore.cbegin(), pagesBefore.cend());
    const std::uint32_t first = *low;
    const std::uint32_t last = *high;
    auto deleting = DeletePageFilesInRange(first, std::int64_t(last) - first + 1);
    co_await std::move(deleting);
    InvalidateRange(first, last);
}

SharedTask<void> ThumbCache::Remove(QList<std::uint32_t> pageNumbers, std::uint32_t numberOfPagesInDocument)
{
    auto self = weak_from_this().lock();
    try {
        // Sorting puts the lowest page in front, and dropping duplicates makes the size equal the
        // number of pages removed, which the count below needs.
        std::sort(pageNumbers.begin(), pageNumbers.end());
        pageNumbers.erase(std::unique(pageNumbers.begin(), pageNumbers.end()), pageNumbers.end());
        if (pageNumbers.isEmpty())
            co_return;
        const std::uint32_t first = pageNumbers.front();
        auto walking = DeletePageFilesFromPageNumberToLastOnDisk(first);
        std::uint32_t last = co_await std::move(walking);
        // Every page behind the first removed one moved: drop all its sizes,
        // up to the last page the document had before the removal.
        const std::uint64_t countBefore = std::uint64_t(numberOfPagesInDocument) + pageNumbers.size();
        // The larger bound wins, as the walk stops at the first gap on disk. Removing pages 2 and
        // 4 with 8 pages left gives a former count of 10, so pages 2 to 10 are cleared even if the
        // walk found no file.
        last = static_cast<std::uint32_t>(std::max<std::uint64_t>(last, std::min<std::uint64_t>(countBefore, UINT32_MAX)));
        if (last < first)
            co_return;
        auto deleting = DeletePageFilesInRange(first, std::int64_t(last) - first + 1);
        co_await std::move(deleting);
        InvalidateRange(first, last);
    } catch (...) {
        Logger::WithException(std::current_exception()).AsWarning(QStringLiteral("Can't update cache from Delete")).Write();
    }
}

SharedTask<void> ThumbCache::ClearCache()
{
    auto self = weak_from_this().lock();
    // Matches every .jpg name and takes no page locks; the deletion counter keeps an overlapping
    // read from refilling memory with old bytes.
    auto deleting = DeleteFiles(QStringLiteral("\\.jpg$"));
    {
        std::lock_guard lock(_invalidMutex);
        _invalidatedPages.clear();
    }
    co_await std::move(deleting);
}

} // namespace Kestrova::Shared::Canvas::Model::Services::Thumbnail
