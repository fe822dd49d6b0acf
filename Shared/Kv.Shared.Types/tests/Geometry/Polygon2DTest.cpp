/*
 * Checks the polygon type from its measures and containment test to its transforms, stroke
 * outlines and convex hulls. A polygon is an ordered list of vertices whose last point joins back
 * to the first without being repeated. Vertex order is therefore part of most expectations:
 * rectangles start at their minimum corner and run counter-clockwise, while hulls run clockwise.
 * The empty, one-point and two-point polygons are valid values with defined results, and
 * not-a-number is refused by some operations and tolerated by others.
 */
#include "Kv.Shared.Types/Geometry/Polygon2D.h"

#include "GeometryTesting.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace Kestrova::Shared::Types::Geometry {
namespace polygon2_d_test {

namespace {

using Diagnostics::ArgumentOutOfRangeException;
using Numerics::UFloat;
using namespace Testing;

using Points = std::vector<Point2D>;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

::testing::AssertionResult SamePoints(const Polygon2D& polygon, const Points& expected, double tolerance = 1e-9)
{
    // The counts are compared first because indexing past the last vertex throws, which would hide
    // the readable message.
    if (polygon.Count() != expected.size())
        return ::testing::AssertionFailure() << polygon.Count() << " vertices, expected " << expected.size();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (!polygon[i].EqualTo(expected[i], tolerance))
            return ::testing::AssertionFailure() << "vertex " << i << " is (" << polygon[i].X() << ", "
                                                 << polygon[i].Y() << ')';
    }
    return ::testing::AssertionSuccess();
}

TEST(Polygon2DTest, UnitSquareMeasures)
{
    const Polygon2D square(Rectangle2D(0, 0, 1, 1));
    EXPECT_EQ(square.Count(), 4u);
    EXPECT_EQ(square.Points(), (Points{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    EXPECT_EQ(static_cast<float>(square.Perimeter()), 4.0f);
    EXPECT_EQ(static_cast<float>(square.ComputeSimpleArea()), 1.0f);
    EXPECT_EQ(square.Bounds(), Rectangle2D(0, 0, 1, 1));
    // The same square in the opposite direction has the same area, so the sign that depends on
    // direction is removed.
    const Polygon2D clockwise = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    EXPECT_EQ(static_cast<float>(clockwise.ComputeSimpleArea()), 1.0f);
    Points iterated;
    for (const Point2D point : square)
        iterated.push_back(point);
    EXPECT_EQ(iterated, square.Points());
}

TEST(Polygon2DTest, DegeneratePolygons)
{
    EXPECT_EQ(static_cast<float>(Polygon2D().Perimeter()), 0.0f);
    EXPECT_EQ(static_cast<float>(Polygon2D({{3, 3}}).Perimeter()), 0.0f);
    EXPECT_EQ(static_cast<float>(Polygon2D({{3, 3}}).ComputeSimpleArea()), 0.0f);
    // The closing edge counts too: 5 there and 5 back make a perimeter of 10, although the area is
    // zero.
    const Polygon2D segment = {{0, 0}, {3, 4}};
    EXPECT_EQ(static_cast<float>(segment.Perimeter()), 10.0f);
    EXPECT_EQ(static_cast<float>(segment.ComputeSimpleArea()), 0.0f);
    // A figure eight: its two lobes cancel.
    const Polygon2D bowTie = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    EXPECT_EQ(static_cast<float>(bowTie.ComputeSimpleArea()), 0.0f);
    EXPECT_FALSE(Polygon2D().Contains({0, 0}));
    EXPECT_EQ(Polygon2D().Bounds(), Rectangle2D());
    EXPECT_THROW(Polygon2D({{0, 0}, {NaN, 1}, {1, 0}}).Perimeter(), ArgumentOutOfRangeException);
    EXPECT_THROW(Polygon2D({{0, 0}, {NaN, 1}, {1, 0}}).ComputeSimpleArea(), ArgumentOutOfRangeException);
    // Index 2 equals the vertex count, the first value out of range.
    EXPECT_THROW(segment[2], ArgumentOutOfRangeException);
    EXPECT_EQ(segment[1], Point2D(3, 4));
}

TEST(Polygon2DTest, ContainsByTheEvenOddRule)
{
    const Polygon2D square = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    const Polygon2D triangle = {{0, 0}, {4, 0}, {0, 4}};
    // Two overlapping squares in one outline: the overlap has two layers.
    const Polygon2D twice = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {2, 2}, {6, 2}, {6, 6}, {2, 6}, {2, 2}};
    // The cases point to the polygons above, which must outlive the table. (3,3) lies in both
    // squares of the double outline and counts as outside, while (5,5) lies in one. A not-a-number
    // point is outside.
    const struct {
        const Polygon2D* polygon;
        Point2D point;
        bool inside;
    } cases[] = {
        {&square, {1, 1}, true},    {&square, {3, 1}, false},   {&square, {-1, 1}, false},
        {&triangle, {1, 1}, true},  {&triangle, {3, 3}, false}, {&triangle, {0.5, 3}, true},
        {&twice, {1, 1}, true},     {&twice, {3, 3}, false},    {&twice, {5, 5}, true},
        {&square, {NaN, 1}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.polygon->Contains(c.point), c.inside) << c.point.X() << ", " << c.point.Y();
}

TEST(Polygon2DTest, TransformsKeepTheOrder)
{
    const Polygon2D square(Rectangle2D(0, 0, 1, 1));
    // A quarter turn about the origin sends (x, y) to (-y, x), so (1,0) becomes (0,1). Cosine and
    // sine leave tiny errors, hence the tolerance.
    EXPECT_TRUE(SamePoints(square.Rotate(Numerics::Angle(std::numbers::pi / 2), {0, 0}),
                           {{0, 0}, {0, 1}, {-1, 1}, {-1, 0}}));
    // Whole-number shifts and scales are exact in floating point, so these results are compared
    // without a tolerance.
    EXPECT_EQ(square.Translate({1, 2}).Points(), (Points{{1, 2}, {2, 2}, {2, 3}, {1, 3}}));
    EXPECT_EQ(square.Transform(Matrix2D::CreateScale(2, 3)).Points(), (Points{{0, 0}, {2, 0}, {2, 3}, {0, 3}}));
}

TEST(Polygon2DTest, LineStrokeOutline)
{
    // The outline begins at the start, half the width to the right of the drawing direction, runs
    // to the end and comes back on the left. For a stroke to the right the first side is y = -1;
    // reversing the stroke begins at y = 1.
    EXPECT_TRUE(SamePoints(Polygon2D::CreateFromLineStroke({0, 0}, {10, 0}, UFloat(2)),
                           {{0, -1}, {10, -1}, {10, 1}, {0, 1}}));
    EXPECT_TRUE(SamePoints(Polygon2D::CreateFromLineStroke({0, 0}, {0, 10}, UFloat(2)),
                           {{1, 0}, {1, 10}, {-1, 10}, {-1, 0}}));
    EXPECT_TRUE(SamePoints(Polygon2D::CreateFromLineStroke({10, 0}, {0, 0}, UFloat(2)),
                           {{10, 1}, {0, 1}, {0, -1}, {10, -1}}));
    // Coinciding ends: a vertical segment of the pen's width.
    EXPECT_TRUE(SamePoints(Polygon2D::CreateFromLineStroke({3, 3}, {3, 3}, UFloat(2)),
                           {{3, 2}, {3, 2}, {3, 4}, {3, 4}}));
    const Polygon2D diagonal = Polygon2D::CreateFromLineStroke({0, 0}, {3, 4}, UFloat(1));
    // A length of 5 and a width of 1 give area 5. The slanted normal is rounded, so the check is
    // approximate.
    EXPECT_NEAR(static_cast<float>(diagonal.ComputeSimpleArea()), 5, 1e-5);
    EXPECT_TRUE(diagonal.Contains({1.5, 2}));
}

TEST(Polygon2DTest, ConvexHull)
{
    // Hulls start at the leftmost point, the lowest one on a tie, and go clockwise with y up.
    // Points inside or on an edge are left out, as (1,0) between (0,0) and (2,0). Two equal points
    // both stay, and three equal points shrink to two.
    const struct {
        Points points;
        Points hull;
    } cases[] = {
        {{{3, 1}, {0, 0}, {1, 3}, {2, 2}, {4, 4}, {0, 4}, {4, 0}}, {{0, 0}, {0, 4}, {4, 4}, {4, 0}}},
        {{{0, 0}, {1, 1}, {2, 2}}, {{0, 0}, {2, 2}}},
        {{{0, 0}, {4, 0}, {2, 3}}, {{0, 0}, {2, 3}, {4, 0}}},
        {{{0, 0}, {0, 0}}, {{0, 0}, {0, 0}}},
        {{{0, 0}, {0, 0}, {0, 0}}, {{0, 0}, {0, 0}}},
        {{{5, 5}}, {{5, 5}}},
        {{}, {}},
        {{{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {0, 0}, {0.5, 0.5}}, {{-1, 0}, {0, 1}, {1, 0}, {0, -1}}},
        {{{0, 0}, {2, 0}, {1, 0}, {2, 2}, {0, 2}, {1, 2}}, {{0, 0}, {0, 2}, {2, 2}, {2, 0}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Polygon2D::CreateConvexHull(c.points).Points(), c.hull);
}

TEST(Polygon2DTest, ConvexHullOfPointsWithNaNIsSafe)
{
    // A plain < with not-a-number breaks std::sort's ordering; the hull
    // sorts not-a-number first instead and finishes.
    Points points;
    // Every seventh point has a not-a-number x, 29 of 200. The modulo terms make the others repeat
    // and tie, which puts more strain on the ordering.
    for (int i = 0; i < 200; ++i)
        points.push_back(i % 7 == 0 ? Point2D(NaN, i) : Point2D(i % 13, (i * 7) % 11));
    const Polygon2D hull = Polygon2D::CreateConvexHull(points);
    // Only the size is bounded, since no exact hull is expected for such input.
    EXPECT_LE(hull.Count(), points.size() + 1);
    // Two not-a-number points come back as two, just like two equal ordinary points.
    EXPECT_EQ(Polygon2D::CreateConvexHull(Points{{NaN, NaN}, {NaN, NaN}}).Count(), 2u);
}

} // namespace

} // namespace polygon2_d_test
} // namespace Kestrova::Shared::Types::Geometry
