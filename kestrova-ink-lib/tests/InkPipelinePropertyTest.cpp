// Random strokes through ink creation, snapping and the union: the outline
// covers every sample and no two of its edges cross.
#include "kv_ink_builder.h"
#include "kv_ink_updater.h"
#include "kv_outliner.h"
#include "kv_smoother.h"

#include "InkTestSupport.h"

#include <cmath>
#include <random>

namespace ink_pipeline_property_test {

namespace {

using namespace KvInkTest;

// A position on the outliner's integer grid, where the sign of a cross product is exact instead of
// subject to floating-point rounding.
struct IntPoint {
    long long x;
    long long y;
};

// Drops the pressure. Samples and outline points must both pass through here, or they would be
// compared on different grids.
IntPoint ToInt(const CKvPoint& p)
{
    return {std::llround(p.x * Outliner::kScale), std::llround(p.y * Outliner::kScale)};
}

// Exact for every scaled coordinate the outliner accepts.
__extension__ typedef __int128 Int128;

// Sign of the cross product of a to b and a to c; zero means the three are collinear. For (0,0),
// (4,0), (0,3) it is 4 * 3 - 0 * 0 = 12, so 1.
int Orientation(IntPoint a, IntPoint b, IntPoint c)
{
    // Casting one factor makes each product 128 bits wide; the differences are still taken in long
    // long.
    const Int128 cross = static_cast<Int128>(b.x - a.x) * (c.y - a.y) - static_cast<Int128>(b.y - a.y) * (c.x - a.x);
    return cross > 0 ? 1 : cross < 0 ? -1 : 0;
}

// Reads only the end point of each segment after the first, so it holds for paths of a move
// followed by lines. The closing edge is not stored: callers get it by wrapping the index.
std::vector<std::vector<IntPoint>> Polygons(const CKvGeometry& outline)
{
    std::vector<std::vector<IntPoint>> polygons;
    for (std::size_t p = 0; p < outline.Size(); ++p) {
        const CKvPath& path = outline[p];
        std::vector<IntPoint> polygon{ToInt(path[0].Point(0))};
        for (std::size_t s = 1; s < path.Size(); ++s)
            polygon.push_back(ToInt(path[s].Point(1)));
        polygons.push_back(polygon);
    }
    return polygons;
}

// Nonzero winding of all polygons around p.
int Winding(const std::vector<std::vector<IntPoint>>& polygons, IntPoint p)
{
    int winding = 0;
    for (const auto& polygon : polygons)
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const IntPoint a = polygon[i];
            const IntPoint b = polygon[(i + 1) % polygon.size()];
            // Each edge is half open in y, so a vertex level with p counts once. With p = (0,2),
            // the edge (5,0) to (5,2) is skipped and (5,2) to (5,4) adds one.
            if (a.y <= p.y && b.y > p.y && Orientation(a, b, p) > 0)
                ++winding;
            else if (a.y > p.y && b.y <= p.y && Orientation(a, b, p) < 0)
                --winding;
        }
    return winding;
}

// Compares each pair of edges once, in quadratic time. Neighbouring edges share a vertex, which
// gives a zero orientation, so touching and collinear overlap are not counted.
std::size_t ProperCrossings(const std::vector<std::vector<IntPoint>>& polygons)
{
    struct Edge {
        IntPoint a;
        IntPoint b;
    };
    std::vector<Edge> edges;
    for (const auto& polygon : polygons)
        for (std::size_t i = 0; i < polygon.size(); ++i)
            edges.push_back({polygon[i], polygon[(i + 1) % polygon.size()]});
    std::size_t crossings = 0;
    for (std::size_t i = 0; i < edges.size(); ++i)
        for (std::size_t j = i + 1; j < edges.size(); ++j) {
            const Edge& e = edges[i];
            const Edge& f = edges[j];
            if (Orientation(e.a, e.b, f.a) * Orientation(e.a, e.b, f.b) < 0
                && Orientation(f.a, f.b, e.a) * Orientation(f.a, f.b, e.b) < 0)
                ++crossings;
        }
    return crossings;
}

class InkPipelinePropertyTest : public InkFixture {};

TEST_F(InkPipelinePropertyTest, OutlineCoversEverySampleWithoutCrossings)
{
    // The fixed seed repeats the same engine sequence on each run, so the stroke number in the
    // trace is enough to find a failure again.
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> step(-3, 3);
    std::uniform_real_distribution<double> radius(0.5, 3);
    // Both bounds are included: a length of 1 gives a lone move with no line, the single dot case.
    std::uniform_int_distribution<int> length(1, 40);
    for (int stroke = 0; stroke < 25; ++stroke) {
        SCOPED_TRACE(stroke);
        // The radius travels in the pressure field of the point.
        std::vector<CKvPoint> samples{P(50, 50, radius(random))};
        const int count = length(random);
        for (int i = 1; i < count; ++i)
            samples.push_back(P(samples.back().x + step(random), samples.back().y + step(random), radius(random)));
        CKvGeometry& centreLine = NewGeometry();
        AddPolyline(centreLine, samples, false);

        auto ink = InkBuilder::CreateInk(centreLine, kCircle, 0);
        auto snapped = InkUpdater::UpdateInk(*ink, 0);
        auto outline = Outliner::Outline(*snapped, 0.002);
        ASSERT_NE(outline, nullptr);
        ASSERT_GT(outline->Size(), 0u);
        const auto polygons = Polygons(*outline);
        // Any nonzero winding counts as covered, whichever way the outline runs.
        for (const CKvPoint& sample : samples)
            EXPECT_NE(Winding(polygons, ToInt(sample)), 0) << sample.x << "," << sample.y;
        EXPECT_EQ(ProperCrossings(polygons), 0u);
        // The outline smooths: closed runs of lines are all it holds.
        EXPECT_NE(Smoother::Smooth(*outline, 0.01, 40), nullptr);
    }
}

} // namespace

} // namespace ink_pipeline_property_test
