/*
 * Checks the parameter at which a cubic Bezier comes nearest to a point, against values known in
 * advance and against dense sampling of the curve. It covers a straight curve, a quarter arc and a
 * curve shrunk to one point.
 */
#include "kv_nearest_point.h"

#include "kv_ink_builder.h"

#include "InkTestSupport.h"

#include <cmath>
#include <numbers>

namespace kv_nearest_point_test {

namespace {

using namespace KvInkTest;

TEST(KvNearestPointTest, StraightCurveWithEvenParameters)
{
    // Evenly spaced control points make x = 3t, so x = 0.3 gives t = 0.1. Points beyond either end
    // give 0 or 1.
    const Bezier::Points line = {P(0, 0), P(1, 0), P(2, 0), P(3, 0)};
    struct Case {
        CKvPoint p;
        double t;
    };
    const Case cases[] = {
        {P(1.5, 1), 0.5},
        {P(0.3, -2), 0.1},
        {P(-1, 1), 0},
        {P(5, 0), 1},
        {P(3, 7), 1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(NearestPoint::NearestParameter(line, c.p), c.t, 1e-9) << c.p.x << "," << c.p.y;
}

TEST(KvNearestPointTest, QuarterArcFromOutsideAndInside)
{
    const double k = InkBuilder::kQuarterArc * 10;
    const Bezier::Points arc = {P(10, 0), P(10, k), P(k, 10), P(0, 10)};
    for (double degrees : {5.0, 30.0, 45.0, 60.0, 85.0}) {
        for (double radius : {9.0, 10.001, 12.0}) {
            const double angle = degrees * std::numbers::pi / 180;
            const CKvPoint p = P(radius * std::cos(angle), radius * std::sin(angle));
            const double t = NearestPoint::NearestParameter(arc, p);
            const CKvPoint q = Bezier::Evaluate(arc, t);
            // The nearest point of a near-circle lies on the ray through p.
            EXPECT_NEAR(std::atan2(q.y, q.x), angle, 1e-3) << degrees << " " << radius;
            // And no sampled point of the curve is nearer.
            const double best = std::hypot(q.x - p.x, q.y - p.y);
            // The slack of 1e-9 allows for rounding when a sample falls almost on the found point.
            for (int i = 0; i <= 1000; ++i) {
                const CKvPoint s = Bezier::Evaluate(arc, i / 1000.0);
                EXPECT_GE(std::hypot(s.x - p.x, s.y - p.y), best - 1e-9);
            }
        }
    }
    // This point lies on the arc's axis of symmetry, so the answer is the middle.
    EXPECT_NEAR(NearestPoint::NearestParameter(arc, P(20, 20)), 0.5, 1e-9);
}

TEST(KvNearestPointTest, DegenerateCurveIsItsStart)
{
    const Bezier::Points point = {P(1, 1), P(1, 1), P(1, 1), P(1, 1)};
    // Every parameter is equally near here; the result must be 0, not NaN from a division by zero
    // length.
    EXPECT_EQ(NearestPoint::NearestParameter(point, P(5, 5)), 0);
}

} // namespace

} // namespace kv_nearest_point_test
