/*
 * Applies the marching ants animation to rectangles with different dash patterns and reads back
 * the QPropertyAnimation it leaves among the shape's children. Each case pairs a pattern with the
 * dash offset at which one loop must end.
 */
#include "Kv.Shared.Canvas/Extensions/ShapeExtensions.h"

#include <QPropertyAnimation>

#include <gtest/gtest.h>

#include <chrono>

namespace shape_extensions_test {

namespace {

using Kestrova::Shared::Canvas::Extensions::DashedRectangleItem;
using Kestrova::Shared::Canvas::Extensions::ShapeExtensions;

struct AntsCase
{
    const char* name;
    QList<qreal> pattern;
    qreal end;
};

// The dashes crawl one whole period backwards, linearly and without end,
// so the wrap back to the start shows no jump.
TEST(ShapeExtensionsTest, MarchingAntsRunOneDashPeriodBackwardsForEver)
{
    // The end is minus the sum of the pattern: 4 + 1 + 0.5 + 0.5 = 6 gives -6. An empty pattern
    // sums to 0, and the animation is still created and running.
    const AntsCase cases[] = {
        {"cut outline", {1.0, 2.0}, -3.0},
        {"no dashes", {}, 0.0},
        {"four entries", {4.0, 1.0, 0.5, 0.5}, -6.0},
    };
    for (const auto& c : cases) {
        // A new shape for each case keeps the count of animations below at one.
        DashedRectangleItem shape;
        shape.SetDashPattern(c.pattern);
        ShapeExtensions::ApplyMarchingAntsAnimation(&shape, std::chrono::milliseconds(300));
        const auto animations = shape.findChildren<QPropertyAnimation*>();
        ASSERT_EQ(animations.size(), 1) << c.name;
        const auto* animation = animations.front();
        EXPECT_EQ(animation->propertyName(), QByteArray("dashOffset")) << c.name;
        EXPECT_DOUBLE_EQ(animation->startValue().toDouble(), 0.0) << c.name;
        EXPECT_DOUBLE_EQ(animation->endValue().toDouble(), c.end) << c.name;
        EXPECT_EQ(animation->duration(), 300) << c.name;
        EXPECT_EQ(animation->loopCount(), -1) << c.name;
        EXPECT_EQ(animation->easingCurve().type(), QEasingCurve::Linear) << c.name;
        EXPECT_EQ(animation->state(), QAbstractAnimation::Running) << c.name;
    }
}

} // namespace

} // namespace shape_extensions_test
