#include "Kv.Shared.Canvas/Effects/BoxBlur.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace box_blur_test {

namespace {

using Kestrova::Shared::Canvas::Effects::BoxBlur;

// Black left half, white right half, opaque.
QImage Edge(int width = 40, int height = 10)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter(&image).fillRect(0, 0, width / 2, height, Qt::black);
    return image;
}

int64_t AlphaSum(const QImage& image)
{
    int64_t sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += qAlpha(image.pixel(x, y));
    return sum;
}

TEST(BoxBlurTest, NoRadiusKeepsThePixels)
{
    const QImage edge = Edge();
    for (double radius : {0.0, -3.0})
        EXPECT_EQ(BoxBlur::Blur(edge, radius, BoxBlur::Border::Hard), edge) << radius;
}

TEST(BoxBlurTest, HardBorderSoftensTheEdgeAndKeepsTheSides)
{
    const QImage blurred = BoxBlur::Blur(Edge(), 8, BoxBlur::Border::Hard);
    // The outermost columns keep their colour, fully opaque.
    EXPECT_EQ(blurred.pixel(0, 5), qRgba(0, 0, 0, 255));
    EXPECT_EQ(blurred.pixel(39, 5), qRgba(255, 255, 255, 255));
    // Across the edge the grey rises step by step.
    const int left = qRed(blurred.pixel(18, 5));
    const int right = qRed(blurred.pixel(21, 5));
    EXPECT_GT(left, 0);
    EXPECT_LT(right, 255);
    EXPECT_LT(left, right);
    EXPECT_EQ(qAlpha(blurred.pixel(20, 0)), 255);
}

TEST(BoxBlurTest, SoftBorderSpreadsButKeepsTheAlpha)
{
    QImage dot(31, 31, QImage::Format_ARGB32_Premultiplied);
    dot.fill(Qt::transparent);
    QPainter(&dot).fillRect(13, 13, 5, 5, Qt::black);
    const QImage blurred = BoxBlur::Blur(dot, 6, BoxBlur::Border::Soft);
    EXPECT_LT(qAlpha(blurred.pixel(15, 15)), 255);
    EXPECT_GT(qAlpha(blurred.pixel(15, 9)), 0);
    // Box sums round down, so at most a little alpha is lost.
    EXPECT_NEAR(static_cast<double>(AlphaSum(blurred)), 25.0 * 255, 25.0 * 255 * 0.05);
}

TEST(BoxBlurTest, ShadowTakesTheColourAndGrowsByThePadding)
{
    QImage mask(20, 10, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    QPainter(&mask).fillRect(0, 0, 10, 10, Qt::white);
    const int pad = BoxBlur::Padding(8);
    ASSERT_GT(pad, 0);
    const QImage shadow = BoxBlur::Shadow(mask, QColor(255, 0, 0), 8);
    EXPECT_EQ(shadow.size(), QSize(20 + 2 * pad, 10 + 2 * pad));
    // The masked side is red, the clear side stays clear at its far end.
    const QRgb inside = shadow.pixel(pad + 5, pad + 5);
    EXPECT_GT(qAlpha(inside), 128);
    EXPECT_EQ(qRed(inside), qAlpha(inside));
    EXPECT_EQ(qGreen(inside), 0);
    EXPECT_EQ(qAlpha(shadow.pixel(shadow.width() - 1, pad + 5)), 0);
    // Without a blur the shadow is the mask's shape in the colour.
    const QImage sharp = BoxBlur::Shadow(mask, QColor(0, 0, 255, 128), 0);
    EXPECT_EQ(sharp.size(), mask.size());
    EXPECT_EQ(qAlpha(sharp.pixel(2, 2)), 128);
    EXPECT_EQ(qAlpha(sharp.pixel(15, 2)), 0);
}

TEST(BoxBlurTest, AHugeRadiusIsCapped)
{
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    EXPECT_EQ(BoxBlur::Padding(1e12), BoxBlur::Padding(250));
    EXPECT_EQ(BoxBlur::Blur(image, 1e12, BoxBlur::Border::Hard).pixel(4, 4), qRgba(0, 0, 0, 255));
}

} // namespace

} // namespace box_blur_test
