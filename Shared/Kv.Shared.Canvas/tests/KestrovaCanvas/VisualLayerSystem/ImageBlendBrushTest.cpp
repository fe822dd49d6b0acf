/*
 * Checks how a source image is blended over a backdrop, first on plain images through the static
 * Blend and then in a real window through a brush and its visual. One backdrop and one source
 * colour serve throughout, so each expected colour can be worked out by hand. The window test
 * changes the brush after it is attached and expects each change to show in the next grab.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/ImageBlendBrushVisual.h"

#include "KvTesting/QuickWindow.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace image_blend_brush_test {

namespace {

using Kestrova::ImageBlendBrushEx;
using Kestrova::ImageBlendBrushVisual;
using Kestrova::ImageBlendMode;
using Kestrova::ImageStretch;
using Kestrova::Testing::QuickWindow;

const QColor kBackdrop(200, 150, 100);
const QColor kSource(100, 200, 50);

QImage Filled(QColor color, QSize size = {4, 4})
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

::testing::AssertionResult Near(QRgb actual, QColor expected)
{
    // One step either way per channel allows for rounding. Alpha is not compared.
    if (std::abs(qRed(actual) - expected.red()) <= 1 && std::abs(qGreen(actual) - expected.green()) <= 1
        && std::abs(qBlue(actual) - expected.blue()) <= 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << qRed(actual) << ", " << qGreen(actual) << ", " << qBlue(actual)
                                         << "), expected (" << expected.red() << ", " << expected.green() << ", "
                                         << expected.blue() << ")";
}

// Multiply gives 200 * 100 / 255, about 78, in red. Linear burn gives 200 + 100 - 255 = 45 there,
// and in blue 100 + 50 - 255 is cut off at 0. Division gives 150 * 255 / 200, about 191, in green
// and is capped at 255 elsewhere.
TEST(ImageBlendBrushTest, BlendsTheSourceOverAKnownBackdrop)
{
    struct Case
    {
        ImageBlendMode Mode;
        QColor Expected;
    };
    // Backdrop (200, 150, 100), source (100, 200, 50), both opaque.
    const Case cases[] = {
        {ImageBlendMode::Multiply, QColor(78, 118, 20)},
        {ImageBlendMode::Screen, QColor(222, 232, 130)},
        {ImageBlendMode::LinearBurn, QColor(45, 95, 0)},
        {ImageBlendMode::Subtract, QColor(100, 0, 50)},
        {ImageBlendMode::Difference, QColor(100, 50, 50)},
        {ImageBlendMode::Division, QColor(255, 191, 255)},
        {ImageBlendMode::PinLight, QColor(200, 150, 100)},
        {ImageBlendMode::HardMix, QColor(255, 255, 0)},
        // By luminance the source (153.5) is darker than the backdrop (159.5).
        {ImageBlendMode::DarkerColor, QColor(100, 200, 50)},
        {ImageBlendMode::LighterColor, QColor(200, 150, 100)},
        // No composition mode: drawn source over.
        {ImageBlendMode::Hue, QColor(100, 200, 50)},
        {ImageBlendMode::Luminosity, QColor(100, 200, 50)},
    };
    for (const auto& c : cases) {
        const QImage result = ImageBlendBrushVisual::Blend(Filled(kBackdrop), Filled(kSource), c.Mode);
        EXPECT_TRUE(Near(result.pixel(1, 1), c.Expected)) << "mode " << static_cast<int>(c.Mode);
    }
}

// Linear burn shows best that alpha counts: taken as plain black, the source would drive every
// channel to 0.
TEST(ImageBlendBrushTest, ATransparentSourceLeavesTheBackdrop)
{
    const QImage result = ImageBlendBrushVisual::Blend(Filled(kBackdrop), Filled(Qt::transparent), ImageBlendMode::LinearBurn);
    EXPECT_TRUE(Near(result.pixel(0, 0), kBackdrop));
}

TEST(ImageBlendBrushTest, PaintsTheBlendOverTheElementsBackgroundInAWindow)
{
    // Declared first and so destroyed last: the image files stay on disk for as long as the brush
    // and the window exist.
    QTemporaryDir folder;
    const QString first = folder.filePath(QStringLiteral("pattern.png"));
    const QString second = folder.filePath(QStringLiteral("other.png"));
    ASSERT_TRUE(Filled(kSource, {20, 20}).save(first));
    ASSERT_TRUE(Filled(QColor(255, 255, 255), {20, 20}).save(second));

    QuickWindow window(100, 100);
    ImageBlendBrushEx brush;
    brush.SetSource(QUrl::fromLocalFile(first));
    auto* visual = new ImageBlendBrushVisual(window.Root());
    visual->setParentItem(window.Root());
    visual->setSize({100, 100});
    visual->SetBackground(kBackdrop);
    visual->SetBrush(&brush);
    QuickWindow::ProcessEvents();
    // Events run before the grab, so that a change to the brush has reached the visual.
    const auto grab = [&] {
        QuickWindow::ProcessEvents();
        return window.Window->grabWindow();
    };

    QImage shot = grab();
    EXPECT_TRUE(Near(shot.pixel(50, 50), QColor(78, 118, 20))) << "multiplied by default, in the middle";
    // The image of 20 by 20 sits in the middle of the 100 by 100 element, about 40 to 60 each way,
    // so (5, 5) is bare background.
    EXPECT_TRUE(Near(shot.pixel(5, 5), kBackdrop)) << "unstretched, the corner keeps the background";

    // Set on the brush alone; the visual must follow without being given the brush again.
    brush.SetStretch(ImageStretch::Fill);
    shot = grab();
    EXPECT_TRUE(Near(shot.pixel(5, 5), QColor(78, 118, 20))) << "stretched over the whole element";

    brush.SetMode(ImageBlendMode::LinearBurn);
    shot = grab();
    EXPECT_TRUE(Near(shot.pixel(50, 50), QColor(45, 95, 0)));

    brush.SetSource(QUrl::fromLocalFile(second));
    shot = grab();
    // Adding 255 and taking 255 away leaves each channel of the backdrop unchanged.
    EXPECT_TRUE(Near(shot.pixel(50, 50), kBackdrop)) << "white burns nothing";
    // Deleted by hand while the brush it was given and the window it sits in still exist.
    delete visual;
}

} // namespace

} // namespace image_blend_brush_test
