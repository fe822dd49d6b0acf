/*
 * Writes small PNG and non-PNG files to a temporary folder, reads them back with ReadPng, and
 * checks that the number of mapped image plug-ins does not change. Separate tests build cursors
 * from images and set them on a window. A cursor type has to go through RegisterCursor before
 * SetCustomCursor accepts it, so the last test checks the refusals before it registers its own.
 */
#include "Kv.Shared.Canvas.Tools/CustomCursorExtensions.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWindow>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace Kestrova::Shared::Canvas::Tools {
namespace custom_cursor_extensions_test {

namespace {

// A 2 x 1 PNG, a red and a blue pixel, written out byte by byte: no image
// writer of Qt's is asked for it.
const QByteArray TwoPixelPng("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x08\x06\x00\x00\x00\xf4\x22\x7f\x8a\x00\x00\x00\x0e\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00\x42\xff\x01\x0f\xf9\x03\xfd\x85\x11\x99\x76\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82", 71);

// The image format plug-ins mapped into this process.
int ImagePluginsLoaded()
{
    std::ifstream maps("/proc/self/maps");
    int count = 0;
    // Counts mapped regions, not distinct plug-ins, as one library can fill several lines. That is
    // enough for a before and after comparison.
    for (std::string line; std::getline(maps, line);)
        count += line.find("/imageformats/") != std::string::npos;
    return count;
}

TEST(CustomCursorExtensionsTest, ACursorPngIsReadWithoutLoadingTheImagePlugins)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("cursor.png"));
    {
        // The inner scope closes the file, so the bytes are on disk before ReadPng opens it.
        QFile file(png);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(TwoPixelPng);
    }
    // Taken as a baseline because plug-ins may already be mapped when the test starts.
    const int pluginsBefore = ImagePluginsLoaded();
    const QImage image = CustomCursorExtensions::ReadPng(png);
    ASSERT_EQ(image.size(), QSize(2, 1));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(1, 0), QColor(Qt::blue));
    EXPECT_EQ(ImagePluginsLoaded(), pluginsBefore);

    // Not a PNG, or no file: no picture.
    const QString other = dir.filePath(QStringLiteral("cursor-not.png"));
    {
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("GIF89a this is not a PNG");
    }
    EXPECT_TRUE(CustomCursorExtensions::ReadPng(other).isNull());
    EXPECT_TRUE(CustomCursorExtensions::ReadPng(dir.filePath(QStringLiteral("missing.png"))).isNull());
    EXPECT_EQ(ImagePluginsLoaded(), pluginsBefore);
}

TEST(CustomCursorExtensionsTest, AnImageCursorKeepsItsHotSpotInsideTheImage)
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    EXPECT_EQ(CustomCursorExtensions::CreateCursor(image, QPoint(4, 28)).hotSpot(), QPoint(4, 28));
    // Each coordinate is clamped to the image by itself: -3 becomes 0, and 99 becomes 31, the last
    // row of 32.
    EXPECT_EQ(CustomCursorExtensions::CreateCursor(image, QPoint(-3, 99)).hotSpot(), QPoint(0, 31));
    // A null image has no pixel to hold a hot spot, so the plain arrow comes back.
    EXPECT_EQ(CustomCursorExtensions::CreateCursor(QImage(), QPoint(1, 1)).shape(), Qt::ArrowCursor);
}

TEST(CustomCursorExtensionsTest, OnlyARegisteredCursorIsSet)
{
    QWindow window;
    EXPECT_FALSE(CustomCursorExtensions::SetCustomCursor(nullptr, CustomCursorType::Highlight));
    // PanHold has not been registered here, so the call returns false even with a real window.
    EXPECT_FALSE(CustomCursorExtensions::SetCustomCursor(&window, CustomCursorType::PanHold));
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::yellow);
    CustomCursorExtensions::RegisterCursor(CustomCursorType::Highlight, image, QPoint(2, 14));
    EXPECT_TRUE(CustomCursorExtensions::SetCustomCursor(&window, CustomCursorType::Highlight));
    EXPECT_EQ(window.cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(window.cursor().hotSpot(), QPoint(2, 14));
}

} // namespace

} // namespace custom_cursor_extensions_test
} // namespace Kestrova::Shared::Canvas::Tools
