/*
 * Covers the axis-aligned rectangle from its many constructors through set operations, scaling,
 * dragging and division into cells. The type stores minimum and maximum coordinates and sorts them
 * on construction, so operations that turn a rectangle inside out still yield ordered edges. The
 * base frame has y pointing up, with the top at the maximum y; the members with Screen in their
 * name swap top and bottom. Emptiness means lying at the origin without size, and the union tests
 * build on that special value. Tolerances are passed explicitly to the containment and
 * intersection tests.
 */
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include "GeometryTesting.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"
#include "Kv.Shared.Types/Geometry/TextQuad2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <vector>

namespace Kestrova::Shared::Types::Geometry {
namespace rectangle2_d_test {

namespace {

using Diagnostics::ArgumentException;
using Diagnostics::ArgumentOutOfRangeException;
using Enumerations::Corner;
using Enumerations::RelativePoint;
using Enumerations::RotationDirection;
using Numerics::UDouble;
using namespace Testing;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

using R = Rectangle2D;

TEST(Rectangle2DTest, ConstructionNormalises)
{
    // The x values are given in falling order and must come out sorted, while the y values are
    // already in order.
    const R r(10, 5, 0, 20);
    EXPECT_EQ(r.MinX(), 0);
    EXPECT_EQ(r.MinY(), 5);
    EXPECT_EQ(r.MaxX(), 10);
    EXPECT_EQ(r.MaxY(), 20);
    EXPECT_EQ(R(Point2D(3, 1), Point2D(1, 3)), R(1, 1, 3, 3));
    EXPECT_EQ(R(Line2D(3, 1, 1, 3)), R(1, 1, 3, 3));
    // A single point with two numbers is a centre with full width and height: 5 plus or minus 2,
    // and 5 plus or minus 1.
    EXPECT_EQ(R(Point2D(5, 5), 4, 2), R(3, 4, 7, 6));
    // From takes the minimum corner and a size, not a second corner, so (1,2) with 3 by 4 ends at
    // (4,6).
    EXPECT_EQ(R::From(1, 2, UDouble(3), UDouble(4)), R(1, 2, 4, 6));
    EXPECT_EQ(R::From({1, 2}, UDouble(3), UDouble(4)), R(1, 2, 4, 6));
    EXPECT_EQ(R::FromCenter(5, 5, 4, 2), R(3, 4, 7, 6));
    EXPECT_EQ(R::FromCenter({5, 5}, 4, 2), R(3, 4, 7, 6));
    // Ellipses are given by radii, so the box is twice as wide and high as the numbers passed.
    EXPECT_EQ(R::FromEllipse(5, 5, 2, 1), R(3, 4, 7, 6));
    EXPECT_EQ(R::FromEllipse(5, 5, 2), R(3, 3, 7, 7));
    EXPECT_EQ(R::FromEllipse({5, 5}, 2, 1), R(3, 4, 7, 6));
    EXPECT_EQ(R::FromEllipse({5, 5}, 2), R(3, 3, 7, 7));
    EXPECT_EQ(R::FromSquare(1, 2, UDouble(3)), R(1, 2, 4, 5));
    EXPECT_EQ(R::FromSquare({1, 2}, UDouble(3)), R(1, 2, 4, 5));
    // Min and max of not-a-number give not-a-number.
    EXPECT_TRUE(std::isnan(R(NaN, 0, 1, 1).MinX()));
    EXPECT_TRUE(std::isnan(R(NaN, 0, 1, 1).MaxX()));
}

TEST(Rectangle2DTest, FromPointsIsTheBoundingBox)
{
    // The position of the bad point matters: it stands after a valid first point, which has
    // already started the bounds.
    const std::vector<Point2D> points = {{2, 3}, {-1, 5}, {4, -2}, {NaN, NaN}, {0, 0}};
    EXPECT_EQ(R::From(points), R(-1, -2, 4, 5)) << "not-a-number after the first point is ignored";
    EXPECT_EQ(R::From(std::vector<Point2D>{}), R());
    // One point gives a rectangle of zero size at that point, which differs from the result for an
    // empty list.
    EXPECT_EQ(R::From({{7, 8}}), R(7, 8, 7, 8));
}

TEST(Rectangle2DTest, EmptinessValidityAndSizes)
{
    EXPECT_TRUE(R::Empty().IsEmpty());
    EXPECT_TRUE(R().IsEmpty());
    // Minus zero counts as zero here, so a rectangle computed as -0.0 is still empty.
    EXPECT_TRUE(R(-0.0, -0.0, 0, 0).IsEmpty());
    // Zero size alone does not make a rectangle empty. (5,5,5,5) has a position and takes part in
    // unions; HasDimensions is the test for size.
    EXPECT_FALSE(R(5, 5, 5, 5).IsEmpty());
    EXPECT_FALSE(R(5, 5, 5, 5).HasDimensions());
    EXPECT_FALSE(R(0, 0, 0, 5).IsEmpty());
    EXPECT_TRUE(R(0, 0, Infinity, 5).IsEmpty()) << "invalid at the origin";

    // One infinite edge makes the whole rectangle invalid, so the height reads 0 although it is
    // finite.
    const R infinite(0, 0, Infinity, 1);
    EXPECT_FALSE(infinite.IsValid());
    EXPECT_EQ(static_cast<double>(infinite.Width()), 0);
    EXPECT_EQ(static_cast<double>(infinite.Height()), 0);
    EXPECT_EQ(infinite.Center(), Point2D(0, 0));

    const R r(1, 2, 4, 8);
    EXPECT_EQ(static_cast<double>(r.Width()), 3);
    EXPECT_EQ(static_cast<double>(r.Height()), 6);
    EXPECT_EQ(static_cast<double>(r.Area()), 18);
    EXPECT_EQ(static_cast<double>(r.ShortestSide()), 3);
    EXPECT_EQ(static_cast<double>(r.LongestSide()), 6);
    EXPECT_TRUE(r.HasDimensions());
    // Only width and height are compared, and each with its own counterpart: 3 by 6 does not match
    // 6 by 3.
    EXPECT_TRUE(r.AreDimensionsEqualTo(R(10, 10, 13, 16)));
    EXPECT_FALSE(r.AreDimensionsEqualTo(R(10, 10, 16, 13)));
}

TEST(Rectangle2DTest, NamedPointsInBothFrames)
{
    // Width and height differ so that swapped axes show. With y up, TopLeft is (0,2), while
    // ScreenTopLeft is (0,0).
    const R r(0, 0, 4, 2);
    // Relative points are measured from the minimum corner, so a rectangle at (10,10) gives (4,2)
    // for its top right and not (14,12).
    const struct {
        Point2D actual;
        Point2D expected;
    } cases[] = {
        {r.TopLeft(), {0, 2}},          {r.TopCenter(), {2, 2}},         {r.TopRight(), {4, 2}},
        {r.CenterLeft(), {0, 1}},       {r.Center(), {2, 1}},            {r.CenterRight(), {4, 1}},
        {r.BottomLeft(), {0, 0}},       {r.BottomCenter(), {2, 0}},      {r.BottomRight(), {4, 0}},
        {r.ScreenTopLeft(), {0, 0}},    {r.ScreenTopRight(), {4, 0}},    {r.ScreenBottomLeft(), {0, 2}},
        {r.ScreenBottomRight(), {4, 2}}, {r.ScreenTopCenter(), {2, 0}},  {r.ScreenBottomCenter(), {2, 2}},
        {r.ScreenCenter(), {2, 1}},     {r.ScreenCenterLeft(), {0, 1}},  {r.ScreenCenterRight(), {4, 1}},
        {R(10, 10, 14, 12).RelativeTopRight(), {4, 2}},
        {R(10, 10, 14, 12).RelativeCenter(), {2, 1}},
        {R(10, 10, 14, 12).ScreenRelativeTopLeft(), {0, 0}},
        {R(10, 10, 14, 12).ScreenRelativeBottomRight(), {4, 2}},
        {R(10, 10, 14, 12).ScreenRelativeBottomCenter(), {2, 2}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected);
    // Sides run counter-clockwise; the screen frame swaps top and bottom.
    EXPECT_EQ(r.LeftSide(), Line2D(0, 2, 0, 0));
    EXPECT_EQ(r.BottomSide(), Line2D(0, 0, 4, 0));
    EXPECT_EQ(r.RightSide(), Line2D(4, 0, 4, 2));
    EXPECT_EQ(r.TopSide(), Line2D(4, 2, 0, 2));
    // Line equality includes the order of the ends, so the screen sides reuse the same directed
    // lines under swapped names.
    EXPECT_EQ(r.ScreenTopSide(), r.BottomSide());
    EXPECT_EQ(r.ScreenBottomSide(), r.TopSide());
    EXPECT_EQ(r.ScreenDiagonal(), Line2D(0, 0, 4, 2));
}

TEST(Rectangle2DTest, CornerAndPointLookup)
{
    const R r(0, 0, 4, 2);
    EXPECT_EQ(r.GetCorner(Corner::TopRight), Point2D(4, 2));
    EXPECT_EQ(r.GetCorner(Corner::TopLeft), Point2D(0, 2));
    EXPECT_EQ(r.GetCorner(Corner::BottomLeft), Point2D(0, 0));
    EXPECT_EQ(r.GetCorner(Corner::BottomRight), Point2D(4, 0));
    // The minimum corner (1,1) is subtracted from the corner (5,3).
    EXPECT_EQ(R(1, 1, 5, 3).GetRelativeCorner(Corner::TopRight), Point2D(4, 2));
    EXPECT_EQ(R(1, 1, 5, 3).GetRelativeCorner(Corner::BottomRight), Point2D(4, 0));
    EXPECT_EQ(r.GetPoint(RelativePoint::TopCenter), Point2D(2, 2));
    EXPECT_EQ(r.GetPoint(RelativePoint::BottomRight), Point2D(4, 0));

    // Each entry holds a call with an undefined enum value, the parameter name to expect and the
    // number passed. Corner value 0 is invalid too, so a zero-initialised corner is refused and
    // not read as some real corner.
    const struct {
        std::function<void()> call;
        const char* name;
        int value;
    } failures[] = {
        {[&] { r.GetCorner(static_cast<Corner>(0)); }, "corner", 0},
        {[&] { r.GetCorner(static_cast<Corner>(5)); }, "corner", 5},
        {[&] { r.GetRelativeCorner(static_cast<Corner>(0)); }, "corner", 0},
        {[&] { R::FromCorner(static_cast<Corner>(9), {}, UDouble(1), UDouble(1)); }, "corner", 9},
        {[&] { r.WithCorner({}, static_cast<Corner>(0)); }, "corner", 0},
        {[&] { r.Resize(1, 1, static_cast<Corner>(0), false, false, false); }, "corner", 0},
        {[&] { r.GetPoint(static_cast<RelativePoint>(9)); }, "location", 9},
        {[&] { r.Scale(2, static_cast<RelativePoint>(9)); }, "location", 9},
        {[&] { r.AlignWith(r, static_cast<RelativePoint>(9)); }, "relative", 9},
    };
    for (const auto& f : failures) {
        try {
            // The failure line after the call runs only when nothing was thrown. It is non-fatal,
            // so the remaining entries are still tried.
            f.call();
            ADD_FAILURE() << f.name;
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), f.name);
            // The exception carries the refused value as well, which must be the number that was
            // cast to the enum.
            EXPECT_EQ(e.ActualValue().toInt(), f.value);
        }
    }
}

TEST(Rectangle2DTest, EnumeratePointsStartsBottomLeft)
{
    const R r(0, 0, 2, 1);
    // From the bottom left, clockwise goes up first and counter-clockwise goes right first, as
    // seen with y pointing up.
    const std::array<Point2D, 4> clockwise = {{{0, 0}, {0, 1}, {2, 1}, {2, 0}}};
    const std::array<Point2D, 4> counter = {{{0, 0}, {2, 0}, {2, 1}, {0, 1}}};
    EXPECT_EQ(r.EnumeratePoints(RotationDirection::Clockwise), clockwise);
    EXPECT_EQ(r.EnumeratePoints(RotationDirection::CounterClockwise), counter);
}

TEST(Rectangle2DTest, ContainmentAndIntersectionTests)
{
    // Edges belong to the rectangle, and the tolerance moves them outward: 10.5 is inside with 0.5
    // and outside with 0. Not-a-number is outside whatever the tolerance.
    const R r(0, 0, 10, 10);
    EXPECT_TRUE(r.Contains(10, 10, 0));
    EXPECT_FALSE(r.Contains(10.5, 5, 0));
    EXPECT_TRUE(r.Contains(10.5, 5, 0.5));
    EXPECT_FALSE(r.Contains(NaN, 5, 100));
    EXPECT_TRUE(r.Contains(Point2D(-0.1, 0), 0.1));
    EXPECT_TRUE(r.Contains(R(2, 2, 10, 10), 0));
    EXPECT_FALSE(r.Contains(R(2, 2, 11, 10), 0));
    // The tolerance also applies to the edges of a contained rectangle: 11 is within 10 + 1.
    EXPECT_TRUE(r.Contains(R(2, 2, 11, 10), 1));
    EXPECT_TRUE(r.Contains(Line2D(1, 1, 9, 9), 0));
    EXPECT_FALSE(r.Contains(Line2D(1, 1, 19, 9), 0));

    EXPECT_TRUE(R(0, 0, 1, 1).IntersectsWith(R(1, 0, 2, 1), 0)) << "touching counts";
    EXPECT_FALSE(R(0, 0, 1, 1).IntersectsWith(R(1.5, 0, 2, 1), 0));
    // The gap between x = 1 and x = 1.5 equals the tolerance, and that is enough.
    EXPECT_TRUE(R(0, 0, 1, 1).IntersectsWith(R(1.5, 0, 2, 1), 0.5));
    EXPECT_TRUE(r.IntersectsWith(Line2D(-5, 5, 15, 5), 0)) << "crosses without an end inside";
    EXPECT_TRUE(r.IntersectsWith(Line2D(5, 5, 50, 50), 0));
    // The line spans the full width but runs at y = 12, above the top edge at 10, so comparing x
    // ranges alone would be wrong.
    EXPECT_FALSE(r.IntersectsWith(Line2D(-5, 12, 15, 12), 0));
    EXPECT_FALSE(r.IntersectsWith(Line2D(-5, 0, -1, 10), 0));

    // Wrapping horizontally means that the other rectangle's x range lies within this one and the
    // y ranges overlap; it may stick out at the top. Starting at y = 11 loses the overlap, and
    // starting at x = -2 leaves the range. WrapsVertically is the same with the axes exchanged.
    EXPECT_TRUE(r.WrapsHorizontally(R(2, 8, 8, 20), 0));
    EXPECT_FALSE(r.WrapsHorizontally(R(2, 11, 8, 20), 0));
    EXPECT_FALSE(r.WrapsHorizontally(R(-2, 8, 8, 20), 0));
    EXPECT_TRUE(r.WrapsVertically(R(8, 2, 20, 8), 0));
    EXPECT_FALSE(r.WrapsVertically(R(8, -2, 20, 8), 0));
}

TEST(Rectangle2DTest, EqualityAndHash)
{
    EXPECT_EQ(R(0.0, 1, 2, 3), R(-0.0, 1, 2, 3));
    EXPECT_EQ(R(0.0, 1, 2, 3).GetHashCode(), R(-0.0, 1, 2, 3).GetHashCode());
    EXPECT_EQ(R(NaN, 1, 2, 3), R(NaN, 1, 2, 3));
    EXPECT_NE(R(0, 1, 2, 3), R(0, 1, 2, 4));
    // 0.1 and 0.9 have no exact binary form, so a little slack keeps the check from depending on
    // rounding.
    EXPECT_TRUE(R(0, 1, 2, 3).Equals(R(0.1, 0.9, 2, 3), 0.1 + 1e-12));
    // As with points, the comparison with a tolerance never matches not-a-number, while operator==
    // does.
    EXPECT_FALSE(R(NaN, 1, 2, 3).Equals(R(NaN, 1, 2, 3), 1));
    using Numerics::CombineHash;
    using Numerics::HashOf;
    // The hash pairs the two minimum coordinates, then the two maximum ones, then both halves. The
    // value is fixed exactly, so another order of combining breaks this test even if equal
    // rectangles still hash alike.
    const std::int32_t expected =
        CombineHash(CombineHash(HashOf(1.0), HashOf(2.0)), CombineHash(HashOf(3.0), HashOf(4.0)));
    EXPECT_EQ(R(1, 2, 3, 4).GetHashCode(), expected);
}

TEST(Rectangle2DTest, UnionTreatsEmptyAsNoBounds)
{
    // An empty operand adds nothing, so the origin is not pulled into the result: empty with
    // (1,1,2,2) stays (1,1,2,2). (5,5,5,5) has no size but is not empty, and it does stretch the
    // union to (1,1,5,5).
    const struct {
        R a;
        R b;
        R expected;
    } cases[] = {
        {R::Empty(), R(1, 1, 2, 2), R(1, 1, 2, 2)},
        {R(1, 1, 2, 2), R::Empty(), R(1, 1, 2, 2)},
        {R(0, 0, 0, 0), R(-1, -1, 1, 1), R(-1, -1, 1, 1)},
        {R(0, 0, 1, 1), R(3, -2, 4, 0.5), R(0, -2, 4, 1)},
        {R(5, 5, 5, 5), R(1, 1, 2, 2), R(1, 1, 5, 5)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.Union(c.b), c.expected);
        EXPECT_EQ(c.a + c.b, c.expected);
    }
    // No rectangles at all give the empty rectangle, the same value that leaves a union unchanged.
    EXPECT_EQ(R::FromUnion({}), R::Empty());
    const std::vector<R> rectangles = {R(0, 0, 1, 1), R(2, 2, 3, 3), R(-1, 0, 0, 0.5)};
    EXPECT_EQ(R::FromUnion(rectangles), R(-1, 0, 3, 3));
}

TEST(Rectangle2DTest, UnionWithPointsAndQuads)
{
    EXPECT_EQ(R::Empty().Union(Point2D(3, 4)), R(3, 4, 3, 4)) << "an empty start takes the point";
    // Points can be gathered one by one from an empty start: the first sets both corners and the
    // second stretches them to (1,4,3,6).
    EXPECT_EQ(R::Empty().Union(Point2D(3, 4)).Union(Point2D(1, 6)), R(1, 4, 3, 6));
    EXPECT_EQ(R(0, 0, 1, 1).Union(Point2D(3, -4)), R(0, -4, 3, 1));
    const TextQuad2D quad({5, 5}, {6, 5}, {6, 7}, {5, 7});
    // For a quad too, an empty start yields the quad's own bounds without including the origin.
    EXPECT_EQ(R::Empty().Union(quad), R(5, 5, 6, 7));
    EXPECT_EQ(R(0, 0, 1, 1).Union(quad), R(0, 0, 6, 7));
    EXPECT_EQ(R(0, 0, 1, 1) + quad, R(0, 0, 6, 7));
    // A not-a-number corner spoils its axis only.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const R spoilt = R(0, 0, 1, 1).Union(TextQuad2D({5, 5}, {nan, 5}, {6, 7}, {5, 7}));
    EXPECT_TRUE(std::isnan(spoilt.MinX()) && std::isnan(spoilt.MaxX()));
    EXPECT_EQ(spoilt.MinY(), 0);
    EXPECT_EQ(spoilt.MaxY(), 7);
}

TEST(Rectangle2DTest, IntersectNeedsAnOverlappingArea)
{
    // A shared edge has no area, so the result is empty, although IntersectsWith counts the same
    // two rectangles as touching.
    EXPECT_EQ(R(0, 0, 1, 1).Intersect(R(1, 0, 2, 1)), R::Empty());
    EXPECT_EQ(R(0, 0, 2, 2).Intersect(R(1, 1, 3, 3)), R(1, 1, 2, 2));
    EXPECT_EQ(R(0, 0, 2, 2).Intersect(R(5, 5, 6, 6)), R::Empty());
    // Neither rectangle contains the other: x comes from the narrow one and y from the low one.
    EXPECT_EQ(R(0, 0, 2, 2).Intersect(R(0.5, -1, 1, 3)), R(0.5, 0, 1, 2));
}

TEST(Rectangle2DTest, MovingScalingAndPadding)
{
    // This rectangle is 2 wide and 1 high with its centre at (2,1.5), away from the origin, so
    // that scaling also shows as movement.
    const R r(1, 1, 3, 2);
    EXPECT_EQ(r.Translate(1, -1), R(2, 0, 4, 1));
    EXPECT_EQ(r + Point2D(1, -1), R(2, 0, 4, 1));
    EXPECT_EQ(r - Point2D(1, -1), R(0, 2, 2, 3));
    EXPECT_EQ(r.MoveCenter({0, 0}), R(-1, -0.5, 1, 0.5));
    // The named corner lands on the given point and the size stays, so the rest lies left of and
    // below (0,0).
    EXPECT_EQ(r.MoveCorner(Corner::TopRight, {0, 0}), R(-2, -1, 0, 0));
    // A negative factor mirrors x = 1 to 3 into -1 to -3, and the edges are sorted again.
    EXPECT_EQ(r.Scale(-1, 1), R(-3, 1, -1, 2));
    // Without an anchor, scaling is about the origin, so the position doubles along with the size.
    EXPECT_EQ(r.Scale(2), R(2, 2, 6, 4));
    EXPECT_EQ(r.Scale(1, -2), R(1, -4, 3, -2));
    EXPECT_EQ(r.Scale(2, r.BottomLeft()), R(1, 1, 5, 3));
    // The centre (2,1.5) stays put while the half sizes grow from 1 to 2 and from 0.5 to 1.5.
    EXPECT_EQ(r.Scale(2, 3, r.Center()), R(0, 0, 4, 3));
    // The top right corner (3,2) is fixed, so the new width of 4 reaches left to -1 and the new
    // height of 2 reaches down to 0.
    EXPECT_EQ(r.Scale(2, RelativePoint::TopRight), R(-1, 0, 3, 2));
    EXPECT_THROW(r.Scale(NaN, 1), ArgumentOutOfRangeException);

    const R square(0, 0, 10, 10);
    // Inflate takes the total growth and gives each side half of it, while Pad adds the full
    // amount to each side. The same 2 leads to a width of 12 here and 14 with Pad.
    EXPECT_EQ(square.Inflate(2), R(-1, -1, 11, 11));
    EXPECT_EQ(square.Inflate(2, 4), R(-1, -2, 11, 12));
    EXPECT_EQ(square.Pad(2), R(-2, -2, 12, 12));
    EXPECT_EQ(square.Pad(2, 4), R(-2, -4, 12, 14));
    // With four amounts Inflate applies each in full to its own side, so the 1 moves the edge by 1
    // and not by half.
    EXPECT_EQ(square.Inflate(0, 1, 0, 0), R(0, -1, 10, 10)) << "Inflate's top is MinY";
    EXPECT_EQ(square.Pad(0, 1, 0, 0), R(0, 0, 10, 11)) << "Pad's top is MaxY";
    // Each side moves inward by 15: the minimum becomes 15, the maximum -5, and sorting gives -5
    // to 15.
    EXPECT_EQ(square.Inflate(-30), R(-5, -5, 15, 15)) << "inverted, then normalised";
}

TEST(Rectangle2DTest, FittingAndReplacingExtents)
{
    const R r(1, 1, 3, 2);
    double scale = 0;
    // The factor is 4 / 2 = 2 and applies about the origin, so the corner moves from (1,1) to
    // (2,2). The factor comes back through the reference argument.
    EXPECT_EQ(r.FitToWidth(4, scale), R(2, 2, 6, 4));
    EXPECT_EQ(scale, 2);
    EXPECT_EQ(r.FitToHeight(3, scale), R(3, 3, 9, 6));
    EXPECT_EQ(scale, 3);
    // The smaller of 4 / 2 and 3 / 1 is used, so both sides fit and the proportions stay.
    EXPECT_EQ(r.FitInside(4, 3, scale), R(2, 2, 6, 4));
    EXPECT_EQ(scale, 2);
    EXPECT_EQ(r.FitInside(4, 3), R(2, 2, 6, 4));
    // With a target rectangle the result is also centred: the factor 5 gives 10 by 5, which leaves
    // 2.5 above and below.
    EXPECT_EQ(r.FitInside(R(0, 0, 10, 10)), R(0, 2.5, 10, 7.5));

    // Changing a size keeps the minimum corner and moves the maximum one.
    EXPECT_EQ(r.WithWidth(UDouble(5)), R(1, 1, 6, 2));
    EXPECT_EQ(r.WithHeight(UDouble(5)), R(1, 1, 3, 6));
    EXPECT_EQ(r.WithDimensions(UDouble(1), UDouble(1)), R(1, 1, 2, 2));
    // A new minimum of 5 passes the old maximum of 3, so the two swap roles. WithMaxY(0) below
    // does the same on the other axis.
    EXPECT_EQ(r.WithMinX(5), R(3, 1, 5, 2));
    EXPECT_EQ(r.WithMaxY(0), R(1, 0, 3, 1));
    EXPECT_EQ(r.WithMinY(-1), R(1, -1, 3, 2));
    EXPECT_EQ(r.WithMaxX(2), R(1, 1, 2, 2));
    // Replacing a corner keeps the opposite one, so the size changes, unlike with MoveCorner.
    EXPECT_EQ(r.WithTopRight({5, 5}), R(1, 1, 5, 5));
    EXPECT_EQ(r.WithTopLeft({0, 5}), R(0, 1, 3, 5));
    EXPECT_EQ(r.WithBottomLeft({0, 0}), R(0, 0, 3, 2));
    EXPECT_EQ(r.WithBottomRight({5, 0}), R(1, 0, 5, 2));
    EXPECT_EQ(r.WithCorner({5, 5}, Corner::TopRight), R(1, 1, 5, 5));
    EXPECT_EQ(r.WithCorner({0, 5}, Corner::TopLeft), R(0, 1, 3, 5));
    // The two ends of an extent may come in either order, and the other axis is left alone.
    EXPECT_EQ(r.WithVerticalExtent(7, 4), R(1, 4, 3, 7));
    EXPECT_EQ(r.WithHorizontalExtent(7, 4), R(4, 1, 7, 2));
    EXPECT_TRUE(Near(r.Convert(Numerics::LengthUnit::Meters, Numerics::LengthUnit::Centimeters),
                     R(100, 100, 300, 200)));
}

TEST(Rectangle2DTest, FromCornerAndAlignWith)
{
    // The point is where the named corner ends up, and the rectangle extends away from it: left
    // and down for the top right.
    EXPECT_EQ(R::FromCorner(Corner::TopRight, {10, 10}, UDouble(4), UDouble(2)), R(6, 8, 10, 10));
    EXPECT_EQ(R::FromCorner(Corner::TopLeft, {10, 10}, UDouble(4), UDouble(2)), R(10, 8, 14, 10));
    EXPECT_EQ(R::FromCorner(Corner::BottomLeft, {10, 10}, UDouble(4), UDouble(2)), R(10, 10, 14, 12));
    EXPECT_EQ(R::FromCorner(Corner::BottomRight, {10, 10}, UDouble(4), UDouble(2)), R(6, 10, 10, 12));

    const R small(0, 0, 2, 2);
    const R other(10, 10, 20, 14);
    // Aligning moves the small rectangle until its named point meets the same point of the other
    // one. For the centre that is (15,12), so a 2 by 2 rectangle covers 14 to 16 and 11 to 13.
    const struct {
        RelativePoint relative;
        R expected;
    } cases[] = {
        {RelativePoint::TopLeft, R(10, 12, 12, 14)},     {RelativePoint::TopCenter, R(14, 12, 16, 14)},
        {RelativePoint::TopRight, R(18, 12, 20, 14)},    {RelativePoint::CenterLeft, R(10, 11, 12, 13)},
        {RelativePoint::Center, R(14, 11, 16, 13)},      {RelativePoint::CenterRight, R(18, 11, 20, 13)},
        {RelativePoint::BottomLeft, R(10, 10, 12, 12)},  {RelativePoint::BottomCenter, R(14, 10, 16, 12)},
        {RelativePoint::BottomRight, R(18, 10, 20, 12)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(small.AlignWith(other, c.relative), c.expected) << static_cast<int>(c.relative);
        // States the rule itself and not only the numbers, so it also guards the table above
        // against a mistyped rectangle.
        EXPECT_EQ(small.AlignWith(other, c.relative).GetPoint(c.relative), other.GetPoint(c.relative));
    }
}

TEST(Rectangle2DTest, ResizeDragsACorner)
{
    const R r(0, 0, 10, 10);
    // Without inversion a dragged edge stops at the opposite one: -15 on the top right leaves
    // width 0, and with inversion it goes on to -5. Symmetrical moves the opposite corner by the
    // mirrored amount. Keeping the ratio uses the smaller of the two scales: dragging by (10,2)
    // asks for 20 by 12 and yields 12 by 12.
    const struct {
        double dx, dy;
        Corner corner;
        bool preserveRatio, allowInversion, symmetrical;
        R expected;
    } cases[] = {
        {5, 2, Corner::TopRight, false, false, false, R(0, 0, 15, 12)},
        {-15, 0, Corner::TopRight, false, false, false, R(0, 0, 0, 10)},
        {-15, 0, Corner::TopRight, false, true, false, R(-5, 0, 0, 10)},
        {2, 0, Corner::TopRight, false, false, true, R(-2, 0, 12, 10)},
        {-2, 1, Corner::BottomLeft, false, false, false, R(-2, 1, 10, 10)},
        {3, 3, Corner::BottomLeft, false, false, true, R(3, 3, 7, 7)},
        {-1, -1, Corner::TopLeft, false, false, false, R(-1, 0, 10, 9)},
        {1, -20, Corner::BottomRight, false, false, false, R(0, -20, 11, 10)},
        {1, 30, Corner::BottomRight, false, false, false, R(0, 10, 11, 10)},
        {10, 2, Corner::TopRight, true, false, false, R(0, 0, 12, 12)},
        {2, 1, Corner::BottomLeft, true, false, false, R(2, 2, 10, 10)},
        {2, 4, Corner::TopRight, true, false, true, R(-2, -2, 12, 12)},
    };
    for (const auto& c : cases) {
        // Near is used because the ratio step multiplies by factors such as 1.2 that have no exact
        // binary form.
        const R resized = r.Resize(c.dx, c.dy, c.corner, c.preserveRatio, c.allowInversion, c.symmetrical);
        EXPECT_TRUE(Near(resized, c.expected)) << c.dx << ", " << c.dy << " at " << static_cast<int>(c.corner);
    }
    EXPECT_EQ(r.Resize(Point2D(5, 2), Corner::TopRight, false, false, false), R(0, 0, 15, 12));
    // Without width the ratio step is skipped.
    EXPECT_EQ(R(0, 0, 0, 10).Resize(5, 0, Corner::TopRight, true, false, false), R(0, 0, 5, 10));
}

TEST(Rectangle2DTest, FitBetweenShrinksAroundTheAnchor)
{
    const R bounds(0, 0, 10, 10);
    // Each obstacle cuts the bounds back so that the anchor stays in the remaining part: with one
    // at x = 6 to 8, an anchor at x = 2 keeps 0 to 6. A diagonal obstacle cuts both axes,
    // (7,7,9,9) leaving (0,0,7,7). An anchor inside an obstacle gives the empty rectangle, and
    // obstacles beyond the bounds change nothing.
    const struct {
        std::vector<R> obstacles;
        Point2D anchor;
        R expected;
    } cases[] = {
        {{R(6, 0, 8, 10)}, {2, 5}, R(0, 0, 6, 10)},
        {{R(6, 0, 8, 10)}, {7, 5}, R::Empty()},
        {{R(0, 6, 10, 8)}, {5, 2}, R(0, 0, 10, 6)},
        {{R(0, 0, 3, 10)}, {5, 5}, R(3, 0, 10, 10)},
        {{R(0, 0, 10, 3)}, {5, 5}, R(0, 3, 10, 10)},
        {{R(7, 7, 9, 9)}, {2, 2}, R(0, 0, 7, 7)},
        {{R(7, 1, 9, 3)}, {2, 5}, R(0, 3, 7, 10)},
        {{R(20, 20, 30, 30)}, {5, 5}, bounds},
        {{R(6, 0, 8, 10), R(0, 0, 1, 10)}, {2, 5}, R(1, 0, 6, 10)},
        {{}, {5, 5}, bounds},
    };
    for (const auto& c : cases)
        EXPECT_EQ(R::FitBetween(bounds, c.obstacles, c.anchor), c.expected) << c.anchor.X() << ", " << c.anchor.Y();
    // The anchor at x = 20 lies outside the bounds. This is an error, unlike an anchor covered by
    // an obstacle, which gives an empty result.
    try {
        const std::vector<R> obstacles = {R(1, 1, 2, 2)};
        R::FitBetween(bounds, obstacles, {20, 5});
        ADD_FAILURE();
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.Message(), "The anchor must be within this rectangle's bounds.");
        EXPECT_EQ(e.ParamName(), "anchor");
    }
}

TEST(Rectangle2DTest, NearestSidePoint)
{
    const R square(0, 0, 4, 4);
    // The centre is 2 away from all four sides, so the order in which the sides are compared
    // decides.
    EXPECT_EQ(square.GetNearestSidePoint({2, 2}), Point2D(0, 2)) << "the left side wins a tie";
    EXPECT_EQ(square.GetNearestSidePoint({3, 2}), Point2D(4, 2));
    EXPECT_EQ(square.GetNearestSidePoint({2, 3.5}), Point2D(2, 4));
    // A point outside is brought to the border coordinate by coordinate: (1,-5) goes straight up
    // to (1,0), and (-3,9) below goes to the corner (0,4).
    EXPECT_EQ(square.GetNearestSidePoint({1, -5}), Point2D(1, 0));
    EXPECT_EQ(square.GetNearestSidePoint({-3, 9}), Point2D(0, 4));
}

TEST(Rectangle2DTest, ShapesAndTransformations)
{
    const R r(0, 0, 2, 1);
    const std::vector<Point2D> corners = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
    // The vertices start at the minimum corner and go counter-clockwise. The quad below has the
    // same order, so the two shapes agree point by point.
    EXPECT_EQ(r.ToPolygon().Points(), corners);
    const Polygon2D moved = r.Transform(Matrix2D::CreateTranslation(1, 1));
    EXPECT_EQ(moved.Points(), (std::vector<Point2D>{{1, 1}, {3, 1}, {3, 2}, {1, 2}}));
    // The rectangle itself cannot hold a rotation, so the result is a polygon. These corners are
    // compared with the point equality and no explicit tolerance.
    const Polygon2D turned = r.Rotate(Numerics::Angle(std::numbers::pi / 2), {0, 0});
    EXPECT_EQ(turned.Points(), (std::vector<Point2D>{{0, 0}, {0, 2}, {-1, 2}, {-1, 0}}));
    const TextQuad2D quad = r.ToQuadrilateral();
    EXPECT_EQ(quad.Point1(), Point2D(0, 0));
    EXPECT_EQ(quad.Point2(), Point2D(2, 0));
    EXPECT_EQ(quad.Point3(), Point2D(2, 1));
    EXPECT_EQ(quad.Point4(), Point2D(0, 1));

    const R destination(10, 20, 14, 23);
    // Width 2 goes to 4 and height 1 to 3, so the matrix scales by 2 and 3 before it moves the
    // corner to (10,20).
    const Matrix2D onto = r.ComputeTransformation(destination);
    EXPECT_EQ(Point2D(0, 0).Transform(onto), Point2D(10, 20));
    EXPECT_EQ(Point2D(2, 1).Transform(onto), Point2D(14, 23));
    // The composition flags must name what the matrix contains, here a shift and a scale but no
    // rotation.
    EXPECT_EQ(onto.Composition(), TransformationMode::Translate | TransformationMode::Scale);
    // First turned by a quarter: the image (-1, 0)-(0, 2) is what maps.
    const Matrix2D turnedOnto = r.ComputeTransformation(destination, Matrix2D::CreateRotation(std::numbers::pi / 2));
    // The returned matrix takes points that are already turned. The image is 1 wide and 2 high, so
    // the scales are 4 and 1.5: (0,2) goes to 10 + 4 = 14 and 20 + 3 = 23.
    EXPECT_EQ(Point2D(-1, 0).Transform(turnedOnto), Point2D(10, 20));
    EXPECT_EQ(Point2D(0, 2).Transform(turnedOnto), Point2D(14, 23));
}

TEST(Rectangle2DTest, DivisionsIntoCells)
{
    const R r(0, 0, 3, 2);
    // The arguments are rows, then columns. Cells run along x first, starting at the minimum y, so
    // the cell at row 1 and column 2 has index 1 * 3 + 2 = 5.
    const std::vector<R> cells = r.Divide(2, 3);
    // Fatal checks guard the sizes, because the indexing after them would read outside the
    // vectors.
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[0], R(0, 0, 1, 1));
    EXPECT_EQ(cells[2], R(2, 0, 3, 1));
    EXPECT_EQ(cells[5], R(2, 1, 3, 2));
    // Gives the same cells as Divide, but as one vector per row.
    const auto grid = r.DivideGrid(2, 3);
    ASSERT_EQ(grid.size(), 2u);
    ASSERT_EQ(grid[1].size(), 3u);
    EXPECT_EQ(grid[1][2], R(2, 1, 3, 2));
    EXPECT_EQ(grid[0][1], R(1, 0, 2, 1));
    // Dividing horizontally sets the parts side by side along x at full height; dividing
    // vertically stacks them along y.
    EXPECT_EQ(r.DivideHorizontally(3), (std::vector<R>{R(0, 0, 1, 2), R(1, 0, 2, 2), R(2, 0, 3, 2)}));
    EXPECT_EQ(r.DivideVertically(2), (std::vector<R>{R(0, 0, 3, 1), R(0, 1, 3, 2)}));
    // A count of zero yields no cells, so callers need no check of their own before dividing.
    EXPECT_TRUE(r.DivideHorizontally(0).empty());
    EXPECT_TRUE(r.DivideVertically(0).empty());
    EXPECT_TRUE(r.Divide(0, 3).empty());
    EXPECT_TRUE(r.Divide(2, 0).empty());
    EXPECT_TRUE(R().DivideGrid(0, 0).empty());
    // Rows are still created when there are no columns, so the outer size is 2 and each row is
    // empty. The flat list from Divide is empty in the same case.
    EXPECT_EQ(r.DivideGrid(2, 0).size(), 2u);
    EXPECT_TRUE(r.DivideGrid(2, 0)[0].empty());
}

TEST(Rectangle2DTest, ToStringShowsCornersSizeAndBounds)
{
    {
        const ScopedDefaultLocale english(English());
        // P1 is the top left corner and P2 the bottom right one, while MinMax lists the stored
        // corners, so the two pairs differ in y. The argument is the number of decimals, 3 by
        // default.
        EXPECT_EQ(R(0, 0, 2, 1).ToString(3), "P1-P2 : [ (0.000, 1.000), (2.000, 0.000) ] Size : [ 2.000 x 1.000 ] "
                                             "MinMax : [ (0.000, 0.000), (2.000, 1.000) ]");
        EXPECT_EQ(R(0, 0, 2, 1).ToString(), R(0, 0, 2, 1).ToString(3));
    }
    const ScopedDefaultLocale german(German());
    // Decimal commas follow the locale while the separators stay as they are, so a point reads
    // "(2,5, 0,0)". Such text is meant for display, as its commas have two meanings.
    EXPECT_EQ(R(0, 0, 2.5, 1).ToString(1),
              "P1-P2 : [ (0,0, 1,0), (2,5, 0,0) ] Size : [ 2,5 x 1,0 ] MinMax : [ (0,0, 0,0), (2,5, 1,0) ]");
}

} // namespace

} // namespace rectangle2_d_test
} // namespace Kestrova::Shared::Types::Geometry
