/*
 * Checks the circle as a shape, then what it computes together with another circle or a point:
 * intersections, tangents from a point and outer tangents. These results are optional pairs, empty
 * when the geometry has no solution or, for circles alike within the tolerance, no definite one.
 * The order inside a pair is part of what is checked, as is the rule that the smaller circle
 * supplies the first point of an outer tangent.
 */
#include "Kv.Shared.Types/Geometry/Circle2D.h"

#include "GeometryTesting.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Kestrova::Shared::Types::Geometry {
namespace circle2_d_test {

namespace {

using Numerics::UDouble;
using Numerics::UFloat;
using namespace Testing;

constexpr double Pi = std::numbers::pi;
// A zero tolerance keeps the exact cases apart from the one that tests near-equal circles.
const UFloat NoTolerance(0.0f);

Circle2D Make(double cx, double cy, double radius)
{
    return {cx, cy, UDouble(radius)};
}

TEST(Circle2DTest, ShapeProperties)
{
    const Circle2D c = Make(1, 2, 3);
    EXPECT_EQ(c.Center(), Point2D(1, 2));
    EXPECT_EQ(static_cast<double>(c.Radius()), 3);
    EXPECT_EQ(static_cast<double>(c.Diameter()), 6);
    // The four numbers are the least x and y, then the greatest: 1 - 3, 2 - 3, 1 + 3 and 2 + 3.
    EXPECT_EQ(c.Bounds(), Rectangle2D(-2, -1, 4, 5));
    EXPECT_DOUBLE_EQ(static_cast<double>(c.Area()), 9 * Pi);
    const Ellipse2D asEllipse = c;
    EXPECT_TRUE(asEllipse.IsCircle());
    EXPECT_EQ(asEllipse.Radius().Width(), 3);
    EXPECT_EQ(static_cast<double>(Circle2D(Point2D(0, 0), UFloat(1.5f)).Radius()), 1.5);
    EXPECT_EQ(static_cast<double>(Circle2D(0, 0, UFloat(1.5f)).Radius()), 1.5);
    // A point on the rim counts as inside: (4, 2) is exactly 3 from the centre. The point (4, 2.5)
    // is not, as 3 * 3 + 0.5 * 0.5 = 9.25 exceeds 9.
    EXPECT_TRUE(c.Contains({4, 2}));
    EXPECT_TRUE(c.Contains({1, 2}));
    EXPECT_FALSE(c.Contains({4, 2.5}));
    EXPECT_EQ(c.Translate({1, 1}).Center(), Point2D(2, 3));
    EXPECT_DOUBLE_EQ(c.FindAngleOf({1, 5}).Radians(), Pi / 2);
    // The left matrix applies first: (1, 2) scales to (2, 4) and then moves to (3, 4). The
    // opposite order would give (4, 4).
    const Circle2D scaled = c.Transform(Matrix2D::CreateScale(2) * Matrix2D::CreateTranslation(1, 0));
    EXPECT_EQ(scaled.Center(), Point2D(3, 4));
    EXPECT_EQ(static_cast<double>(scaled.Radius()), 6);
}

TEST(Circle2DTest, IntersectionsOfTwoCircles)
{
    // The centres are 8 apart, so the common chord stands at x = 4, and its half length is the
    // root of 25 - 16, which is 3. The point with the lower y comes first.
    const auto points = Make(0, 0, 5).FindIntersections(Make(8, 0, 5), NoTolerance);
    ASSERT_TRUE(points.has_value());
    EXPECT_TRUE(Near((*points)[0], {4, -3}));
    EXPECT_TRUE(Near((*points)[1], {4, 3}));
    EXPECT_FALSE(Make(0, 0, 1).FindIntersections(Make(5, 0, 1), NoTolerance)) << "apart";
    EXPECT_FALSE(Make(0, 0, 5).FindIntersections(Make(0, 0, 1), NoTolerance)) << "nested";
    EXPECT_FALSE(Make(0, 0, 5).FindIntersections(Make(1, 0, 1), NoTolerance)) << "nested, off centre";
    EXPECT_FALSE(Make(0, 0, 5).FindIntersections(Make(0, 0, 5), NoTolerance)) << "the same circle";
    // Geometrically these circles touch at (-5, 0), since the centres and the radii both differ by
    // 0.01. Both differences are under 0.1, so they count as the same circle and give no points.
    EXPECT_FALSE(Make(0, 0, 5).FindIntersections(Make(0.01, 0, 5.01), UFloat(0.1f))) << "alike within tolerance";
}

TEST(Circle2DTest, TouchingCirclesGiveTheTouchingPointTwice)
{
    const auto outside = Make(0, 0, 1).FindIntersections(Make(2, 0, 1), NoTolerance);
    ASSERT_TRUE(outside.has_value());
    EXPECT_EQ((*outside)[0], Point2D(1, 0));
    EXPECT_EQ((*outside)[1], Point2D(1, 0));
    // A distance taken in single precision: rounding must not give not-a-number.
    const auto rounded = Make(0, 0, 0.3).FindIntersections(Make(1.1, 0, 0.8), NoTolerance);
    ASSERT_TRUE(rounded.has_value());
    EXPECT_FALSE(std::isnan((*rounded)[0].X()) || std::isnan((*rounded)[0].Y()));
    // The radii add up to the distance, 0.3 + 0.8 = 1.1, so the half chord is the root of a value
    // that should be zero and may round to just below it.
    EXPECT_TRUE(Near((*rounded)[0], {0.3, 0}, 1e-6));
}

TEST(Circle2DTest, TangentsFromAPoint)
{
    // The tangent touches at x = r * r / d = 25 / 10 = 2.5, and y is the root of 25 - 6.25 =
    // 18.75. Each line starts at the given point and ends on the circle.
    const auto tangents = Make(0, 0, 5).FindTangents({10, 0}, NoTolerance);
    ASSERT_TRUE(tangents.has_value());
    EXPECT_EQ((*tangents)[0].Point1(), Point2D(10, 0));
    EXPECT_TRUE(Near((*tangents)[0].Point2(), {2.5, -std::sqrt(18.75)}, 1e-5));
    EXPECT_TRUE(Near((*tangents)[1].Point2(), {2.5, std::sqrt(18.75)}, 1e-5));
    EXPECT_FALSE(Make(0, 0, 5).FindTangents({1, 1}, NoTolerance)) << "from inside";
}

TEST(Circle2DTest, OuterTangentsOfTwoCircles)
{
    // Equal radii make the outer tangents parallel to the line of centres, one radius to each
    // side. They never meet, so no method may depend on their crossing point here.
    const auto tangents = Make(0, 0, 1).FindOuterTangents(Make(4, 0, 1), NoTolerance);
    ASSERT_TRUE(tangents.has_value());
    EXPECT_TRUE(Near((*tangents)[0].Point1(), {0, 1}, 1e-6));
    EXPECT_TRUE(Near((*tangents)[0].Point2(), {4, 1}, 1e-6));
    EXPECT_TRUE(Near((*tangents)[1].Point1(), {0, -1}, 1e-6));
    EXPECT_TRUE(Near((*tangents)[1].Point2(), {4, -1}, 1e-6));

    // The smaller circle comes first whichever is asked; each line touches both.
    const Circle2D small = Make(0, 0, 1);
    const Circle2D large = Make(6, 0, 3);
    const auto fromSmall = small.FindOuterTangents(large, NoTolerance);
    const auto fromLarge = large.FindOuterTangents(small, NoTolerance);
    // Both results are tested against the same expectation: Point1 is 1 from the small centre and
    // Point2 is 3 from the large one, even when the large circle was asked.
    for (const auto& result : {fromSmall, fromLarge}) {
        ASSERT_TRUE(result.has_value());
        for (const Line2D& line : *result) {
            EXPECT_NEAR(static_cast<float>(line.Point1().DistanceTo(small.Center())), 1, 1e-5);
            EXPECT_NEAR(static_cast<float>(line.Point2().DistanceTo(large.Center())), 3, 1e-5);
        }
    }
    EXPECT_FALSE(Make(0, 0, 5).FindOuterTangents(Make(1, 0, 1), NoTolerance)) << "nested";
}

} // namespace

} // namespace circle2_d_test
} // namespace Kestrova::Shared::Types::Geometry
