// Tile pixel buffers reused once no image holds them.
#include "Kv.Shared.Document.PdfTron/Services/TileBufferPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace tile_buffer_pool_test {

namespace {

using Kestrova::Shared::Document::PdfTron::Services::TileBufferPool;

constexpr qsizetype kTile = 512 * 512 * 4;

QByteArray Written(TileBufferPool& pool, qsizetype size, char value)
{
    QByteArray buffer = pool.Take(size);
    std::memset(buffer.data(), value, static_cast<std::size_t>(buffer.size()));
    pool.Track(buffer);
    return buffer;
}

bool AllZero(const QByteArray& buffer)
{
    return std::all_of(buffer.cbegin(), buffer.cend(), [](char c) { return c == 0; });
}

TEST(TileBufferPoolTest, ALetGoBufferComesBackClearedForSizesItFits)
{
    struct Case {
        const char* name;
        qsizetype first;
        qsizetype second;
        bool reused;
    };
    const Case cases[] = {
        {"same size", kTile, kTile, true},
        {"a little smaller", kTile, kTile - kTile / 8, true},
        {"much smaller", kTile, kTile / 2, false},
        {"larger", kTile, kTile + 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TileBufferPool pool(4, qsizetype(16) << 20);
        const char* first = nullptr;
        {
            QByteArray image = Written(pool, c.first, 'x');
            first = image.constData();
        }
        QByteArray next = pool.Take(c.second);
        EXPECT_EQ(next.size(), c.second);
        EXPECT_TRUE(AllZero(next));
        EXPECT_EQ(next.constData() == first, c.reused);
    }
}

TEST(TileBufferPoolTest, AHeldImageIsNeverWrittenOrHandedOut)
{
    TileBufferPool pool(4, qsizetype(16) << 20);
    QByteArray held = Written(pool, kTile, 'h');
    QByteArray copyOfHeld = held;
    held = {};
    for (int i = 0; i < 3; ++i) {
        QByteArray other = Written(pool, kTile, 'o');
        EXPECT_NE(other.constData(), copyOfHeld.constData());
    }
    EXPECT_TRUE(std::all_of(copyOfHeld.cbegin(), copyOfHeld.cend(), [](char c) { return c == 'h'; }));
}

TEST(TileBufferPoolTest, KeepsEveryHeldBufferAndBoundsTheFreeOnes)
{
    struct Case {
        const char* name;
        std::size_t maxFree;
        qsizetype maxFreeBytes;
        std::size_t keptFree;
    };
    const Case cases[] = {
        {"bounded by count", 3, qsizetype(16) << 20, 3},
        {"bounded by bytes", 8, 2 * kTile, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TileBufferPool pool(c.maxFree, c.maxFreeBytes);
        std::vector<QByteArray> held;
        for (int i = 0; i < 6; ++i)
            held.push_back(Written(pool, kTile, 'h'));
        EXPECT_EQ(pool.Tracked(), 6u) << "held buffers are all tracked";
        EXPECT_EQ(pool.Free(), 0u);
        held.clear();
        // The next call finds them free and lets go of those past the bounds.
        const QByteArray next = pool.Take(kTile);
        EXPECT_EQ(pool.Free(), c.keptFree);
        EXPECT_EQ(pool.Tracked(), c.keptFree);
    }

    TileBufferPool tiny(8, qsizetype(16) << 20);
    QByteArray small = Written(tiny, TileBufferPool::MinPooledBytes / 2, 't');
    EXPECT_EQ(tiny.Tracked(), 0u) << "small buffers come from the allocator";

    TileBufferPool many(4, qsizetype(16) << 20);
    std::vector<QByteArray> held;
    for (std::size_t i = 0; i < TileBufferPool::MaxTracked + 8; ++i)
        held.push_back(Written(many, TileBufferPool::MinPooledBytes, 'm'));
    EXPECT_EQ(many.Tracked(), TileBufferPool::MaxTracked) << "the oldest held ones are no longer tracked";
}

// Renderers write buffers while viewers read the images they were given:
// no viewer ever sees its image change.
TEST(TileBufferPoolTest, ThreadsNeverShareABufferWhileAnImageIsHeld)
{
    TileBufferPool pool(6, qsizetype(16) << 20);
    std::atomic<int> changed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&pool, &changed, t] {
            std::vector<QByteArray> kept;
            for (int i = 0; i < 200; ++i) {
                const char mark = static_cast<char>('a' + t);
                QByteArray image = Written(pool, kTile / 4, mark);
                kept.push_back(image);
                if (kept.size() > 2) {
                    const QByteArray& oldest = kept.front();
                    if (oldest.front() != mark || oldest.back() != mark || oldest[oldest.size() / 2] != mark)
                        ++changed;
                    kept.erase(kept.begin());
                }
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(changed.load(), 0);
}

} // namespace

} // namespace tile_buffer_pool_test
