// Tile pixel buffers reused once no image holds them.
#include "Kv.Shared.Document.PdfTron/Services/TileBufferPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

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

TEST(TileBufferPoolTest, TracksAtMostItsBoundsDroppingHeldBuffersFirst)
{
    TileBufferPool pool(3, qsizetype(16) << 20);
    const char* free = nullptr;
    {
        QByteArray image = Written(pool, kTile, 'f');
        free = image.constData();
    }
    std::vector<QByteArray> held;
    for (int i = 0; i < 5; ++i)
        held.push_back(Written(pool, kTile + 8, 'h'));
    EXPECT_EQ(pool.Tracked(), 3u);
    EXPECT_EQ(pool.Take(kTile).constData(), free) << "the free buffer outlived the held ones";

    TileBufferPool small(8, 3 * kTile);
    for (int i = 0; i < 5; ++i)
        held.push_back(Written(small, kTile, 'h'));
    EXPECT_EQ(small.Tracked(), 3u) << "bounded by bytes";

    TileBufferPool tiny(8, qsizetype(16) << 20);
    held.push_back(Written(tiny, TileBufferPool::MinPooledBytes / 2, 't'));
    EXPECT_EQ(tiny.Tracked(), 0u) << "small buffers come from the allocator";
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
