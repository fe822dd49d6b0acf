#include "Kv.Shared.Canvas.Tools/CustomCursorExtensions.h"

#include <QWindow>

#include <gtest/gtest.h>

namespace Kestrova::Shared::Canvas::Tools {
namespace custom_cursor_extensions_test {

namespace {

TEST(CustomCursorExtensionsTest, AnImageCursorKeepsItsHotSpotInsideTheImage)
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    EXPECT_EQ(CustomCursorExtensions::CreateCursor(image, QPoint(4, 28)).hotSpot(), QPoint(4, 28));
    EXPECT_EQ(CustomCursorExtensions::CreateCursor(image, QPoint(-3, 99)).hotSpot(), QPoint(0, 31));
    EXPECT_EQ(CustomCursorExtensions::CreateCursor(QImage(), QPoint(1, 1)).shape(), Qt::ArrowCursor);
}

TEST(CustomCursorExtensionsTest, OnlyARegisteredCursorIsSet)
{
    QWindow window;
    EXPECT_FALSE(CustomCursorExtensions::SetCustomCursor(nullptr, CustomCursorType::Highlight));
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
