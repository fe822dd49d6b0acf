/*
 * Drives a circular drag with simulated mouse events and checks the angles the gesture reports. A
 * press, a row of moves along a circle and a release go to the window, and the gesture on the
 * target item turns them into start, rotation and completion events. The handlers collect the
 * angles in degrees for comparison after each drag. Both drags cross angle zero, where a plain
 * difference of angles could jump by almost a full turn.
 */
#include "Kv.App/Controls/CircularProtractor/CircularProtractorGesture.h"

#include "Kv.Shared.Canvas/Gestures/PointerTargetItem.h"
#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cmath>
#include <numbers>
#include <vector>

namespace circular_protractor_gesture_test {

using Kestrova::Controls::CircularProtractorGesture;
using Kestrova::Controls::CircularProtractorGestureArgs;
using Kestrova::Shared::Types::Geometry::Point2D;

TEST(CircularProtractorGestureTest, ADragThroughAngleZeroGivesSmallDeltasOfOneSignAndTheTotal)
{
    Kestrova::Testing::QuickWindow window(100, 100);
    Kestrova::Shared::Canvas::Gestures::PointerTargetItem target(window.Root());
    target.setSize(QSizeF(100, 100));
    // The centre matches the middle of the 100 by 100 target, and the points below are laid out
    // around the same spot.
    CircularProtractorGesture gesture(target, target, Point2D(50, 50));
    ASSERT_TRUE(gesture.Drag());
    EXPECT_DOUBLE_EQ(gesture.Drag()->TouchSnapThreshold(), 1.0);
    EXPECT_DOUBLE_EQ(gesture.Drag()->PenSnapThreshold(), 25.0);
    EXPECT_TRUE(gesture.Drag()->AutoResetDeadZone());
    EXPECT_FALSE(gesture.Drag()->UsePrecision());

    std::vector<double> started, deltas, completed;
    double cumulative = 0;
    auto onStarted = gesture.Started.Subscribe([&](const CircularProtractorGestureArgs& e) {
        started.push_back(e.Delta.Degrees());
        started.push_back(e.Cumulative.Degrees());
    });
    auto onRotated = gesture.Rotated.Subscribe([&](const CircularProtractorGestureArgs& e) {
        deltas.push_back(e.Delta.Degrees());
        // Each rotation overwrites the total, so after a drag it holds the value from the last
        // move. Completion has to repeat that value.
        cumulative = e.Cumulative.Degrees();
    });
    auto onCompleted = gesture.Completed.Subscribe([&](const CircularProtractorGestureArgs& e) {
        completed.push_back(e.Delta.Degrees());
        completed.push_back(e.Cumulative.Degrees());
    });
    struct Case
    {
        const char* Name;
        double FromDegrees;
        double ToDegrees;
    };
    // Angles y up: from above the 3 o'clock direction to below it is
    // clockwise on screen, negative.
    const Case cases[] = {{"clockwise", 30, -30}, {"counter-clockwise", -30, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        started.clear();
        deltas.clear();
        completed.clear();
        auto point = [](double degrees) {
            const double r = degrees * std::numbers::pi / 180;
            // Screen y grows downwards, so the sine is subtracted. For 30 degrees this gives x =
            // 50 + 34.6 and y = 50 - 20, rounded to (85, 30).
            return QPoint(static_cast<int>(std::lround(50 + 40 * std::cos(r))), static_cast<int>(std::lround(50 - 40 * std::sin(r))));
        };
        const double step = c.ToDegrees > c.FromDegrees ? 5 : -5;
        QTest::mousePress(window.Window.get(), Qt::LeftButton, Qt::NoModifier, point(c.FromDegrees));
        // The end angle is included. From 30 to -30 in steps of 5 that makes 12 moves, so the
        // check for at least 10 deltas leaves room for two that report no rotation.
        for (double a = c.FromDegrees + step; step > 0 ? a <= c.ToDegrees : a >= c.ToDegrees; a += step)
            QTest::mouseMove(window.Window.get(), point(a));
        QTest::mouseRelease(window.Window.get(), Qt::LeftButton, Qt::NoModifier, point(c.ToDegrees));
        window.ProcessEvents();

        ASSERT_EQ(started, (std::vector<double>{0, 0}));
        ASSERT_GE(deltas.size(), 10u);
        for (double d : deltas) {
            EXPECT_EQ(d > 0, step > 0) << d;
            // A step is about 5 degrees and rounding to pixels shifts it a little, so 10 is a
            // loose limit that a jump of nearly 360 would still break.
            EXPECT_LT(std::abs(d), 10) << "no jump across the seam";
        }
        // The points are on whole pixels: the total is within a degree.
        const double total = c.ToDegrees - c.FromDegrees;
        EXPECT_NEAR(cumulative, total, 1.0);
        ASSERT_EQ(completed.size(), 2u);
        // The release is at the point of the last move, so completion adds no rotation of its own.
        EXPECT_DOUBLE_EQ(completed[0], 0);
        EXPECT_DOUBLE_EQ(completed[1], cumulative);
    }
}

} // namespace circular_protractor_gesture_test
