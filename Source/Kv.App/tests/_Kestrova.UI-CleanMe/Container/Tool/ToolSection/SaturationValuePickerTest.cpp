/*
 * Tests the saturation and value picker with mouse presses and drags in a window, then with values
 * set from code, and finally reads the rendered colour plane pixel by pixel. Saturation grows from
 * left to right and value from bottom to top, so in the 200 by 100 picker a handle at (100, 75)
 * means 0.5 and 0.25. S and V follow the pointer at once, while DelayedColor waits for the
 * release.
 */
#include "Kv.App/_Kestrova.UI-CleanMe/Container/Tool/ToolSection/SaturationValueControl.h"
#include "Kv.App/_Kestrova.UI-CleanMe/Container/Tool/ToolSection/SaturationValuePicker.h"

#include "KvTesting/QuickWindow.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace saturation_value_picker_test {

namespace {

using Kestrova::Controls::SaturationValueControl;
using Kestrova::Controls::SaturationValuePicker;
using Kestrova::Testing::QuickWindow;

class SaturationValuePickerTest : public ::testing::Test
{
protected:
    SaturationValuePickerTest()
    {
        picker = new SaturationValuePicker();
        picker->setParentItem(window.Root());
        picker->setPosition({20, 20});
        // At this size one pixel is 0.005 of saturation and 0.01 of value, which the tolerances
        // and expected positions below rely on.
        picker->setSize({200, 100});
        picker->ApplyTemplate();
        QuickWindow::ProcessEvents();
    }
    // A parent item does not own its children, so the picker is deleted here, while the window
    // still exists.
    ~SaturationValuePickerTest() override { delete picker; }

    // Takes points in the area's own coordinates. They may lie outside it, which the drag past the
    // edge uses.
    QPoint At(double x, double y) const
    {
        return picker->SelectionArea()->mapToScene(QPointF(x, y)).toPoint();
    }

    QuickWindow window{400, 300};
    SaturationValuePicker* picker = nullptr;
};

} // namespace

TEST_F(SaturationValuePickerTest, PressesAtTheCornersGiveTheEndsOfBothRanges)
{
    ASSERT_NE(picker->SelectionArea(), nullptr);
    ASSERT_NE(picker->Plane(), nullptr);
    struct Case {
        const char* Name;
        double X, Y, S, V;
    };
    // 199 and 99 are the last pixels inside the area. They give 199 / 200 = 0.995 and 1 - 99 / 100
    // = 0.01, not quite the ends, hence the tolerance of 0.011.
    const Case cases[] = {
        {"top right", 199, 0, 1, 1},
        {"bottom left", 0, 99, 0, 0},
        {"centre", 100, 50, 0.5, 0.5},
        {"top left", 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        QTest::mousePress(window.Window.get(), Qt::LeftButton, {}, At(c.X, c.Y));
        QTest::mouseRelease(window.Window.get(), Qt::LeftButton, {}, At(c.X, c.Y));
        QuickWindow::ProcessEvents();
        EXPECT_NEAR(picker->S(), c.S, 0.011) << c.Name;
        EXPECT_NEAR(picker->V(), c.V, 0.011) << c.Name;
        // The release committed what the handle shows.
        EXPECT_EQ(picker->DelayedColor(),
                  Kestrova::Shared::Types::Color::ColorComponents::FromHSV(picker->H(), picker->S(), picker->V()))
            << c.Name;
    }
}

TEST_F(SaturationValuePickerTest, ADragPastTheRightEdgeHoldsTheHandleUntilThePointerComesBack)
{
    picker->SetH(200);
    QTest::mousePress(window.Window.get(), Qt::LeftButton, {}, At(100, 50));
    // Read after the press, so the last check can pass only if the release itself commits.
    const auto committed = picker->DelayedColor();
    // 60 pixels past the edge: saturation stops at 1 and the handle at 200.
    QTest::mouseMove(window.Window.get(), At(260, 50));
    EXPECT_EQ(picker->S(), 1);
    EXPECT_EQ(picker->HandleTranslation(), QPointF(200, 50));
    // The pointer has come back 30 pixels but is still 30 outside. A handle moved by the distance
    // travelled would already stand at 170, or 0.85.
    QTest::mouseMove(window.Window.get(), At(230, 50));
    EXPECT_EQ(picker->S(), 1);   // still beyond the edge
    QTest::mouseMove(window.Window.get(), At(150, 50));
    EXPECT_NEAR(picker->S(), 0.75, 0.011);
    EXPECT_EQ(picker->DelayedColor(), committed);   // nothing committed while dragging
    QTest::mouseRelease(window.Window.get(), Qt::LeftButton, {}, At(150, 50));
    EXPECT_NE(picker->DelayedColor(), committed);
}

TEST_F(SaturationValuePickerTest, SaturationAndValueFromOutsidePlaceTheHandleAndSurviveAResize)
{
    picker->SetS(0.5);
    picker->SetV(0.25);
    // Value is measured from the bottom: (1 - 0.25) * 100 = 75.
    EXPECT_EQ(picker->HandleTranslation(), QPointF(100, 75));
    picker->setSize({300, 200});
    QuickWindow::ProcessEvents();
    EXPECT_EQ(picker->S(), 0.5);
    EXPECT_EQ(picker->V(), 0.25);
    // The handle is placed anew from the kept values: 0.5 * 300 and 0.75 * 200 both give 150.
    EXPECT_EQ(picker->HandleTranslation(), QPointF(150, 150));
    picker->SetH(90);
    EXPECT_EQ(picker->Plane()->Hue(), 90);
    EXPECT_EQ(picker->HandleTranslation(), QPointF(150, 150));   // a hue change leaves the handle
}

TEST_F(SaturationValuePickerTest, ThePlaneHasGreysOnTheLeftAndFullValueOnTop)
{
    picker->SetH(120);
    const QImage plane = picker->Plane()->Plane();
    ASSERT_EQ(plane.size(), QSize(200, 100));
    for (int y = 0; y < plane.height(); y += 9) {
        const QColor c = plane.pixelColor(0, y);
        EXPECT_TRUE(c.red() == c.green() && c.green() == c.blue()) << y;   // saturation 0
        // Row y has value 1 - y / 100, cut to a whole number: row 9 gives 0.91 * 255 = 232.05, so
        // 232.
        EXPECT_EQ(c.red(), static_cast<int>(255 * (1 - y / 100.0))) << y;
    }
    for (int x = 0; x < plane.width(); x += 13) {
        const QColor c = plane.pixelColor(x, 0);
        EXPECT_EQ(c.green(), 255) << x;   // value 1 of a green hue
        // Red fades as saturation grows: column 13 gives 0.935 * 255 = 238.4, so 238.
        EXPECT_EQ(c.red(), static_cast<int>(255 * (1 - x / 200.0))) << x;
    }
    EXPECT_EQ(plane.pixelColor(199, 99).green(), static_cast<int>(255 * 0.01));   // bottom row: value 1/height

    // Hues are wrapped, never thrown about; sides are bounded.
    EXPECT_EQ(SaturationValueControl::RenderPlane(480, 8, 8), SaturationValueControl::RenderPlane(120, 8, 8));
    // One turn is added or taken off: 480 - 360 and -240 + 360 are both 120.
    EXPECT_EQ(SaturationValueControl::RenderPlane(-240, 8, 8), SaturationValueControl::RenderPlane(120, 8, 8));
    // A hue that is not a number still yields an image, whereas a side of zero yields a null one
    // and an oversized side is cut to the maximum.
    EXPECT_FALSE(SaturationValueControl::RenderPlane(std::numeric_limits<double>::quiet_NaN(), 4, 4).isNull());
    EXPECT_TRUE(SaturationValueControl::RenderPlane(0, 0, 10).isNull());
    EXPECT_EQ(SaturationValueControl::RenderPlane(0, 100000, 1).width(), SaturationValueControl::MaximumPlaneSide);
}

} // namespace saturation_value_picker_test
