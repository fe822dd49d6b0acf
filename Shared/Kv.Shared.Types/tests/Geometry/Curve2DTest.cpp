/*
 * Checks a cubic Bezier curve: sampling, bounds, crossings with a line, cutting into pieces, hull
 * points and signed area. Crossings are ratios along the curve from 0 to 1 in rising order, and
 * they feed the slicing, which cuts the curve there. Most tests share one constant curve, Hump,
 * whose coordinates can be worked out by hand. Others use curves whose cubic term vanishes, curves
 * of huge extent, or input without any direction, where a general cubic solution would break down.
 */
#include "Kv.Shared.Types/Geometry/Curve2D.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <gtest/gtest.h>

#include <vector>

namespace curve2_d_test {

using namespace Kestrova::Shared::Types::Geometry;
using Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException;
using Kestrova::Shared::Types::Geometry::Enumerations::RotationDirection;

namespace {

// Expected roots are written to about four decimals, so a tighter limit would fail on their
// rounding.
constexpr double Near = 1e-4;

void ExpectPoint(Point2D actual, double x, double y, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.X(), x, tolerance);
    EXPECT_NEAR(actual.Y(), y, tolerance);
}

void ExpectRoots(const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], Near) << i;
}

// Written out, x = 3t + 3t^2 - 2t^3 and y = 9t - 12t^2 + 3t^3. At t = 0.5 this gives 4.5 - 3 +
// 0.375 = 1.875 for y; the other expected numbers for this curve follow in the same way.
const Curve2D Hump(Point2D(0, 0), Point2D(1, 3), Point2D(3, 2), Point2D(4, 0));

} // namespace

TEST(Curve2D, InterpolatesWithinTheUnitRange)
{
    ExpectPoint(Hump.Interpolate(0), 0, 0);
    ExpectPoint(Hump.Interpolate(1), 4, 0);
    ExpectPoint(Hump.Interpolate(0.5), 2, 1.875);
    EXPECT_THROW(Hump.Interpolate(1.0001), ArgumentOutOfRangeException);
    EXPECT_THROW(Hump.Interpolate(-0.1), ArgumentOutOfRangeException);
}

TEST(Curve2D, BoundsOfTheChordWhenTheControlsLieInside)
{
    // A Bezier curve stays within the hull of its four points, so when the controls lie in the box
    // of the ends, that box is already exact. A tolerance of zero is refused even here.
    const Curve2D straight(Point2D(0, 0), Point2D(1, 0), Point2D(2, 0), Point2D(3, 0));
    const Rectangle2D bounds = straight.ComputeBounds(Curve2D::DefaultTolerance);
    EXPECT_EQ(bounds.MinX(), 0);
    EXPECT_EQ(bounds.MaxX(), 3);
    EXPECT_EQ(bounds.MinY(), 0);
    EXPECT_EQ(bounds.MaxY(), 0);
    EXPECT_THROW(straight.ComputeBounds(0), ArgumentOutOfRangeException);
}

TEST(Curve2D, BoundsSampleACurveThatLeavesTheChord)
{
    const Rectangle2D bounds = Hump.ComputeBounds(0.001);
    // The slope 9 - 24t + 9t^2 is zero near t = 0.4514, where y is 1.89339. The control at y = 3
    // is never reached, so a box around the controls would be too tall.
    EXPECT_NEAR(bounds.MaxY(), 1.89339, 1e-4);  // the true top of the hump
    EXPECT_EQ(bounds.MinY(), 0);
    EXPECT_EQ(bounds.MinX(), 0);
    EXPECT_EQ(bounds.MaxX(), 4);
}

TEST(Curve2D, BoundsOfAHugeCurveEndInBoundedTime)
{
    // A number of samples that grew with size over tolerance would practically never finish. The
    // top of this curve is 0.75 * 1e300, so the result may be coarse but must come close.
    const Curve2D huge(Point2D(0, 0), Point2D(0, 1e300), Point2D(1e300, 1e300), Point2D(1e300, 0));
    const Rectangle2D bounds = huge.ComputeBounds(Curve2D::DefaultTolerance);
    EXPECT_GT(bounds.MaxY(), 7e299);
}

TEST(Curve2D, CrossingsWithLines)
{
    const struct {
        Point2D start;
        Point2D end;
        std::vector<double> roots;
    } cases[] = {
        {Point2D(0, 1), Point2D(4, 1), {0.1344, 0.8124}},
        {Point2D(4, 1), Point2D(0, 1), {0.1344, 0.8124}},
        {Point2D(0, -1), Point2D(4, 3), {0.641}},
        {Point2D(4, 3), Point2D(0, -1), {0.641}},
        {Point2D(0, 5), Point2D(4, 5), {}},
    };
    // A line given from right to left must yield the same ratios in the same order, because they
    // are measured along the curve and not along the line.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.roots.size());
        std::vector<double> roots = Hump.Intersect(c.start, c.end, true);
        ASSERT_EQ(roots.size(), c.roots.size());
        for (size_t i = 0; i < roots.size(); ++i)
            EXPECT_NEAR(roots[i], c.roots[i], 1e-3);
    }
}

TEST(Curve2D, ThreeCrossingsOfTheAxis)
{
    // Here y = 3t(1 - t)(1 - 2t), which is zero at 0, 0.5 and 1. Crossings exactly at the curve's
    // ends count too.
    const Curve2D wave(Point2D(0, 0), Point2D(1, 1), Point2D(2, -1), Point2D(3, 0));
    std::vector<double> roots = wave.Intersect(Point2D(0, 0), Point2D(3, 0), true);
    ExpectRoots(roots, {0, 0.5, 1});
}

// A cubic coefficient of zero: the curve is quadratic or straight in y, and
// still crosses the line where it plainly does.
TEST(Curve2D, CrossingsOfQuadraticAndStraightCurves)
{
    // With y = 9t(1 - t), the crossing at 1 solves t^2 - t + 1/9 = 0, giving 0.1273 and 0.8727.
    // Dividing by the zero cubic coefficient would lose both.
    const Curve2D arch(Point2D(0, 0), Point2D(0, 3), Point2D(3, 3), Point2D(3, 0));
    ExpectRoots(arch.Intersect(Point2D(0, 1), Point2D(3, 1), true), {0.1273, 0.8727});

    const Curve2D rising(Point2D(0, 0), Point2D(1, 1), Point2D(2, 2), Point2D(3, 3));
    ExpectRoots(rising.Intersect(Point2D(0, 1.5), Point2D(3, 1.5), true), {0.5});

    const Curve2D flat(Point2D(0, 2), Point2D(1, 2), Point2D(2, 2), Point2D(3, 2));
    EXPECT_TRUE(flat.Intersect(Point2D(0, 1), Point2D(3, 1), true).empty());
    EXPECT_TRUE(flat.Intersect(Point2D(0, 2), Point2D(3, 2), true).empty());  // lies on it: no single crossing

    // The arguments are the four control values along one axis, not coefficients of powers of t.
    // The first call is the arch above less the line's height: 0 - 1, 3 - 1, 3 - 1, 0 - 1. The
    // second is -1 + 3t, zero at 1/3.
    ExpectRoots(Curve2D::FindCubicPolynomialRoots(-1, 2, 2, -1), {0.1273, 0.8727});
    ExpectRoots(Curve2D::FindCubicPolynomialRoots(-1, 0, 1, 2), {1.0 / 3});
}

// The line is turned onto the axis exactly: a long line within a thousandth
// of a degree of level is not read as the level line through its start.
TEST(Curve2D, CrossingsOfANearlyLevelLongLineAreWhereTheLineIs)
{
    // The curve climbs as y = -1 + 11t at x = 5e5, where the line has reached 2.5, so t = 3.5 /
    // 11. Read as level at y = 0, the line would wrongly give 1 / 11.
    const Curve2D upright(Point2D(5e5, -1), Point2D(5e5, 8.0 / 3), Point2D(5e5, 19.0 / 3), Point2D(5e5, 10));
    ExpectRoots(upright.Intersect(Point2D(0, 0), Point2D(1e6, 5), true), {3.5 / 11});
    ExpectRoots(upright.Intersect(Point2D(1e6, 5), Point2D(0, 0), false), {3.5 / 11});
}

TEST(Curve2D, DegenerateInputGivesNoCrossings)
{
    // The dot lies on the line, yet a curve that does not move cannot cross it at one particular
    // ratio. Likewise, a line whose ends coincide has no direction.
    const Curve2D dot(Point2D(1, 1), Point2D(1, 1), Point2D(1, 1), Point2D(1, 1));
    EXPECT_TRUE(dot.Intersect(Point2D(0, 0), Point2D(2, 2), true).empty());
    EXPECT_TRUE(Hump.Intersect(Point2D(1, 1), Point2D(1, 1), true).empty());
}

TEST(Curve2D, AFiniteLineKeepsOnlyCrossingsBetweenItsEnds)
{
    // The two crossings at y = 1 have x of about 0.45 and 3.34. A line from 0 to 2 keeps the
    // first, one from 2 to 4 the second, and one from 1 to 2 neither.
    ExpectRoots(Hump.Intersect(Point2D(0, 1), Point2D(2, 1), false), {0.1344});
    ExpectRoots(Hump.Intersect(Point2D(2, 1), Point2D(4, 1), false), {0.8124});
    ExpectRoots(Hump.Intersect(Point2D(0, 1), Point2D(4, 1), false), {0.1344, 0.8124});
    EXPECT_TRUE(Hump.Intersect(Point2D(1, 1), Point2D(2, 1), false).empty());
}

TEST(Curve2D, SplitsAtOneRatio)
{
    // A ratio very close to an end would leave a piece of almost no length, so the answer is
    // empty. That differs from a ratio outside 0 to 1, which throws.
    EXPECT_FALSE(Curve2D::Split(Hump, 0.000001).has_value());
    EXPECT_FALSE(Curve2D::Split(Hump, 0.999999).has_value());
    EXPECT_THROW(Curve2D::Split(Hump, -0.1), ArgumentOutOfRangeException);
    EXPECT_THROW(Curve2D::Split(Hump, 1.1), ArgumentOutOfRangeException);

    const auto parts = Curve2D::Split(Hump, 0.5);
    ASSERT_TRUE(parts.has_value());
    ExpectPoint(parts->first.Start(), 0, 0);
    ExpectPoint(parts->first.End(), 2, 1.875);
    ExpectPoint(parts->second.Start(), 2, 1.875);
    ExpectPoint(parts->second.End(), 4, 0);
    // Each half has its own ratio from 0 to 1, so the middle of the first half is ratio 0.25 of
    // the whole.
    ExpectPoint(parts->first.Interpolate(0.5), Hump.Interpolate(0.25).X(), Hump.Interpolate(0.25).Y());
}

TEST(Curve2D, SplitsAtSeveralRatiosInOrder)
{
    std::vector<double> ratios{0.75, 0.25};
    const std::vector<Curve2D> pieces = Hump.Split(ratios);
    // The caller's vector is sorted in place, so its former order is lost after the call.
    EXPECT_EQ(ratios, (std::vector<double>{0.25, 0.75}));
    ASSERT_EQ(pieces.size(), 3u);
    ExpectPoint(pieces[0].End(), Hump.Interpolate(0.25).X(), Hump.Interpolate(0.25).Y());
    ExpectPoint(pieces[1].Start(), Hump.Interpolate(0.25).X(), Hump.Interpolate(0.25).Y());
    ExpectPoint(pieces[1].End(), Hump.Interpolate(0.75).X(), Hump.Interpolate(0.75).Y());
    ExpectPoint(pieces[2].End(), 4, 0);
    // The middle piece covers 0.25 to 0.75, so its own middle is ratio 0.5 of the whole. Cutting
    // it from the remainder after 0.25 needs the ratio (0.75 - 0.25) / (1 - 0.25) = 2/3, not 0.75.
    ExpectPoint(pieces[1].Interpolate(0.5), Hump.Interpolate(0.5).X(), Hump.Interpolate(0.5).Y());

    // Cuts at the very ends separate nothing, so the curve stays in one piece.
    std::vector<double> none{0, 1};
    EXPECT_EQ(Hump.Split(none).size(), 1u);
}

TEST(Curve2D, SlicesAtTheCrossings)
{
    const std::vector<Curve2D> pieces = Hump.Slice(Point2D(0, 1), Point2D(4, 1), true);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_NEAR(pieces[0].End().Y(), 1, 1e-9);
    EXPECT_NEAR(pieces[1].End().Y(), 1, 1e-9);
}

TEST(Curve2D, HullHoldsTheDeCasteljauPoints)
{
    // Slots 0 to 3 belong to the curve's own points. Slots 4 to 6 hold the midpoints between
    // those, 7 and 8 the midpoints of these, and 9 the point on the curve itself. For example,
    // slot 4 lies halfway between (0, 0) and (1, 3).
    const auto hull = Hump.Hull(0.5);
    ExpectPoint(hull[0], 0, 0);
    ExpectPoint(hull[3], 4, 0);
    ExpectPoint(hull[4], 0.5, 1.5);
    ExpectPoint(hull[5], 2, 2.5);
    ExpectPoint(hull[6], 3.5, 1);
    ExpectPoint(hull[7], 1.25, 2);
    ExpectPoint(hull[8], 2.75, 1.75);
    ExpectPoint(hull[9], 2, 1.875);
}

TEST(Curve2D, AreaGivesTheDirection)
{
    // The hump encloses 5.25 with the x axis, and the sign tells the way round: negative is
    // counterclockwise. Running the same curve backwards flips the sign and keeps the size.
    EXPECT_DOUBLE_EQ(Hump.Area(), -5.25);
    EXPECT_EQ(Hump.Direction(), RotationDirection::CounterClockwise);
    const Curve2D reversed(Hump.End(), Hump.Control2(), Hump.Control1(), Hump.Start());
    EXPECT_DOUBLE_EQ(reversed.Area(), 5.25);
    EXPECT_EQ(reversed.Direction(), RotationDirection::Clockwise);
    EXPECT_DOUBLE_EQ(Curve2D::Map(5, 0, 10, 100, 200), 150);
}

TEST(Curve2D, EqualityAndHash)
{
    const Curve2D copy = Hump;
    EXPECT_TRUE(copy == Hump);
    EXPECT_EQ(copy.GetHashCode(), Hump.GetHashCode());
    EXPECT_FALSE(Curve2D(Point2D(0, 0), Point2D(1, 3), Point2D(3, 2), Point2D(4, 1)) == Hump);
}

} // namespace curve2_d_test
