#include "Kv.Shared.Canvas/KestrovaCanvas/TileImagePool.h"

#include <gtest/gtest.h>

#include <vector>

namespace tile_image_pool_test {

namespace {

using Kestrova::Shared::Canvas::KestrovaCanvas::TileImagePool;

QImage Written(TileImagePool& pool, int width, int height, QRgb colour)
{
    QImage image = pool.Take(width, height);
    image.fill(colour);
    pool.Track(image);
    return image;
}

TEST(TileImagePoolTest, ReusesOnlyImagesNoOneHoldsOfTheSameSize)
{
    TileImagePool pool(4, 1 << 20);
    QImage first = Written(pool, 32, 16, qRgb(255, 0, 0));
    const uchar* firstBits = first.constBits();
    // Held: another image of its size is new, and the held pixels stay.
    const QImage held = Written(pool, 32, 16, qRgb(0, 255, 0));
    EXPECT_NE(held.constBits(), firstBits);
    EXPECT_EQ(first.pixel(0, 0), qRgb(255, 0, 0));
    // A copy still holds it (as a texture would).
    QImage texture = first;
    first = QImage();
    EXPECT_NE(pool.Take(32, 16).constBits(), firstBits);
    EXPECT_EQ(texture.pixel(5, 5), qRgb(255, 0, 0));
    // Let go of: the same size reuses it, another size does not.
    const uchar* textureBits = texture.constBits();
    texture = QImage();
    EXPECT_NE(pool.Take(16, 16).constBits(), textureBits);
    const QImage reused = pool.Take(32, 16);
    EXPECT_EQ(reused.constBits(), textureBits);
    EXPECT_EQ(reused.format(), QImage::Format_RGB32);
}

TEST(TileImagePoolTest, KeepsAtMostItsBoundOfFreeImages)
{
    TileImagePool pool(2, 1 << 20);
    {
        std::vector<QImage> images;
        for (int i = 0; i < 4; ++i)
            images.push_back(Written(pool, 8, 8, qRgb(0, 0, 255)));
        EXPECT_EQ(pool.Tracked(), 4u);
        EXPECT_EQ(pool.Free(), 0u);
    }
    // Trimmed on the next call, oldest first.
    const QImage kept = Written(pool, 4, 4, qRgb(0, 0, 0));
    EXPECT_EQ(pool.Free(), 2u);
    EXPECT_EQ(pool.Tracked(), 3u);
    // Larger than the free bytes allowed: never tracked.
    TileImagePool small(2, 1024);
    Written(small, 64, 64, qRgb(0, 0, 0));
    EXPECT_EQ(small.Tracked(), 0u);
}

} // namespace

} // namespace tile_image_pool_test
