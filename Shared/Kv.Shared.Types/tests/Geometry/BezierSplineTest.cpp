/*
 * Checks the control points computed for a smooth cubic Bezier path through a list of knots. Each
 * pair of neighbouring knots forms one segment, and the two output vectors receive one first and
 * one second control per segment, so n knots give n - 1 of each. The tests rely on two properties:
 * controls of evenly spaced collinear knots sit at thirds, and the slope does not jump at an inner
 * knot.
 */
#include "Kv.Shared.Types/Geometry/BezierSpline.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"

#include <gtest/gtest.h>

#include <vector>

namespace bezier_spline_test {

using namespace Kestrova::Shared::Types::Geometry;
using Kestrova::Shared::Diagnostics::ArgumentException;

namespace {

void ExpectPoint(Point2D actual, double x, double y)
{
    EXPECT_NEAR(actual.X(), x, 1e-9);
    EXPECT_NEAR(actual.Y(), y, 1e-9);
}

} // namespace

TEST(BezierSpline, TwoKnotsGiveAStraightSegment)
{
    const std::vector<Point2D> knots{Point2D(0, 0), Point2D(3, 3)};
    std::vector<Point2D> first;
    std::vector<Point2D> second;
    BezierSpline::GetCurveControlPoints(knots, first, second);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // With no inner knot to bend around, the controls divide the segment into thirds: (0 + 3) / 3
    // = 1 and 2.
    ExpectPoint(first[0], 1, 1);
    ExpectPoint(second[0], 2, 2);
}

TEST(BezierSpline, CollinearKnotsKeepTheControlsOnTheLine)
{
    const std::vector<Point2D> knots{Point2D(0, 0), Point2D(1, 2), Point2D(2, 4), Point2D(3, 6)};
    std::vector<Point2D> first;
    std::vector<Point2D> second;
    BezierSpline::GetCurveControlPoints(knots, first, second);
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(second.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(first[i].Y(), 2 * first[i].X(), 1e-9) << i;
        EXPECT_NEAR(second[i].Y(), 2 * second[i].X(), 1e-9) << i;
        // The knots have x = 0, 1, 2, 3, so segment i runs from i to i + 1 and its controls fall
        // at i + 1/3 and i + 2/3.
        EXPECT_NEAR(first[i].X(), i + 1.0 / 3, 1e-9) << i;
        EXPECT_NEAR(second[i].X(), i + 2.0 / 3, 1e-9) << i;
    }
}

TEST(BezierSpline, SmoothAtTheInnerKnots)
{
    const std::vector<Point2D> knots{Point2D(0, 0), Point2D(1, 2), Point2D(3, 1), Point2D(4, 4), Point2D(6, 0)};
    std::vector<Point2D> first;
    std::vector<Point2D> second;
    BezierSpline::GetCurveControlPoints(knots, first, second);
    ASSERT_EQ(first.size(), 4u);
    // Knot i ends segment i - 1 and starts segment i, so the controls around it are second[i - 1]
    // and first[i]. For knot (1, 2) they must add up to (2, 4). The end knots have one neighbour
    // and are left out.
    for (size_t i = 1; i < 4; ++i) {
        // Equal first derivatives: the knot is the midpoint of the controls around it.
        EXPECT_NEAR(knots[i].X() * 2, second[i - 1].X() + first[i].X(), 1e-9) << i;
        EXPECT_NEAR(knots[i].Y() * 2, second[i - 1].Y() + first[i].Y(), 1e-9) << i;
    }
}

TEST(BezierSpline, NeedsTwoKnots)
{
    std::vector<Point2D> first;
    std::vector<Point2D> second;
    const std::vector<Point2D> one{Point2D(1, 1)};
    EXPECT_THROW(BezierSpline::GetCurveControlPoints(one, first, second), ArgumentException);
    EXPECT_THROW(BezierSpline::GetCurveControlPoints({}, first, second), ArgumentException);
}

} // namespace bezier_spline_test
