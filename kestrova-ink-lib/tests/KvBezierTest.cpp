/*
 * Checks flattening, splitting and evaluation of cubic Beziers on small curves and a quarter arc.
 * Flatten fills a vector with the end of each line but not the curve's start, so the vector's size
 * is the number of lines. Refusals go through ErrorOf, which turns a thrown KvError into its type.
 */
#include "kv_bezier.h"

#include "InkTestSupport.h"

#include <cmath>
#include <limits>

namespace kv_bezier_test {

namespace {

using namespace KvInkTest;

// A quarter circle of radius 10 as the ink library builds it.
const Bezier::Points kArc = {P(-10, 0), P(-10, -5.5191502449), P(-5.5191502449, -10), P(0, -10)};

TEST(KvBezierTest, FlatCurveIsItsChord)
{
    // The measure is the cross product of the first two control edges:
    // (0,1) x (1,0) = 1 here, whatever p3 is.
    const Bezier::Points curve = {P(0, 0, 1), P(0, 1, 2), P(1, 1, 3), P(50, 50, 4)};
    std::vector<CKvPoint> ends;
    Bezier::Flatten(curve, 1.0001, ends);
    ASSERT_EQ(ends.size(), 1u);
    ExpectPoint(ends[0], P(50, 50, 4));
}

TEST(KvBezierTest, HalvesUntilFlat)
{
    const Bezier::Points curve = {P(0, 0, 0), P(0, 1, 0), P(1, 1, 0), P(1, 0, 8)};
    std::vector<CKvPoint> ends;
    // Measure 1 is not below 1: one halving, each half measures 1/8.
    Bezier::Flatten(curve, 1, ends);
    ASSERT_EQ(ends.size(), 2u);
    // The midpoint weights the controls 1, 3, 3, 1 over 8: y is (3 + 3) / 8 = 0.75, and pressure,
    // blended likewise, is 8 / 8 = 1.
    ExpectPoint(ends[0], P(0.5, 0.75, 1));
    ExpectPoint(ends[1], P(1, 0, 8));
}

TEST(KvBezierTest, LineCountGrowsAsTheToleranceShrinks)
{
    struct Case {
        double tolerance;
        std::size_t lines;
    };
    // The arc measures 5.519 * 4.481 ~ 24.7;
    // each halving divides the measure by about eight.
    const Case cases[] = {{100, 1}, {10, 2}, {1, 4}, {0.1, 8}, {0.01, 16}};
    // The measure runs about 24.7, 3.1, 0.39, 0.048, 0.006, so a tolerance of 1 takes two halvings
    // and gives 4 lines.
    for (const Case& c : cases) {
        std::vector<CKvPoint> ends;
        Bezier::Flatten(kArc, c.tolerance, ends);
        EXPECT_EQ(ends.size(), c.lines) << c.tolerance;
        // Line ends lie on the curve itself, so their distance from the circle does not depend on
        // the tolerance.
        for (const CKvPoint& end : ends)
            EXPECT_NEAR(std::hypot(end.x, end.y), 10, 0.01) << c.tolerance;
        ExpectPoint(ends.back(), kArc[3]);
    }
}

TEST(KvBezierTest, ToleranceThatCanNeverBeMetIsRefused)
{
    // NaN needs its own case because ordered comparisons with it are false.
    for (double tolerance : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        std::vector<CKvPoint> ends;
        EXPECT_EQ(ErrorOf([&] { Bezier::Flatten(kArc, tolerance, ends); }), KvErrorType::InvalidNumber) << tolerance;
    }
}

TEST(KvBezierTest, TinyToleranceStopsAtTheDepthLimit)
{
    std::vector<CKvPoint> ends;
    Bezier::Flatten(kArc, 1e-300, ends);
    EXPECT_EQ(ends.size(), std::size_t{1} << Bezier::kMaxDepth);
    ExpectPoint(ends.back(), kArc[3]);
}

TEST(KvBezierTest, CurveBeyondDoublesIsRefused)
{
    // The coordinates are finite, but 1e200 * 1e200 overflows to infinity in the flatness measure.
    const Bezier::Points huge = {P(0, 0), P(0, 1e200), P(1e200, 1e200), P(1, 0)};
    std::vector<CKvPoint> ends;
    EXPECT_EQ(ErrorOf([&] { Bezier::Flatten(huge, 0.01, ends); }), KvErrorType::InvalidNumber);
}

TEST(KvBezierTest, SplitAndEvaluateAgree)
{
    Bezier::Points first;
    Bezier::Points second;
    Bezier::Split(kArc, 0.25, first, second);
    const CKvPoint q = Bezier::Evaluate(kArc, 0.25);
    ExpectPoint(first[0], kArc[0]);
    ExpectPoint(first[3], q);
    ExpectPoint(second[0], q);
    ExpectPoint(second[3], kArc[3]);
    // Halfway through the first part is 0.5 * 0.25 = 0.125 of the whole; through the second, 0.25
    // + 0.5 * 0.75 = 0.625.
    ExpectPoint(Bezier::Evaluate(first, 0.5), Bezier::Evaluate(kArc, 0.125));
    ExpectPoint(Bezier::Evaluate(second, 0.5), Bezier::Evaluate(kArc, 0.625));
}

} // namespace

} // namespace kv_bezier_test
