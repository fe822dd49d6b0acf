/*
 * Tests KvPathFitter through whole fits and through single steps such as FindMaxError and
 * ChordLengthParameters. FitPoints runs a fit and unpacks its flat point list into one curve per
 * command, and DistanceToCurves measures points against those curves, so lines and cubics are
 * judged in the same way. The step tests use small hand-made point lists whose expected values can
 * be worked out on paper.
 */
#include "path_fitter.h"

#include "kv_bezier.h"
#include "kv_point.h"

#include "InkTestSupport.h"

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

namespace path_fitter_test {

namespace {

using namespace KvInkTest;

struct Fitted {
    PathFit<CKvPoint> fit;
    std::vector<Bezier::Points> curves;  // lines as straight curves
};

Fitted FitPoints(const std::vector<CKvPoint>& points, double error)
{
    KvPathFitter fitter(points);
    Fitted result{fitter.Fit(error), {}};
    std::size_t j = 0;
    // Each command is also the number of points it uses, so j steps from one segment to the next.
    // Commands 2 and 4 read points 0 to 1 and then 2 to 5.
    for (std::uint16_t command : result.fit.commands) {
        const auto& p = result.fit.points;
        // Handles at the thirds keep the line's path and let it run at constant speed as a cubic.
        if (command == 2)
            result.curves.push_back({p[j], Lerp(p[j], p[j + 1], 1.0 / 3), Lerp(p[j], p[j + 1], 2.0 / 3), p[j + 1]});
        else
            result.curves.push_back({p[j], p[j + 1], p[j + 2], p[j + 3]});
        j += command;
    }
    // Catches a fit whose commands and points do not match in number.
    EXPECT_EQ(j, result.fit.points.size());
    return result;
}

// Takes the smallest x and y distance to 2001 samples on each curve. A sample is at best as near
// as the curve itself, so apart from rounding the result can be too large but not too small.
// Pressure plays no part, and without curves the result is infinite.
double DistanceToCurves(const CKvPoint& p, const std::vector<Bezier::Points>& curves)
{
    double best = INFINITY;
    for (const auto& curve : curves)
        for (int i = 0; i <= 2000; ++i) {
            const CKvPoint q = Bezier::Evaluate(curve, i / 2000.0);
            best = std::min(best, std::hypot(q.x - p.x, q.y - p.y));
        }
    return best;
}

TEST(PathFitterTest, ThreeEvenPointsInLineGiveOneCubicWithThirdHandles)
{
    const Fitted result = FitPoints({P(0, 0), P(1, 0), P(2, 0)}, 0.01);
    ASSERT_EQ(result.fit.commands, std::vector<std::uint16_t>{4});
    const CKvPoint expected[] = {P(0, 0), P(2.0 / 3, 0), P(4.0 / 3, 0), P(2, 0)};
    ASSERT_EQ(result.fit.points.size(), 4u);
    for (int i = 0; i < 4; ++i)
        ExpectPoint(result.fit.points[i], expected[i]);
}

TEST(PathFitterTest, TwoPointsGiveALineAndFewerNothing)
{
    const Fitted two = FitPoints({P(0, 0), P(3, 4)}, 0.01);
    EXPECT_EQ(two.fit.commands, std::vector<std::uint16_t>{2});
    ASSERT_EQ(two.fit.points.size(), 2u);
    ExpectPoint(two.fit.points[1], P(3, 4));
    EXPECT_TRUE(FitPoints({P(1, 1)}, 0.01).fit.commands.empty());
    EXPECT_TRUE(FitPoints({}, 0.01).fit.commands.empty());
}

TEST(PathFitterTest, KnownCurvesAreFittedWithinTheBound)
{
    struct Case {
        const char* name;
        std::function<CKvPoint(double)> curve;
        int samples;
        double error;
        std::size_t maxSegments;
    };
    const double pi = std::numbers::pi;
    const Case cases[] = {
        {"half circle", [pi](double s) { return P(50 * std::cos(pi * s), 50 * std::sin(pi * s)); }, 100, 0.01, 6},
        {"sine", [pi](double s) { return P(100 * s, 10 * std::sin(4 * pi * s)); }, 200, 0.01, 17},
        {"spiral", [pi](double s) { return P(s * 30 * std::cos(6 * pi * s), s * 30 * std::sin(6 * pi * s)); }, 300, 0.05, 16},
        {"coarse bound", [pi](double s) { return P(50 * std::cos(pi * s), 50 * std::sin(pi * s)); }, 100, 1, 2},
    };
    for (const Case& c : cases) {
        std::vector<CKvPoint> points;
        // Dividing by samples - 1 puts the last sample at s = 1, the end of the curve.
        for (int i = 0; i < c.samples; ++i)
            points.push_back(c.curve(static_cast<double>(i) / (c.samples - 1)));
        const Fitted result = FitPoints(points, c.error);
        EXPECT_LE(result.curves.size(), c.maxSegments) << c.name;
        // The bound is on squared distances.
        const double limit = std::sqrt(c.error) + 1e-3;
        // For a bound of 0.01 the limit is 0.1 + 0.001; the small addition leaves room for the
        // spacing of the samples in DistanceToCurves.
        for (const CKvPoint& p : points)
            EXPECT_LE(DistanceToCurves(p, result.curves), limit) << c.name << " at " << p.x << "," << p.y;
        // The chain is continuous and starts and ends with the run.
        ExpectPoint(result.curves.front()[0], points.front());
        ExpectPoint(result.curves.back()[3], points.back());
        for (std::size_t i = 1; i < result.curves.size(); ++i)
            ExpectPoint(result.curves[i][0], result.curves[i - 1][3]);
    }
}

TEST(PathFitterTest, LongRunNeedsNoDeepRecursion)
{
    // A zig-zag fits only with one segment per step.
    std::vector<CKvPoint> points;
    for (int i = 0; i < 5000; ++i)
        points.push_back(P(i, (i % 2) * 10.0));
    const Fitted result = FitPoints(points, 0.01);
    // At least 2000 segments for 4999 steps means about 2.5 steps per segment at most, on average.
    EXPECT_GE(result.curves.size(), 2000u);
    ExpectPoint(result.curves.back()[3], points.back());
}

TEST(PathFitterTest, LargestErrorTieGoesToTheLaterPoint)
{
    const std::vector<CKvPoint> points = {P(0, 0), P(1, 0), P(-1, 0), P(0, 0)};
    KvPathFitter fitter(points);
    const KvPathFitter::Curve atOrigin = {P(0, 0), P(0, 0), P(0, 0), P(0, 0)};
    // Points 1 and 2 both lie at squared distance 1 from the resting curve, whatever their
    // parameters are, so index 2 has to win.
    const auto [error, index] = fitter.FindMaxError(0, 3, atOrigin, {0, 1.0 / 3, 2.0 / 3, 1});
    EXPECT_EQ(error, 1);
    EXPECT_EQ(index, 2u);
}

TEST(PathFitterTest, LargestErrorIsTheLastOfTheLargestInOrder)
{
    // Against a curve resting at the origin each point's squared distance
    // is x * x; the points are taken in pairs with one left over, so ties
    // fall within a pair, across pairs and on the last point.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::vector<double> xs;
        std::size_t first;
        double error;
        std::size_t index;
    };
    const Case cases[] = {
        {{0, 3, 1, 2, 3, 0}, 0, 9, 4},        // the later of two in different lanes
        {{0, 1, 3, 3, 1, 1, 0}, 0, 9, 3},     // a tie in one pair
        {{0, 2, 1, 1, 2, 2, 0}, 0, 4, 5},     // tied by the point left over
        {{0, 1, 4, 1, 2, 0, 0}, 0, 16, 2},    // larger before the leftover
        {{0, 0, 0, 0, 0, 0, 0}, 0, 0, 5},     // nothing off the curve
        {{0, nan, 2, 1, nan, 0}, 0, 4, 2},    // not a number is never the largest
        {{9, 9, 0, 1, 2, 0}, 2, 4, 4},        // a range further on
        {{9, 9, 9, 0, 2, 1, 2, 1, 0}, 3, 4, 6},
    };
    for (const Case& c : cases) {
        std::vector<CKvPoint> points;
        for (double x : c.xs)
            points.push_back(P(x, 0));
        const std::size_t last = points.size() - 1;
        // There is one parameter per point of the range, so u[0] belongs to the point at first,
        // while the expected index counts from the start of xs.
        std::vector<double> u;
        for (std::size_t i = c.first; i <= last; ++i)
            u.push_back(static_cast<double>(i - c.first) / static_cast<double>(last - c.first));
        KvPathFitter fitter(points);
        const KvPathFitter::Curve atOrigin = {P(0, 0), P(0, 0), P(0, 0), P(0, 0)};
        const auto [error, index] = fitter.FindMaxError(c.first, last, atOrigin, u);
        EXPECT_EQ(error, c.error) << ::testing::PrintToString(c.xs);
        EXPECT_EQ(index, c.index) << ::testing::PrintToString(c.xs);
    }
}

TEST(PathFitterTest, IterationBoundIsSquarePlusBound)
{
    // The values are 1 * 1 + 1 = 2 and 0.01 * 0.01 + 0.01 = 0.0101.
    EXPECT_EQ(KvPathFitter::IterationBound(1), 2);
    EXPECT_DOUBLE_EQ(KvPathFitter::IterationBound(0.01), 0.0101);
}

TEST(PathFitterTest, ChordLengthParametersRunFromZeroToOne)
{
    // Only points 1 to 3 are in the range. Their chords are 5 and 1 long, 6 in all, which puts the
    // middle point at 5/6; counting the outer points would change that.
    const std::vector<CKvPoint> points = {P(9, 9), P(0, 0), P(3, 4), P(3, 5), P(9, 9)};
    KvPathFitter fitter(points);
    std::vector<double> u;
    fitter.ChordLengthParameters(1, 3, u);
    ASSERT_EQ(u.size(), 3u);
    EXPECT_EQ(u[0], 0);
    EXPECT_DOUBLE_EQ(u[1], 5.0 / 6);
    EXPECT_EQ(u[2], 1);
}

TEST(PathFitterTest, SplitBetweenEqualPointsFailsTheTangentCheck)
{
    // The largest error is at (5,5); its neighbours coincide, so the split
    // tangent has no direction.
    const std::vector<CKvPoint> points = {P(0, 0), P(5, 5), P(0, 0), P(-5, 5)};
    KvPathFitter fitter(points);
    // Both end tangents have a direction here, along (5,5) and (5,-5), so the failure comes from
    // the split and not from the ends.
    EXPECT_EQ(ErrorOf([&] { fitter.Fit(0.01); }), KvErrorType::InternalCheck);
}

} // namespace

} // namespace path_fitter_test
