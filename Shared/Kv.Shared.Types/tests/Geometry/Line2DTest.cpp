/*
 * Checks directed line segments: their measures, creation, shortening, projection, intersection,
 * fitting into areas, equality and text. Point1 is the start and Point2 the end, and most results
 * depend on that order. The edge cases to know are segments without length and coordinates that
 * are not-a-number, for which methods variously return a fallback, return not-a-number or throw.
 */
#include "Kv.Shared.Types/Geometry/Line2D.h"

#include "GeometryTesting.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Geometry/TextQuad2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace Kestrova::Shared::Types::Geometry {
namespace line2_d_test {

namespace {

using Diagnostics::ArgumentException;
using Diagnostics::ArgumentOutOfRangeException;
using Enumerations::Quadrant;
using Numerics::Angle;
using namespace Testing;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Pi = std::numbers::pi;

// Both coordinates must be not-a-number; a point with one valid coordinate does not count.
bool IsNaN(Point2D point)
{
    return std::isnan(point.X()) && std::isnan(point.Y());
}

TEST(Line2DTest, ExtentAndDirection)
{
    const Line2D line(0, 0, 4, 3);
    // A 3-4-5 triangle. Comparing as float hides a difference in the last bits of the double.
    EXPECT_EQ(static_cast<float>(line.Length()), 5.0f);
    EXPECT_DOUBLE_EQ(line.Angle().Radians(), std::atan2(3.0, 4.0));
    EXPECT_NEAR(line.Angle().Radians(), 0.6435, 1e-4);
    EXPECT_EQ(line.Direction(), Quadrant::Quadrant1);
    EXPECT_EQ(line.MidPoint(), Point2D(2, 1.5));
    EXPECT_EQ(line.Left(), 0);
    EXPECT_EQ(line.Right(), 4);
    EXPECT_EQ(line.Top(), 0) << "the smaller y";
    EXPECT_EQ(line.Bottom(), 3);
    EXPECT_EQ(line.AsVector(), Point2D(4, 3));
    EXPECT_EQ(line.Reverse(), Line2D(4, 3, 0, 0));
    // The quadrant follows the signs of end minus start. A zero difference counts as positive:
    // (-1, 0) falls in Quadrant2, and a line without length in Quadrant1.
    EXPECT_EQ(Line2D(3, 4, 0, 0).Direction(), Quadrant::Quadrant3);
    EXPECT_EQ(Line2D(0, 0, -1, 0).Direction(), Quadrant::Quadrant2);
    EXPECT_EQ(Line2D(0, 0, 0, 0).Direction(), Quadrant::Quadrant1);
    EXPECT_EQ(Line2D(0, 0, 1, -1).Direction(), Quadrant::Quadrant4);
    // Comparisons with not-a-number are false, so a simple minimum or maximum could drop it
    // depending on operand order. The bounds must pass it on.
    EXPECT_TRUE(std::isnan(Line2D(NaN, 0, 1, 1).Left()));
    EXPECT_TRUE(std::isnan(Line2D(0, 0, 1, NaN).Bottom()));
    try {
        // Length does not pass not-a-number on as the bounds do; it throws.
        Line2D(0, 0, NaN, 1).Length();
        ADD_FAILURE();
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "value");
    }
}

TEST(Line2DTest, Creation)
{
    EXPECT_TRUE(Near(Line2D({1, 1}, 2, Angle(Pi / 2)).Point2(), {1, 3}));
    EXPECT_EQ(Line2D({1, 1}, 2, Angle(0)), Line2D(1, 1, 3, 1));
    // Half the length goes to each side of the centre: 2 below and 2 above (5, 5).
    const Line2D centred = Line2D::FromCenter({5, 5}, 4, Angle(Pi / 2));
    EXPECT_TRUE(Near(centred.Point1(), {5, 3}));
    EXPECT_TRUE(Near(centred.Point2(), {5, 7}));
    // The first argument is the fixed coordinate, y for a horizontal line and x for a vertical
    // one; the other two are the ends.
    EXPECT_EQ(Line2D::CreateHorizontal(2, 0, 5), Line2D(0, 2, 5, 2));
    EXPECT_EQ(Line2D::CreateVertical(2, 0, 5), Line2D(2, 0, 2, 5));
}

TEST(Line2DTest, CutAndInflate)
{
    const Line2D line(0, 0, 4, 3);
    // The line is 5 long with direction (0.8, 0.6). Cutting 1 leaves 4, hence (3.2, 2.4); cutting
    // 7 leaves -2 and runs past the start; cutting -5 extends it to 10. Inflate moves each end by
    // half the amount, so -12 moves both ends inwards by 6 and they swap sides.
    const struct {
        Line2D actual;
        Line2D expected;
    } cases[] = {
        {line.CutEnd(1), {0, 0, 3.2, 2.4}},
        {line.CutStart(1), {0.8, 0.6, 4, 3}},
        {line.CutEnd(7), {0, 0, -1.6, -1.2}},
        {line.CutEnd(-5), {0, 0, 8, 6}},
        {Line2D(1, 1, 1, 1).CutEnd(2), {1, 1, -1, 1}},
        {line.Inflate(2), {-0.8, -0.6, 4.8, 3.6}},
        {line.Inflate(-12), {4.8, 3.6, -0.8, -0.6}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(c.actual.Point1(), c.expected.Point1(), 1e-6));
        EXPECT_TRUE(Near(c.actual.Point2(), c.expected.Point2(), 1e-6));
    }
    // Compared exactly: the end that is not cut must be untouched, not computed anew.
    EXPECT_EQ(line.CutEnd(1).Point1(), line.Point1());
    EXPECT_EQ(line.CutStart(1).Point2(), line.Point2());
    // CutEnd treats a line without length as pointing along x, but Inflate has no such fallback
    // and gives not-a-number.
    const Line2D point = Line2D(1, 1, 1, 1).Inflate(2);
    EXPECT_TRUE(IsNaN(point.Point1()) && IsNaN(point.Point2()));
}

TEST(Line2DTest, WithUniformBoundsIsTheDiagonalOfTheLargestSquare)
{
    // The shorter extent is used for both axes and each sign is kept. From (1, 1) to (-3, 4) the
    // differences are -4 and 3, so the end becomes (1 - 3, 1 + 3) = (-2, 4).
    const struct {
        Line2D line;
        Line2D expected;
    } cases[] = {
        {{1, 1, 5, 3}, {1, 1, 3, 3}},
        {{1, 1, -3, 4}, {1, 1, -2, 4}},
        {{1, 1, -3, -1}, {1, 1, -1, -1}},
        {{1, 1, 2, -5}, {1, 1, 2, 0}},
        {{1, 1, 1, 1}, {1, 1, 1, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.line.WithUniformBounds(), c.expected);
}

TEST(Line2DTest, ProjectOntoTheInfiniteLine)
{
    const Line2D axis(0, 0, 4, 0);
    // The ratio is the position along the line, 0 at the start and 1 at the end. It is not
    // clamped: x = 6 on a line of 4 gives 1.5.
    double ratio = 0;
    EXPECT_EQ(axis.Project({2, 5}, ratio), Point2D(2, 0));
    EXPECT_EQ(ratio, 0.5);
    EXPECT_EQ(axis.Project({6, 1}, ratio), Point2D(6, 0));
    EXPECT_EQ(ratio, 1.5);
    EXPECT_EQ(axis.Project({-2, 1}), Point2D(-2, 0));
    EXPECT_TRUE(IsNaN(Line2D(1, 1, 1, 1).Project({2, 2}, ratio)));
    // The ratio is written even when there is no direction to project onto, so no earlier value
    // remains.
    EXPECT_TRUE(std::isnan(ratio));
}

TEST(Line2DTest, SegmentIntersection)
{
    // The tolerance applies to the cross product of the two directions, not to a distance. In the
    // last row (2, 0) and (0.001, 2) give 4, which is below 10, so the lines count as parallel
    // although they cross.
    const struct {
        Line2D a;
        Line2D b;
        double tolerance;
        bool intersects;
    } cases[] = {
        {{0, 0, 2, 2}, {0, 2, 2, 0}, 0, true},
        {{0, 0, 1, 1}, {2, 0, 3, -1}, 0, false},
        {{0, 0, 2, 0}, {1, 0, 3, 0}, 0, false},  // collinear and overlapping
        {{0, 0, 2, 0}, {0, 1, 2, 1}, 0, false},  // parallel
        {{0, 0, 2, 0}, {2, 0, 2, 5}, 0, true},   // meeting at an end point
        {{0, 0, 2, 0}, {1, -1, 1, 1}, 0, true},
        {{0, 0, 2, 0}, {1, 0.5, 1, 1}, 0, false},
        {{0, 0, 2, 0}, {1, -1, 1.001, 1}, 10, false},  // |cross| within tolerance
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.IntersectsWith(c.b, c.tolerance), c.intersects);
        // Swapping the two segments must not change the answer.
        EXPECT_EQ(c.b.IntersectsWith(c.a, c.tolerance), c.intersects);
    }
}

TEST(Line2DTest, TryIntersectFindsTheCrossingWithinThisSegment)
{
    Point2D point;
    EXPECT_TRUE(Line2D(0, 0, 2, 2).TryIntersect({0, 2, 2, 0}, point));
    EXPECT_EQ(point, Point2D(1, 1));
    // The other line is unbounded: it is hit beyond its end.
    EXPECT_TRUE(Line2D(0, 0, 4, 4).TryIntersect({3, 0, 3, 1}, point));
    EXPECT_EQ(point, Point2D(3, 3));
    // The lines cross at (3, 3), beyond this segment's end at (1, 1). The point still holds (3, 3)
    // from the call before, so the next check proves that a failure overwrites it.
    EXPECT_FALSE(Line2D(0, 0, 1, 1).TryIntersect({3, 0, 3, 10}, point));
    EXPECT_TRUE(IsNaN(point));
    EXPECT_FALSE(Line2D(0, 0, 1, 1).TryIntersect({0, 1, 1, 2}, point)) << "parallel";
    EXPECT_TRUE(IsNaN(point));
    EXPECT_TRUE(Line2D(0, 0, 2, 0).TryIntersect({2, -1, 2, 1}, point)) << "the ends are inside";
    EXPECT_EQ(point, Point2D(2, 0));
    // A not-a-number coordinate counts as no intersection and does not throw.
    EXPECT_FALSE(Line2D(0, 0, NaN, 0).TryIntersect({1, -1, 1, 1}, point));
    EXPECT_TRUE(IsNaN(point));
}

TEST(Line2DTest, TurningAndSnapping)
{
    const Line2D line(1, 1, 3, 1);
    // The start is the pivot: (3, 1) lies 2 to the right of (1, 1) and ends up 2 above it.
    EXPECT_TRUE(Near(line.Rotate(Angle(Pi / 2)).Point2(), {1, 3}));
    EXPECT_EQ(line.Rotate(Angle(Pi / 2)).Point1(), Point2D(1, 1));
    // The line rises by about 5.7 degrees, and the nearest multiple of 45 is 0. Only the direction
    // changes; the length, the square root of 101, is kept.
    const Line2D snapped = Line2D(0, 0, 10, 1).SnapTo(Angle::FromDegrees(45));
    EXPECT_EQ(snapped.Point1(), Point2D(0, 0));
    EXPECT_NEAR(snapped.Point2().X(), std::sqrt(101.0), 1e-12);
    EXPECT_NEAR(snapped.Point2().Y(), 0, 1e-12);
    // About 38.7 degrees is nearer to 45 than to 0.
    const Line2D diagonal = Line2D(0, 0, 10, 8).SnapTo(Angle::FromDegrees(45));
    EXPECT_NEAR(diagonal.Angle().Degrees(), 45, 1e-9);
}

TEST(Line2DTest, MovingMappingAndFitting)
{
    const Line2D line(0, 0, 4, 2);
    EXPECT_EQ(line.Translate({1, 1}), Line2D(1, 1, 5, 3));
    EXPECT_EQ(line + Point2D(1, 1), Line2D(1, 1, 5, 3));
    EXPECT_EQ(line - Point2D(1, 1), Line2D(-1, -1, 3, 1));
    // The line runs backwards, but the rectangle still gets ordered corners.
    EXPECT_EQ(Line2D(4, 2, 0, 0).ToRectangle(), Rectangle2D(0, 0, 4, 2));
    EXPECT_EQ(line.Interpolate(Numerics::ProportionF(0.25f)), Point2D(1, 0.5));
    EXPECT_EQ(line.Transform(Matrix2D::CreateScale(2)), Line2D(0, 0, 8, 4));
    EXPECT_EQ(Line2D(-5, 5, 20, 5).FitIn(Rectangle2D(0, 0, 10, 10)), Line2D(0, 5, 10, 5));
    // A default-constructed rectangle is refused instead of collapsing the line.
    EXPECT_THROW(line.FitIn(Rectangle2D()), ArgumentException);
    // A quad turned by a quarter: clamped in its own frame, mapped back.
    const TextQuad2D upright({2, 0}, {2, 10}, {0, 10}, {0, 0});
    // The quad covers x from 0 to 2 and y from 0 to 10. Each end is clamped by itself, (1, -5) to
    // (1, 0) and (5, 5) to (2, 5), so the direction may change. Cutting along the line would find
    // nothing, as it passes outside the quad.
    const Line2D fitted = Line2D(1, -5, 5, 5).FitIn(upright);
    EXPECT_TRUE(Near(fitted.Point1(), {1, 0}, 1e-9));
    EXPECT_TRUE(Near(fitted.Point2(), {2, 5}, 1e-9));
    EXPECT_THROW(line.FitIn(TextQuad2D::CreateEmpty()), ArgumentException);
}

TEST(Line2DTest, EqualityHashAndText)
{
    // Equality respects direction, so a line equals its reverse only when both ends coincide.
    EXPECT_NE(Line2D(0, 0, 1, 1), Line2D(0, 0, 1, 1).Reverse());
    EXPECT_EQ(Line2D(1, 1, 1, 1), Line2D(1, 1, 1, 1).Reverse());
    // 0.0 and -0.0 compare equal, so their hashes must match too, although their bits differ.
    EXPECT_EQ(Line2D(0.0, 1, 2, 3), Line2D(-0.0, 1, 2, 3));
    EXPECT_EQ(Line2D(0.0, 1, 2, 3).GetHashCode(), Line2D(-0.0, 1, 2, 3).GetHashCode());
    // Unlike plain doubles, lines treat not-a-number as equal to itself, so such a line can be
    // found again by comparison.
    EXPECT_EQ(Line2D(NaN, 1, 2, 3), Line2D(NaN, 1, 2, 3));
    EXPECT_EQ(Line2D(1, 2, 3, 4).GetHashCode(),
              Numerics::CombineHash(Point2D(1, 2).GetHashCode(), Point2D(3, 4).GetHashCode()));
    // Must outlive the ToString call, so that the decimal point does not depend on the machine's
    // settings.
    const ScopedDefaultLocale english(English());
    EXPECT_EQ(Line2D(1.5, 2, 3, 4).ToString(), "(1.5, 2) => (3, 4)");
}

} // namespace

} // namespace line2_d_test
} // namespace Kestrova::Shared::Types::Geometry
