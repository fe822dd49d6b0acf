/*
 * Pins down when a point, line, rectangle or circle hits the bounds of an annotation. The tests
 * share one square and place shapes on, just inside or just outside its edges; touching counts as
 * a hit, and lines and circles are judged by their bounding boxes.
 */
#include "Kv.Shared.Document/Annotations/AnnotationHitTests.h"

#include <gtest/gtest.h>

#include <limits>

namespace annotation_hit_tests_test {

namespace {

using Kestrova::Shared::Document::Annotations::AnnotationHitTests;
using Kestrova::Shared::Types::Geometry::Line2D;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Shared::Types::Geometry::Rectangle2D;

const Rectangle2D bounds(10, 10, 20, 20);

TEST(AnnotationHitTestsTest, Points)
{
    // The corners belong to the bounds, while 20.01 and 9.99 are just outside. A NaN coordinate
    // has to be a miss; since comparisons with NaN are false, a check written as "not outside"
    // would turn it into a hit.
    const std::vector<std::pair<Point2D, bool>> rows = {
        {{15, 15}, true}, {{10, 10}, true}, {{20, 20}, true}, {{20.01, 15}, false}, {{15, 9.99}, false},
        {{std::numeric_limits<double>::quiet_NaN(), 15}, false}};
    for (const auto& [p, hit] : rows)
        EXPECT_EQ(AnnotationHitTests::HitTest(bounds, p), hit) << p.X() << "," << p.Y();
}

TEST(AnnotationHitTestsTest, LinesByTheirBoxEitherDirection)
{
    // Both ends lie outside the square, so testing the end points alone would miss this line.
    EXPECT_TRUE(AnnotationHitTests::HitTest(bounds, Line2D({0, 15}, {30, 15})));
    EXPECT_TRUE(AnnotationHitTests::HitTest(bounds, Line2D({30, 15}, {0, 15})));
    // The line itself passes the corner (20, 20) by, as its points satisfy x + y = 45, but its box
    // from 20 to 25 touches it.
    EXPECT_TRUE(AnnotationHitTests::HitTest(bounds, Line2D({20, 25}, {25, 20})));
    EXPECT_FALSE(AnnotationHitTests::HitTest(bounds, Line2D({21, 0}, {30, 30})));
}

TEST(AnnotationHitTestsTest, RectanglesAndCircles)
{
    EXPECT_TRUE(AnnotationHitTests::HitTest(bounds, Rectangle2D(20, 20, 30, 30)));
    EXPECT_TRUE(AnnotationHitTests::HitTest(bounds, Rectangle2D(0, 0, 40, 40)));
    // Starts at x = 20.5, past the right edge at 20, although it overlaps in y.
    EXPECT_FALSE(AnnotationHitTests::HitTest(bounds, Rectangle2D(20.5, 0, 30, 30)));
    using Kestrova::Shared::Types::Geometry::Circle2D;
    using Kestrova::Shared::Types::Numerics::UDouble;
    // The circle misses the corner, its bounding square does not.
    EXPECT_TRUE(AnnotationHitTests::HitTest(bounds, Circle2D({24, 24}, UDouble(5.0))));
    // The bounding square starts at 21, beyond the corner at 20; for the circle above it starts at
    // 19.
    EXPECT_FALSE(AnnotationHitTests::HitTest(bounds, Circle2D({26, 26}, UDouble(5.0))));
}

} // namespace

} // namespace annotation_hit_tests_test
