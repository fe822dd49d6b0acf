/*
 * Checks Catmull-Rom interpolation of single values and of points, then the subdivision of a whole
 * polyline built on the same idea. A spline takes four values and runs from the second to the
 * third as the ratio goes from 0 to 1; the outer two affect just the slopes there. Subdivision
 * places a fixed number of steps in each segment and must still pass through the given points.
 */
#include "Kv.Shared.Types/Geometry/CatmullRomSpline.h"
#include "Kv.Shared.Types/Geometry/CatmullRomSpline2D.h"
#include "Kv.Shared.Types/Geometry/CatmullRomSplineUtils.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <gtest/gtest.h>

#include <vector>

namespace catmull_rom_spline_utils_test {

using namespace Kestrova::Shared::Types::Geometry;
using Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException;

TEST(CatmullRomSpline, InterpolatesBetweenTheInnerValues)
{
    // Evenly spaced values turn the cubic into a straight line, 1 + t, so ratio 0.25 gives 1.25.
    const CatmullRomSpline spline(0, 1, 2, 3);
    const double cases[][2] = {{0, 1}, {0.5, 1.5}, {1, 2}, {0.25, 1.25}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(spline.Interpolate(c[0]), c[1]) << c[0];

    const CatmullRomSpline2D plane(Point2D(0, 0), Point2D(1, 5), Point2D(2, 7), Point2D(3, 0));
    EXPECT_EQ(plane.Interpolate(0).X(), 1);
    EXPECT_EQ(plane.Interpolate(0).Y(), 5);
    EXPECT_EQ(plane.Interpolate(1).X(), 2);
    EXPECT_EQ(plane.Interpolate(1).Y(), 7);
}

TEST(CatmullRomSplineUtils, SubdividesThroughEveryKnot)
{
    const std::vector<Point2D> points{Point2D(0, 0), Point2D(4, 4), Point2D(8, 0)};
    const std::vector<Point2D> dense = CatmullRomSplineUtils::SubdividePoints(points, 4);
    // Two segments of 4 steps plus the closing point make 2 * 4 + 1 = 9 points, with the knots at
    // indices 0, 4 and 8.
    ASSERT_EQ(dense.size(), 9u);
    const size_t knots[] = {0, 4, 8};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_DOUBLE_EQ(dense[knots[k]].X(), points[k].X()) << k;
        EXPECT_DOUBLE_EQ(dense[knots[k]].Y(), points[k].Y()) << k;
    }
    // Strictly growing x also shows that the knot shared by two segments is not written twice.
    for (size_t i = 1; i < dense.size(); ++i)
        EXPECT_GT(dense[i].X(), dense[i - 1].X()) << i;
}

TEST(CatmullRomSplineUtils, ShortInputAndBadCounts)
{
    EXPECT_TRUE(CatmullRomSplineUtils::SubdividePoints({}, 3).empty());
    const std::vector<Point2D> one{Point2D(2, 3)};
    const auto single = CatmullRomSplineUtils::SubdividePoints(one, 3);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].X(), 2);
    EXPECT_EQ(single[0].Y(), 3);

    const std::vector<Point2D> two{Point2D(0, 0), Point2D(1, 1)};
    // One step per segment inserts nothing, so the two knots come back alone. A count below one
    // has no meaning and is refused.
    EXPECT_EQ(CatmullRomSplineUtils::SubdividePoints(two, 1).size(), 2u);
    EXPECT_THROW(CatmullRomSplineUtils::SubdividePoints(two, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(CatmullRomSplineUtils::SubdividePoints(two, -2), ArgumentOutOfRangeException);
}

} // namespace catmull_rom_spline_utils_test
