/*
 * Checks the smoothing of polylines into lines and cubics. Smooth cuts each path into runs at its
 * corners, joins runs across the start of a closed path, and fits each run by itself. The first
 * tests pin hand-made cases: corners, joins, copied short paths and errors. The last two run
 * random outlines and noisy polylines through both Smooth and SmoothReference and demand the same
 * bits or the same error, so a change that merely alters rounding fails there.
 */
#include "kv_smoother.h"

#include "kv_ink_builder.h"
#include "kv_ink_updater.h"
#include "kv_outliner.h"
#include "kv_utils.h"

#include "InkTestSupport.h"
#include "RandomStrokes.h"
#include "SmoothReference.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>

namespace kv_smoother_test {

namespace {

using namespace KvInkTest;

class KvSmootherTest : public InkFixture {
protected:
    // The segments as (type, end point) pairs.
    static std::vector<std::pair<int, CKvPoint>> Ends(const CKvPath& path)
    {
        std::vector<std::pair<int, CKvPoint>> ends;
        for (std::size_t s = 0; s < path.Size(); ++s) {
            const CKvSegment& segment = path[s];
            // The end point's index depends on the type: 0 for a move, 1 for a line, 3 for a
            // cubic, whose points 1 and 2 are handles.
            ends.emplace_back(segment.Type(), segment.Point(segment.Type() == kMove ? 0 : segment.Type() == kLine ? 1 : 3));
        }
        return ends;
    }

    // The ASSERT on the sizes leaves only this helper, not the calling test; it keeps the loop
    // from reading past the shorter list.
    static void ExpectEnds(const CKvPath& path, const std::vector<std::pair<int, CKvPoint>>& expected)
    {
        const auto ends = Ends(path);
        ASSERT_EQ(ends.size(), expected.size());
        for (std::size_t i = 0; i < ends.size(); ++i) {
            EXPECT_EQ(ends[i].first, expected[i].first) << i;
            ExpectPoint(ends[i].second, expected[i].second, 1e-9);
        }
    }
};

TEST_F(KvSmootherTest, CornerAngleUsesPiToNineDecimals)
{
    // This is 3.141592653 / 180. Full precision would give 0.0174532925199..., which
    // EXPECT_DOUBLE_EQ tells apart. The constant decides which turns count as corners, so a more
    // exact one could change results.
    EXPECT_DOUBLE_EQ(Smoother::kDegree, 0.017453292516666667);
}

TEST_F(KvSmootherTest, RightAngleSplitsOnlyBelowNinetyDegrees)
{
    CKvGeometry& geometry = NewGeometry();
    AddPolyline(geometry, {P(0, 0), P(1, 0), P(2, 0), P(2, 1), P(2, 2)}, false);
    // The path turns by 90 degrees at (2,0), more than the limit of 40, so it is cut there into
    // two runs.
    auto sharp = Smoother::Smooth(geometry, 0, 40);
    ASSERT_EQ(sharp->Size(), 1u);
    // Two runs of three even points: one cubic each with handles at thirds.
    const CKvPath& path = (*sharp)[0];
    EXPECT_TRUE(path.Close());
    ExpectEnds(path, {{kMove, P(0, 0)}, {kBezier, P(2, 0)}, {kBezier, P(2, 2)}});
    // A third of the way along a run of length 2 is 2/3. The second run goes from (2,0) to (2,2),
    // so its second handle is at y = 4/3.
    ExpectPoint(path[1].Point(1), P(2.0 / 3, 0));
    ExpectPoint(path[2].Point(2), P(2, 4.0 / 3));

    // cos(100 degrees) < 0: a right angle is no corner, one run.
    auto blunt = Smoother::Smooth(geometry, 0, 100);
    CKvGeometry& expected = NewGeometry();
    CKvPath& single = AddPath(expected, {Move(P(0, 0))});
    // The fit is made with 0.01, which is what the tolerance of 0 given to Smooth stands for.
    FitRunIntoPath({P(0, 0), P(1, 0), P(2, 0), P(2, 1), P(2, 2)}, 0.01, single);
    ASSERT_EQ((*blunt)[0].Size(), single.Size());
    for (std::size_t s = 0; s < single.Size(); ++s)
        for (int i = 0; i < 4; ++i)
            ExpectPoint((*blunt)[0][s].Point(i), single[s].Point(i));
}

TEST_F(KvSmootherTest, ShortPathsAreCopiedExactly)
{
    CKvGeometry& geometry = NewGeometry();
    // With only two segments the path is copied and not fitted, so even its cubic passes, which a
    // longer path may not contain. The pressure of 3 and the flags set below must survive too.
    CKvPath& two = AddPath(geometry, {Move(P(1, 2, 3)), Curve(P(1, 2), P(3, 4), P(5, 6), P(7, 8))}, false);
    two.SetFillMode(1);
    two.SetFill(false);
    geometry.NewPath();
    AddPath(geometry, {Move(P(4, 4))});
    auto result = Smoother::Smooth(geometry, 0, 0);
    // Two, not three: the empty path is left out.
    ASSERT_EQ(result->Size(), 2u);
    const CKvPath& copy = (*result)[0];
    EXPECT_FALSE(copy.Close());
    EXPECT_FALSE(copy.Fill());
    EXPECT_EQ(copy.FillMode(), 1);
    ASSERT_EQ(copy.Size(), 2u);
    ExpectPoint(copy[0].Point(0), P(1, 2, 3));
    ExpectPoint(copy[1].Point(2), P(5, 6));
}

TEST_F(KvSmootherTest, ClosedPathsJoinAcrossTheirStart)
{
    struct Case {
        const char* name;
        std::vector<CKvPoint> points;
        std::vector<std::pair<int, CKvPoint>> expected;
    };
    // A run of two points becomes a line and a longer one a cubic here, so the types show which
    // points were joined. In "corner after closing" the last run is (0,4), (0,2), (0,0) and ends
    // in a cubic. In "no corner" the run (-2,0), (-1,0) is put before (0,0), (10,0), which moves
    // the start of the path to (-2,0) and gives one cubic to (10,0).
    const Case cases[] = {
        // First equals last and the closing corner is sharp: four runs.
        {"square", {P(0, 0), P(1, 0), P(1, 1), P(0, 1), P(0, 0)},
            {{kMove, P(0, 0)}, {kLine, P(1, 0)}, {kLine, P(1, 1)}, {kLine, P(0, 1)}, {kLine, P(0, 0)}}},
        // An open end and sharp turns on both sides of the closing line.
        {"both corners", {P(0, 0), P(1, 0), P(1, 1), P(0, 1)},
            {{kMove, P(0, 0)}, {kLine, P(1, 0)}, {kLine, P(1, 1)}, {kLine, P(0, 1)}}},
        // The closing line continues the last line: the last run takes the first point.
        {"corner after closing", {P(0, 0), P(4, 0), P(4, 4), P(0, 4), P(0, 2)},
            {{kMove, P(0, 0)}, {kLine, P(4, 0)}, {kLine, P(4, 4)}, {kLine, P(0, 4)}, {kBezier, P(0, 0)}}},
        // The closing line runs into the first line: the first run takes the last point.
        {"corner before closing", {P(0, 0), P(4, 0), P(4, 4), P(-2, 4), P(-2, 0)},
            {{kMove, P(-2, 0)}, {kBezier, P(4, 0)}, {kLine, P(4, 4)}, {kLine, P(-2, 4)}, {kLine, P(-2, 0)}}},
        // Smooth across the start: the last run goes in front of the first.
        {"no corner", {P(0, 0), P(10, 0), P(10, 10), P(-2, 10), P(-2, 0), P(-1, 0)},
            {{kMove, P(-2, 0)}, {kBezier, P(10, 0)}, {kLine, P(10, 10)}, {kLine, P(-2, 10)}, {kLine, P(-2, 0)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKvGeometry& geometry = NewGeometry();
        AddPolyline(geometry, c.points);
        auto result = Smoother::Smooth(geometry, 0, 40);
        ASSERT_EQ(result->Size(), 1u);
        ExpectEnds((*result)[0], c.expected);
    }
}

TEST_F(KvSmootherTest, ClosedPathWithoutCornersIsOneRun)
{
    std::vector<CKvPoint> points;
    // 24 points on a circle turn by 15 degrees each, well below the limit of 40, so no corner is
    // found.
    for (int i = 0; i < 24; ++i) {
        const double angle = i * std::numbers::pi / 12;
        points.push_back(P(10 * std::cos(angle), 10 * std::sin(angle)));
    }
    CKvGeometry& geometry = NewGeometry();
    AddPolyline(geometry, points);
    auto result = Smoother::Smooth(geometry, 0.01, 40);
    const CKvPath& path = (*result)[0];
    ExpectPoint(path[0].Point(0), points.front());
    // Lines and cubics of one fit, ending at the last point: the gap to the
    // start is left to the close flag.
    const std::vector<int> types = {kLine, kBezier, kBezier, kLine, kBezier, kBezier, kLine};
    const auto ends = Ends(path);
    // One more than the types listed, for the move in front.
    ASSERT_EQ(ends.size(), types.size() + 1);
    for (std::size_t i = 0; i < types.size(); ++i)
        EXPECT_EQ(ends[i + 1].first, types[i]) << i;
    ExpectPoint(ends.back().second, points.back());
}

TEST_F(KvSmootherTest, WrongShapesFail)
{
    struct Case {
        const char* name;
        std::vector<Seg> segments;
        KvErrorType error;
    };
    // Each case has three segments, because a path of two would be copied without these checks.
    // The zero-length line has the right types and order, so it ends in a different error from the
    // others.
    const Case cases[] = {
        {"second not a line", {Move(P(0, 0)), Curve(P(0, 0), P(1, 1), P(2, 1), P(3, 0)), Line(P(3, 0), P(4, 0))},
            KvErrorType::WrongShape},
        {"later Bezier", {Move(P(0, 0)), Line(P(0, 0), P(1, 0)), Curve(P(1, 0), P(1, 1), P(2, 1), P(3, 0))},
            KvErrorType::WrongShape},
        {"first not a move", {Line(P(0, 0), P(1, 0)), Line(P(1, 0), P(2, 0)), Line(P(2, 0), P(3, 0))},
            KvErrorType::WrongShape},
        {"zero-length line", {Move(P(0, 0)), Line(P(0, 0), P(1, 0)), Line(P(1, 0), P(1, 0))},
            KvErrorType::InternalCheck},
    };
    for (const Case& c : cases) {
        CKvGeometry& geometry = NewGeometry();
        // Segments are appended one by one, so each case reaches Smooth exactly as listed, wrong
        // first segment included.
        CKvPath& path = geometry.NewPath();
        for (const Seg& segment : c.segments)
            path.Append(CKvSegment(segment.type, segment.points));
        EXPECT_EQ(ErrorOf([&] { Smoother::Smooth(geometry, 0, 0); }), c.error) << c.name;
    }
}

// Every flag, type and coordinate of a and b agrees bit for bit.
void ExpectSameBits(const CKvGeometry& a, const CKvGeometry& b)
{
    ASSERT_EQ(a.Size(), b.Size());
    for (std::size_t p = 0; p < a.Size(); ++p) {
        const CKvPath& pa = a[p];
        const CKvPath& pb = b[p];
        ASSERT_EQ(pa.Size(), pb.Size()) << "path " << p;
        EXPECT_EQ(pa.Close(), pb.Close());
        EXPECT_EQ(pa.Fill(), pb.Fill());
        EXPECT_EQ(pa.FillMode(), pb.FillMode());
        for (std::size_t s = 0; s < pa.Size(); ++s) {
            ASSERT_EQ(pa[s].Type(), pb[s].Type()) << "path " << p << " segment " << s;
            for (int i = 0; i < 4; ++i) {
                const CKvPoint& u = pa[s].Point(i);
                const CKvPoint& v = pb[s].Point(i);
                // Comparing bits is stricter than ==: it tells 0.0 from -0.0, and it lets a NaN
                // equal the same NaN.
                const auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value); };
                ASSERT_TRUE(bits(u.x) == bits(v.x) && bits(u.y) == bits(v.y) && bits(u.pressure) == bits(v.pressure))
                    << "path " << p << " segment " << s << " point " << i;
            }
        }
    }
}

// Smooths with both the library and the reference: the same segments or
// the same error.
void ExpectSameAsReference(const CKvGeometry& input, double tolerance, double sharpness)
{
    std::unique_ptr<CKvGeometry> fast;
    std::unique_ptr<CKvGeometry> reference;
    // Errors are caught on both sides and compared first. If they agree and there is none, both
    // calls returned and both pointers may be followed.
    const auto fastError = ErrorOf([&] { fast = Smoother::Smooth(input, tolerance, sharpness); });
    const auto referenceError = ErrorOf([&] { reference = SmoothReference::Smooth(input, tolerance, sharpness); });
    ASSERT_EQ(fastError, referenceError);
    if (!fastError)
        ExpectSameBits(*fast, *reference);
}

TEST_F(KvSmootherTest, OutlinesOfRandomStrokesSmoothAsTheReference)
{
    std::mt19937 random(95);
    std::uniform_int_distribution<int> length(2, 600);
    struct Setting {
        double outline;
        double smooth;
        double sharpness;
    };
    // The application's tolerances for small and large pen tips, and bounds
    // far apart.
    const Setting settings[] = {{0.0018, 0.001, 50}, {0.02, 0.0076, 49.4}, {0.4, 0.14, 40}, {0.05, 1, 30}};
    // The generator runs on from stroke to stroke, so a new kind changes the input of those after
    // it.
    for (StrokeKind kind : kStrokeKinds)
        for (int stroke = 0; stroke < 12; ++stroke) {
            // The twelve strokes of a kind go through the four settings three times.
            const Setting& setting = settings[stroke % std::size(settings)];
            SCOPED_TRACE(std::string(KindName(kind)) + " " + std::to_string(stroke));
            CKvGeometry& centreLine = NewGeometry();
            AddPolyline(centreLine, RandomStroke(kind, length(random), random), false);
            // The same steps as for real ink: circles along the centre line, snapped, then
            // outlined. Smooth thus sees the dense closed polylines that Outline makes.
            auto ink = InkBuilder::CreateInk(centreLine, kCircle, 0);
            auto snapped = InkUpdater::UpdateInk(*ink, 0);
            auto outline = Outliner::Outline(*snapped, setting.outline);
            ASSERT_NE(outline, nullptr);
            ExpectSameAsReference(*outline, setting.smooth, setting.sharpness);
        }
}

TEST_F(KvSmootherTest, NoisyPolylinesSmoothAsTheReference)
{
    // Noise on circles and lines makes the fitter reparameterise and split
    // often; repeated points, open ends and corners at the start take the
    // other ways through the run joining.
    std::mt19937 random(1995);
    std::uniform_real_distribution<double> unit(0, 1);
    // The remainders of the shape number switch the variations on independently, so that they meet
    // in many combinations, and the trace of the number is enough to tell which applied.
    for (int shape = 0; shape < 300; ++shape) {
        SCOPED_TRACE(shape);
        // Gives 3 to 202 points.
        const int count = 3 + static_cast<int>(unit(random) * 200);
        const double noise = shape % 3 == 0 ? 0 : unit(random) * 0.3;
        const double radius = 1 + unit(random) * 50;
        // Every fourth shape goes round exactly once; the others cover up to one and a half turns,
        // so some stay arcs and some overlap themselves.
        const double turns = shape % 4 == 0 ? 1 : unit(random) * 1.5;
        std::vector<CKvPoint> points;
        for (int i = 0; i < count; ++i) {
            const double angle = turns * 2 * std::numbers::pi * i / count;
            CKvPoint p = P(radius * std::cos(angle) + noise * (unit(random) - 0.5),
                radius * std::sin(angle) + noise * (unit(random) - 0.5), unit(random));
            // Throws a point sideways by 0.3 of the radius now and then, which makes sharp
            // corners.
            if (shape % 5 == 1 && unit(random) < 0.2)
                p = P(p.x + radius * 0.3, p.y, p.pressure);
            // Repeats the place of the point before; odd shapes repeat its pressure as well, even
            // ones keep their own.
            if (!points.empty() && shape % 7 == 2 && unit(random) < 0.3)
                p = P(points.back().x, points.back().y, shape % 2 ? points.back().pressure : p.pressure);
            // Points at the same place as the one before are dropped unless the shape leaves 3
            // when divided by 11. Repeats therefore survive only where this meets the condition
            // above, in shapes 58, 135, 212 and 289, whose zero-length lines test that both sides
            // fail alike.
            if (points.empty() || p.x != points.back().x || p.y != points.back().y || shape % 11 == 3)
                points.push_back(p);
        }
        // Ends the path on its first point, so the closing line has no length and the corner there
        // is judged from the neighbours.
        if (shape % 6 == 0)
            points.push_back(points.front());
        // Dropping repeats can leave fewer than three points, and such a path would only be
        // copied.
        if (points.size() < 3)
            continue;
        CKvGeometry& geometry = NewGeometry();
        AddPolyline(geometry, points, shape % 8 != 5);
        const double tolerances[] = {0, 0.001, 0.01, 0.1};
        // The tolerance of 0 takes the default path. A sharpness of 100 in every ninth shape lets
        // right angles pass as smooth and so gives longer runs.
        ExpectSameAsReference(geometry, tolerances[shape % 4], shape % 9 == 0 ? 100 : 40);
    }
}

} // namespace

} // namespace kv_smoother_test
