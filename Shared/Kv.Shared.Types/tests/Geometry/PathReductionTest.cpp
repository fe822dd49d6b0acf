/*
 * Exercises Douglas-Peucker reduction and point-to-line distance through static calls on small
 * hand-checked shapes. The reduction takes a point list with an inclusive first and last index,
 * and returns one keep flag per point of that range instead of a shortened list. The distance
 * tests cover a line through two points and the case where those points coincide.
 */
#include "Kv.Shared.Types/Geometry/PathReduction.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace path_reduction_test {

using namespace Kestrova::Shared::Types::Geometry;
using Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException;

TEST(PathReduction, KeepsThePointsFartherThanEpsilon)
{
    // The middle point lies 0.1 from the chord (0,0)-(2,0), so 0.5 drops it and 0.05 keeps it. A
    // negative epsilon keeps it because 0.1 still exceeds -1.
    const std::vector<Point2D> points{Point2D(0, 0), Point2D(1, 0.1), Point2D(2, 0)};
    const struct {
        float epsilon;
        std::vector<bool> keep;
    } cases[] = {
        {0.5f, {true, false, true}},
        {0.05f, {true, true, true}},
        {0.1f, {true, false, true}},  // not farther than epsilon
        {-1.0f, {true, true, true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathReduction::DouglasPeucker(points, 0, 2, c.epsilon), c.keep) << c.epsilon;
}

TEST(PathReduction, ReducesASubrange)
{
    const std::vector<Point2D> points{Point2D(9, 9), Point2D(0, 0), Point2D(1, 0), Point2D(2, 1),
                                      Point2D(3, 0), Point2D(4, 0), Point2D(9, 9)};
    // Flags count from the start of the range, so flag 0 belongs to points[1]. (2,1) is 1 from the
    // chord and stays; (1,0) is then about 0.447 from the line (0,0)-(2,1) and goes.
    EXPECT_EQ(PathReduction::DouglasPeucker(points, 1, 5, 0.5f), (std::vector<bool>{true, false, true, false, true}));
    EXPECT_EQ(PathReduction::DouglasPeucker(points, 3, 3, 0.5f), (std::vector<bool>{true}));
    // The last index is inclusive, so 7 is already one past the end of seven points.
    EXPECT_THROW(PathReduction::DouglasPeucker(points, 2, 7, 0.5f), ArgumentOutOfRangeException);
    EXPECT_THROW(PathReduction::DouglasPeucker(points, 4, 3, 0.5f), ArgumentOutOfRangeException);
    EXPECT_THROW(PathReduction::DouglasPeucker(points, -1, 3, 0.5f), ArgumentOutOfRangeException);
}

TEST(PathReduction, AZigzagKeepsEveryCorner)
{
    std::vector<Point2D> zigzag;
    for (int i = 0; i < 4001; ++i)
        zigzag.emplace_back(i, (i % 2) * 10.0);
    // Each inner corner is 10 away from the line through its two neighbours, far above the epsilon
    // of 1.
    const std::vector<bool> keep
        = PathReduction::DouglasPeucker(zigzag, 0, static_cast<int32_t>(zigzag.size() - 1), 1.0f);
    EXPECT_EQ(std::count(keep.begin(), keep.end(), true), 4001);
}

TEST(PathReduction, DistanceToTheInfiniteLine)
{
    EXPECT_FLOAT_EQ(PathReduction::PointLineDistance(Point2D(0, 1), Point2D(0, 0), Point2D(2, 0)), 1);
    // The foot of the perpendicular, (5,0), lies beyond (2,0). The distance to the segment would
    // be about 4.24, while the line gives 3.
    EXPECT_FLOAT_EQ(PathReduction::PointLineDistance(Point2D(5, -3), Point2D(0, 0), Point2D(2, 0)), 3);
    // Two equal points give no direction, so the result is the plain distance to that point.
    EXPECT_FLOAT_EQ(PathReduction::PointLineDistance(Point2D(0, 1), Point2D(0, 0), Point2D(0, 0)), 1);
    EXPECT_THROW(PathReduction::PointLineDistance(Point2D(std::nan(""), 1), Point2D(0, 0), Point2D(2, 0)),
                 ArgumentOutOfRangeException);
}

} // namespace path_reduction_test
