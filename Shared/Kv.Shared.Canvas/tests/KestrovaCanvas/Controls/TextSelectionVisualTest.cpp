/*
 * Checks the geometry and drag behaviour of the two text selection grippers, each test building
 * its own objects. The static functions are fed the two word rectangles with identity matrices, so
 * the expected positions follow directly from the rectangle edges. The drag test instead runs a
 * whole visual: a template is applied, a selection is handed over, and then start and completion
 * calls are made in pairs while a subscriber records the reported line.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/AffineTransform2D.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Controls/TextSelectionGripper.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Controls/TextSelectionVisual.h"
#include "Kv.Shared.Document/Text/TextSelectionAccumulator.h"

#include <gtest/gtest.h>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Controls {
namespace text_selection_visual_test {

namespace {

using Types::Geometry::Line2D;
using Types::Geometry::Matrix2D;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;

// Two words on one line, upright: the first at x 10..40, the last at 60..90.
const Rectangle2D First(10, 100, 40, 112);
const Rectangle2D Last(60, 100, 90, 112);

TEST(TextSelectionVisualTest, EachGripperMovesTheEndOfTheLineItSitsOn)
{
    // Dragged left to right: the line starts at the first word.
    EXPECT_TRUE(TextSelectionVisual::DecideStartMovesStart(Line2D(Point2D(11, 106), Point2D(89, 106)), First,
                                                           Matrix2D(), Last, Matrix2D()));
    // Right to left: the line starts at the end of the text, so the start
    // gripper (on the first word) moves the line's end.
    EXPECT_FALSE(TextSelectionVisual::DecideStartMovesStart(Line2D(Point2D(89, 106), Point2D(11, 106)), First,
                                                            Matrix2D(), Last, Matrix2D()));
}

TEST(TextSelectionVisualTest, AGripperKeepsItsScreenSizeAtAnyZoom)
{
    for (const double scale : {1.0, 2.0, 0.5}) {
        // The size is divided by the scale to get page units: at scale 2, 13 becomes 6.5, so the
        // origin lands at x = 10 - 3.25 = 6.75 and y = 100 - 6.5 = 93.5. That centres the gripper
        // on the word's left edge and rests it on the top edge.
        const Matrix2D m = TextSelectionVisual::GripperMatrix(First, Matrix2D(), scale, 13, true);
        // Page units times the page scale: the gripper's 13 units stay 13 on screen.
        EXPECT_NEAR(m.ScaleX() * scale, 1.0, 1e-12) << scale;
        EXPECT_NEAR(m.ScaleY() * scale, 1.0, 1e-12) << scale;
        const Point2D origin = Point2D(0, 0).Transform(m);
        EXPECT_NEAR(origin.X(), First.MinX() - 13 / (2 * scale), 1e-9);
        EXPECT_NEAR(origin.Y(), First.MinY() - 13 / scale, 1e-9);
    }
    // With false the anchor is the right edge of the last word: 90 - 3.25 = 86.75.
    const Matrix2D end = TextSelectionVisual::GripperMatrix(Last, Matrix2D(), 2.0, 13, false);
    EXPECT_NEAR(Point2D(0, 0).Transform(end).X(), Last.MaxX() - 13 / 4.0, 1e-9);
}

TEST(TextSelectionVisualTest, ADragWithoutStepsStillReportsTheLine)
{
    TextSelectionVisual visual;
    visual.ApplyTemplate();
    const Line2D line(Point2D(11, 106), Point2D(89, 106));
    auto selection = std::make_shared<Document::Text::TextSelectionAccumulator>(
        nullptr, Document::TextElementType::Line, Document::TextElementType::Character, line);
    visual.Update(selection);
    // Declared before the subscription because the handler writes to it by reference; it stays
    // empty until a line is reported.
    std::optional<Line2D> reported;
    auto connection = visual.SelectionUpdated.Subscribe([&reported](TextSelectionVisual&, Line2D l) { reported = l; });
    visual.OnGripperDragStarted(true);
    visual.OnGripperDragCompleted(true, Gestures::DragGestureArgs(Point2D(5, 5), Point2D(5, 5), Point2D(5, 5), {}));
    // Stops the test here if nothing was reported, since the checks below dereference the
    // optional.
    ASSERT_TRUE(reported.has_value());
    EXPECT_EQ(*reported, selection->CorrectedLine());

    // A step moves only the dragged end.
    visual.OnGripperDragStarted(false);
    // The last point is 4 further right than the other two, and the line's second point must shift
    // by that same amount. The expectation starts from the selection's corrected line, not from
    // the previous report.
    visual.OnGripperDragCompleted(false, Gestures::DragGestureArgs(Point2D(5, 5), Point2D(5, 5), Point2D(9, 5), {}));
    EXPECT_EQ(reported->Point1(), selection->CorrectedLine().Point1());
    EXPECT_EQ(reported->Point2(), selection->CorrectedLine().Point2() + Point2D(4, 0));
}

TEST(TextSelectionVisualTest, TheGripperSizeFollowsTouchMode)
{
    TextSelectionVisual visual;
    EXPECT_EQ(visual.GripperSize(), 13);
    visual.SetTouchMode(true);
    EXPECT_EQ(visual.GripperSize(), 17);
    EXPECT_EQ(visual.InkBrush(), QColor(0x30, 0x54, 0xB4));
}

TEST(TextSelectionVisualTest, TheGrippersBarHangsBelowItsKnobScaledByThePage)
{
    TextSelectionGripper gripper;
    gripper.SetPageScale(2.0);
    gripper.ApplyTemplate();
    // The size is set after the template is applied, so the bar's position must reflect the later
    // value: x is half of 13, y the full 13.
    gripper.SetSize(13);
    ASSERT_NE(gripper.Bar(), nullptr);
    EXPECT_EQ(gripper.Bar()->position(), QPointF(6.5, 13));
    auto* transform = AffineTransform2D::Of(gripper.Bar());
    ASSERT_NE(transform, nullptr);
    // Only the bar's height follows the page scale; its width factor stays 1.
    EXPECT_EQ(transform->Matrix(), Matrix2D::CreateScale(1.0, 2.0));
}

} // namespace

} // namespace text_selection_visual_test
} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Controls
