#include "kv_smoother.h"

#include "kv_utils.h"

#include "InkTestSupport.h"

#include <cmath>
#include <numbers>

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
            ends.emplace_back(segment.Type(), segment.Point(segment.Type() == kMove ? 0 : segment.Type() == kLine ? 1 : 3));
        }
        return ends;
    }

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
    EXPECT_DOUBLE_EQ(Smoother::kDegree, 0.017453292516666667);
}

TEST_F(KvSmootherTest, RightAngleSplitsOnlyBelowNinetyDegrees)
{
    CKvGeometry& geometry = NewGeometry();
    AddPolyline(geometry, {P(0, 0), P(1, 0), P(2, 0), P(2, 1), P(2, 2)}, false);
    auto sharp = Smoother::Smooth(geometry, 0, 40);
    ASSERT_EQ(sharp->Size(), 1u);
    // Two runs of three even points: one cubic each with handles at thirds.
    const CKvPath& path = (*sharp)[0];
    EXPECT_TRUE(path.Close());
    ExpectEnds(path, {{kMove, P(0, 0)}, {kBezier, P(2, 0)}, {kBezier, P(2, 2)}});
    ExpectPoint(path[1].Point(1), P(2.0 / 3, 0));
    ExpectPoint(path[2].Point(2), P(2, 4.0 / 3));

    // cos(100 degrees) < 0: a right angle is no corner, one run.
    auto blunt = Smoother::Smooth(geometry, 0, 100);
    CKvGeometry& expected = NewGeometry();
    CKvPath& single = AddPath(expected, {Move(P(0, 0))});
    FitRunIntoPath({P(0, 0), P(1, 0), P(2, 0), P(2, 1), P(2, 2)}, 0.01, single);
    ASSERT_EQ((*blunt)[0].Size(), single.Size());
    for (std::size_t s = 0; s < single.Size(); ++s)
        for (int i = 0; i < 4; ++i)
            ExpectPoint((*blunt)[0][s].Point(i), single[s].Point(i));
}

TEST_F(KvSmootherTest, ShortPathsAreCopiedExactly)
{
    CKvGeometry& geometry = NewGeometry();
    CKvPath& two = AddPath(geometry, {Move(P(1, 2, 3)), Curve(P(1, 2), P(3, 4), P(5, 6), P(7, 8))}, false);
    two.SetFillMode(1);
    two.SetFill(false);
    geometry.NewPath();
    AddPath(geometry, {Move(P(4, 4))});
    auto result = Smoother::Smooth(geometry, 0, 0);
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
        CKvPath& path = geometry.NewPath();
        for (const Seg& segment : c.segments)
            path.Append(CKvSegment(segment.type, segment.points));
        EXPECT_EQ(ErrorOf([&] { Smoother::Smooth(geometry, 0, 0); }), c.error) << c.name;
    }
}

} // namespace
