/*
 * Checks the thumbnail cache against real files in a test folder. A request goes through the cache
 * to a render function that counts its calls, and the result is stored both in memory and as a
 * file named after page and size. Tests then change the pages and look at three things: which
 * files are left, which pages are marked invalid, and whether the next request renders again. Some
 * changes delete files in the background, so a test must wait for the page's key before it looks
 * at the folder.
 */
#include "Kv.Shared.Canvas.Model/Services/Thumbnail/ThumbCache.h"

#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Types/Async/Delay.h"

#include "KvTesting/SharedTaskWait.h"
#include "KvTesting/StorageTestFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace Kestrova::Shared::Canvas::Model::Services::Thumbnail {
namespace thumb_cache_test {

namespace {

using Kestrova::Testing::WaitFor;
using Shared::Services::Storage::DirectoryWrapper;
using Shared::Services::Storage::StorageType;
using Types::Async::SharedTask;

// Gives each test a fresh folder and a cache whose renderer is the fixture itself. The render
// callback holds this, so no render may still be running when the fixture goes away.
class ThumbCacheTest : public Shared::Services::Storage::Testing::StorageTestFolder
{
protected:
    void SetUp() override
    {
        StorageTestFolder::SetUp();
        folder = std::make_shared<DirectoryWrapper>(Work(), StorageType::LocalState);
        cache = std::make_shared<ThumbCache>(
            [this](std::uint32_t page, std::uint32_t width, std::uint32_t height, std::stop_token) {
                return Render(page, width, height);
            },
            folder);
    }

    SharedTask<QByteArray> Render(std::uint32_t page, std::uint32_t width, std::uint32_t height)
    {
        // Counted before the delay, so two overlapping renders would both be seen even if neither
        // has finished.
        ++renders;
        co_await Types::Async::Delay(std::chrono::milliseconds(renderDelayMs));
        // The render number at the end makes two renders of the same page and size differ, for
        // example "jpeg 4 160x136 #1" and "#2". That is how a test tells a kept thumbnail from a
        // new one.
        co_return QStringLiteral("jpeg %1 %2x%3 #%4").arg(page).arg(width).arg(height).arg(renders.load()).toUtf8();
    }

    // Writes the file directly, so the cache holds nothing in memory for it and has not rendered
    // it.
    void PutThumb(const QString& name) { Put(WorkPath(name), "cached " + name.toUtf8()); }
    bool Has(const QString& name) const { return QFile::exists(WorkPath(name)); }

    // Waits until the background work holding the page's key is done.
    static void WaitForPage(std::int32_t page)
    {
        // The page is passed as an argument, not captured: a coroutine keeps copies of its
        // parameters, while captures would live in the temporary lambda. The lock is released as
        // soon as the coroutine ends.
        WaitFor([](std::int32_t p) -> SharedTask<void> { auto held = co_await ThumbCache::Lock(p); }(page));
    }

    std::shared_ptr<DirectoryWrapper> folder;
    std::shared_ptr<ThumbCache> cache;
    std::atomic<int> renders = 0;
    int renderDelayMs = 0;
};

TEST_F(ThumbCacheTest, CacheIdsNameThePageAndTheSize)
{
    struct Case { std::uint32_t page, width, height; const char* name; };
    for (const Case& c : {Case{3, 160, 136, "3.160x136.jpg"}, Case{12, 320, 272, "12.320x272.jpg"}})
        EXPECT_EQ(ThumbCache::CreateCacheId(c.page, c.width, c.height), QString::fromLatin1(c.name));
}

TEST_F(ThumbCacheTest, TwoConcurrentRequestsRenderOnce)
{
    // Long enough for the second request to arrive while the first is still rendering. With no
    // delay, the second could simply find a finished thumbnail.
    renderDelayMs = 20;
    auto first = cache->GetThumb(4, 160, 136);
    auto second = cache->GetThumb(4, 160, 136);
    const QByteArray a = WaitFor(first);
    const QByteArray b = WaitFor(second);
    EXPECT_EQ(renders.load(), 1);
    EXPECT_EQ(a, b);
    EXPECT_EQ(Content(WorkPath("4.160x136.jpg")), a);
}

TEST_F(ThumbCacheTest, AnInvalidatedPageIsRenderedAgainAndThenValidForEverySize)
{
    WaitFor(cache->GetThumb(2, 160, 136));
    WaitFor(cache->GetThumb(2, 160, 136));
    EXPECT_EQ(renders.load(), 1);
    WaitFor(cache->InvalidateThumbs({2}, false));
    EXPECT_FALSE(Has("2.160x136.jpg"));
    EXPECT_TRUE(cache->IsInvalid(2));
    // Rendering one size clears the mark for the page as a whole, since the mark belongs to the
    // page number and not to a size.
    WaitFor(cache->GetThumb(2, 160, 136));
    EXPECT_EQ(renders.load(), 2);
    EXPECT_FALSE(cache->IsInvalid(2));
}

// A thumbnail kept in memory goes with its file: the next request renders.
TEST_F(ThumbCacheTest, EveryDeletionOfAFileDropsTheThumbnailKeptForIt)
{
    struct Row
    {
        const char* Name;
        // Each row drops page 6 in another way. The rows share one cache, so every row first
        // requests the thumbnail again to fill file and memory.
        std::function<void(ThumbCache&)> Drop;
    };
    const Row rows[] = {
        {"invalidate", [](ThumbCache& c) { WaitFor(c.InvalidateThumbs({6}, true)); }},
        {"remove", [](ThumbCache& c) { WaitFor(c.Remove({6}, 9)); }},
        {"insert", [](ThumbCache& c) { c.Insert(6, 10); }},
        {"clear", [](ThumbCache& c) { WaitFor(c.ClearCache()); }},
    };
    for (const Row& row : rows) {
        const QByteArray first = WaitFor(cache->GetThumb(6, 160, 136));
        // Read after the first request, which itself renders because the row before dropped the
        // page.
        const int before = renders.load();
        EXPECT_EQ(WaitFor(cache->GetThumb(6, 160, 136)), first) << row.Name << ": served as it was";
        EXPECT_EQ(renders.load(), before) << row.Name;
        row.Drop(*cache);
        // The insert deletes in the background, holding the page's key.
        for (int i = 0; i < 1000 && Has("6.160x136.jpg"); ++i) {
            // Lets queued work on this thread go on while the test waits, for up to about five
            // seconds.
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        ASSERT_FALSE(Has("6.160x136.jpg")) << row.Name;
        const QByteArray again = WaitFor(cache->GetThumb(6, 160, 136));
        EXPECT_EQ(renders.load(), before + 1) << row.Name;
        // Equal bytes would mean that the copy in memory outlived its file.
        EXPECT_NE(again, first) << row.Name;
    }
}

TEST_F(ThumbCacheTest, DeletingAllSizesOfAPageLeavesOtherPages)
{
    // The names are chosen to catch loose matching: 15.160x136.jpg ends like a file of page 5, and
    // 3.150x100.jpg has a 5 in its width. Only the number before the first dot may decide.
    for (const char* name : {"5.160x136.jpg", "5.320x272.jpg", "15.160x136.jpg", "3.150x100.jpg", "Document.pdf"})
        PutThumb(QString::fromLatin1(name));
    WaitFor(cache->InvalidateThumbs({5}, true));
    EXPECT_FALSE(Has("5.160x136.jpg"));
    EXPECT_FALSE(Has("5.320x272.jpg"));
    EXPECT_TRUE(Has("15.160x136.jpg"));
    EXPECT_TRUE(Has("3.150x100.jpg"));
    EXPECT_TRUE(Has("Document.pdf"));
    // Deleted for good, not moved to the trash.
    EXPECT_FALSE(QFile::exists(TrashPath("5.160x136.jpg")));
}

TEST_F(ThumbCacheTest, RemovingPagesDropsEverySizeOfTheShiftedPages)
{
    for (int page = 1; page <= 9; ++page)
        PutThumb(ThumbCache::CreateCacheId(page, 160, 136));
    PutThumb(QStringLiteral("6.320x272.jpg"));
    PutThumb(QStringLiteral("2.320x272.jpg"));
    // The pages are given out of order; the lowest, 4, sets where the shift begins. Pages 4 to 9
    // lose their files and are marked, although only two were removed, because the pages behind
    // them now have other numbers.
    WaitFor(cache->Remove({7, 4}, 7));
    for (int page = 1; page <= 9; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(Has(ThumbCache::CreateCacheId(page, 160, 136)), page < 4);
        EXPECT_EQ(cache->IsInvalid(page), page >= 4);
    }
    EXPECT_FALSE(Has("6.320x272.jpg"));
    EXPECT_TRUE(Has("2.320x272.jpg"));
}

TEST_F(ThumbCacheTest, DuplicatingMarksAndDeletesTheShiftedPages)
{
    for (int page = 1; page <= 5; ++page) {
        PutThumb(ThumbCache::CreateCacheId(page, 160, 136));
        PutThumb(ThumbCache::CreateCacheId(page, 320, 272));
    }
    // This call is not awaited. The marks must be set by the time it returns, which is why the
    // loop below checks them before waiting, while the files go in the background.
    cache->Duplicate({2}, 3, 6);
    for (int page = 1; page <= 6; ++page)
        EXPECT_EQ(cache->IsInvalid(page), page >= 3) << page;
    // Page 6 is the last of the span, and getting its key means that the deletion is done.
    // Checking the files earlier would race with it.
    WaitForPage(6);
    for (int page = 1; page <= 5; ++page) {
        EXPECT_EQ(Has(ThumbCache::CreateCacheId(page, 160, 136)), page < 3) << page;
        EXPECT_EQ(Has(ThumbCache::CreateCacheId(page, 320, 272)), page < 3) << page;
    }
}

TEST_F(ThumbCacheTest, InsertAndReorderDropTheirSpans)
{
    for (int page = 1; page <= 6; ++page)
        PutThumb(ThumbCache::CreateCacheId(page, 320, 272));
    // An empty reorder must be accepted and touch nothing.
    cache->Reorder({}, {});
    // Pages 5 and 2 change places, but 3 and 4 between them lose their files too: the whole span
    // from lowest to highest goes. Pages 1 and 6 stay.
    cache->Reorder({5, 2}, {2, 5});
    WaitForPage(5);
    for (int page = 1; page <= 6; ++page)
        EXPECT_EQ(Has(ThumbCache::CreateCacheId(page, 320, 272)), page < 2 || page > 5) << page;

    // Starts at page 6, whose file survived the reorder, so its absence below is due to this call.
    cache->Insert(6, 8);
    WaitForPage(8);
    EXPECT_FALSE(Has("6.320x272.jpg"));
    EXPECT_TRUE(cache->IsInvalid(8));
    EXPECT_FALSE(cache->IsInvalid(1));
}

TEST_F(ThumbCacheTest, ClearingKeepsTheScratchCopy)
{
    PutThumb(QStringLiteral("Document.pdf"));
    PutThumb(QStringLiteral("1.160x136.jpg"));
    PutThumb(QStringLiteral("7.320x272.jpg"));
    // Leaves a mark on page 1, so the last check shows that clearing resets the marks and not just
    // the files.
    WaitFor(cache->InvalidateThumbs({1}, false));
    WaitFor(cache->ClearCache());
    EXPECT_EQ(QDir(Work()).entryList(QDir::Files), QStringList{QStringLiteral("Document.pdf")});
    EXPECT_FALSE(cache->IsInvalid(1));
}

TEST_F(ThumbCacheTest, ANullRenderIsNotCached)
{
    // Needs a cache of its own, because the fixture's renderer does not return empty data. Storing
    // the empty result would leave a file that later requests could take for a thumbnail.
    auto empty = std::make_shared<ThumbCache>(
        [](std::uint32_t, std::uint32_t, std::uint32_t, std::stop_token) -> SharedTask<QByteArray> { co_return QByteArray(); },
        folder);
    EXPECT_TRUE(WaitFor(empty->GetThumb(1, 160, 136)).isEmpty());
    EXPECT_FALSE(Has("1.160x136.jpg"));
}

} // namespace

} // namespace thumb_cache_test
} // namespace Kestrova::Shared::Canvas::Model::Services::Thumbnail
