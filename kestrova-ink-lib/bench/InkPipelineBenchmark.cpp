// A finished pen stroke through CreateInk, UpdateInk, Outline and Smooth
// with the application's tolerances for a pen tip of 4 units.
//
// Counters: ns_per_point for the whole pipeline; create_share,
// update_share and outline_share, the parts of CreateInk, UpdateInk and
// Outline in it (Smooth has the rest); union_share, the union of every
// circle and connector (which Outline no longer needs for ink) against the
// whole pipeline, timed on the same polygons; outline_vertices, the union's
// vertices; segments of the smoothed outline; and max_deviation, the
// largest distance of the smoothed outline from the union's outline.
// UpdateInk/, Outline/ and PolygonUnion/ (the union of every circle and
// connector, which Outline leaves to geometry it does not recognise as ink)
// time those steps alone, as Smooth/ does on the stroke's outline (counter:
// its segments); Outline/ counts the envelope polygons it unites
// and tells whether they were cut at their crossings (1) or left to the
// union (0).
#include "BenchStrokes.h"

#include "kv_bezier.h"
#include "kv_geometry.h"
#include "kv_ink_envelope.h"
#include "kv_ink_tolerances.h"
#include "kv_outliner.h"
#include "kv_polygon_union.h"

#include <benchmark/benchmark.h>
#include <clipper.hpp>

#include <algorithm>
#include <chrono>

namespace ink_pipeline_benchmark {

namespace {

using namespace KvInkBench;
using Clock = std::chrono::steady_clock;

// Needs at least one point, since points[0] is read unconditionally. The geometry is created under
// the shared root from GetKvInk, so the handle must not be used once a benchmark has destroyed
// that root.
KvGeometry* CentreLine(const std::vector<CKvPoint>& points)
{
    KvGeometry* geometry = KvInkCreateGeometry(GetKvInk());
    KvPath* path = KvGeometryAddPath(geometry);
    KvSegmentAddPoint(KvPathAddSegment(path, kMove), 0, points[0]);
    for (std::size_t i = 1; i < points.size(); ++i) {
        KvSegment* line = KvPathAddSegment(path, kLine);
        KvSegmentAddPoint(line, 0, points[i - 1]);
        KvSegmentAddPoint(line, 1, points[i]);
    }
    return geometry;
}

// The results of one pipeline run, held as plain handles. A copy would refer to the same
// geometries, so only one holder may call Destroy.
struct Stages {
    KvGeometry* ink = nullptr;
    KvGeometry* updated = nullptr;
    KvGeometry* outline = nullptr;
    KvGeometry* smoothed = nullptr;

    void Destroy()
    {
        // Null entries are stages that were not reached. Resetting all handles afterwards makes a
        // second call harmless, which the pipeline needs because it calls Destroy before its first
        // run too.
        for (KvGeometry* geometry : {ink, updated, outline, smoothed})
            if (geometry)
                KvGeometryDestroy(geometry);
        *this = {};
    }
};

// The integer polygons Outline hands to the union.
ClipperLib::Paths UnionInput(KvGeometry* geometry, double tolerance)
{
    // The public handle and the library's own type are unrelated to the compiler, hence the
    // reinterpret_cast; the static_cast then goes down to the concrete class without a check, so
    // the handle must really refer to a CKvGeometry.
    const auto& ink = *static_cast<KvInkLib::CKvGeometry*>(reinterpret_cast<KvInkLib::KvGeometry*>(geometry));
    ClipperLib::Paths polygons;
    KvInkLib::Outliner::Polygons(ink, tolerance, polygons);
    return polygons;
}

// Returns the mean of 20 runs in seconds, which evens out the jitter of a single short
// measurement. The polygons are prepared by the caller and are not part of the time.
double UnionSeconds(const ClipperLib::Paths& polygons)
{
    const int repeats = 20;
    const auto start = Clock::now();
    for (int i = 0; i < repeats; ++i)
        benchmark::DoNotOptimize(KvInkLib::PolygonUnion::Union(polygons));
    return std::chrono::duration<double>(Clock::now() - start).count() / repeats;
}

double DistanceToSegment(const CKvPoint& p, const CKvPoint& a, const CKvPoint& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double squared = dx * dx + dy * dy;
    // The projection of p onto the line, clamped to the segment's ends. With a = (0, 0) and b =
    // (10, 0), p = (3, 4) gives t = 0.3 and distance 4, while p = (13, 4) gives 1.3, clamped to 1,
    // and distance 5. A segment of length zero takes t = 0 and measures to a, avoiding a division
    // by zero.
    const double t = squared > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / squared, 0.0, 1.0) : 0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The largest distance of sampled points of the smoothed outline from the
// union's edges.
double MaxDeviation(KvGeometry* smoothed, KvGeometry* outline)
{
    std::vector<std::pair<CKvPoint, CKvPoint>> edges;
    for (int p = 0; p < KvGeometryGetNumPaths(outline); ++p) {
        KvPath* path = KvGeometryGetPath(outline, p);
        const int count = KvPathGetNumSegments(path);
        // Starts at 1 because segment 0 is the Move, which has a point but no edge.
        for (int s = 1; s < count; ++s) {
            KvSegment* line = KvPathGetSegment(path, s);
            edges.emplace_back(KvSegmentGetPoint(line, 0), KvSegmentGetPoint(line, 1));
        }
        // Joins the last end to the first point, as the polygons count as closed. If the path
        // already returns to its start, this edge has length zero, which DistanceToSegment
        // handles. A path with nothing but a Move adds no edge.
        if (count > 1)
            edges.emplace_back(KvSegmentGetPoint(KvPathGetSegment(path, count - 1), 1),
                KvSegmentGetPoint(KvPathGetSegment(path, 0), 0));
    }
    // The measure goes one way, from the smoothed outline to the edges: a part of the union's
    // outline that smoothing dropped would not show up. A smoothed geometry without curves gives
    // 0.
    double deviation = 0;
    for (int p = 0; p < KvGeometryGetNumPaths(smoothed); ++p) {
        KvPath* path = KvGeometryGetPath(smoothed, p);
        for (int s = 1; s < KvPathGetNumSegments(path); ++s) {
            KvSegment* segment = KvPathGetSegment(path, s);
            KvInkLib::Bezier::Points curve;
            for (int i = 0; i < 4; ++i)
                curve[i] = KvSegmentGetPoint(segment, i);
            // A line has just two meaningful points, so it is rewritten as a cubic with doubled
            // ends; segments of other types are taken as cubics as they are.
            if (KvSegmentGetType(segment) == kLine)
                curve = {curve[0], curve[0], curve[1], curve[1]};
            // 17 samples per segment, both ends included, each compared with all the edges, so
            // long strokes make this slow; it runs once, after timing.
            for (int i = 0; i <= 16; ++i) {
                const CKvPoint q = KvInkLib::Bezier::Evaluate(curve, i / 16.0);
                double nearest = INFINITY;
                for (const auto& [a, b] : edges)
                    nearest = std::min(nearest, DistanceToSegment(q, a, b));
                deviation = std::max(deviation, nearest);
            }
        }
    }
    return deviation;
}

// The Move of each path is counted too. For a polygon that leaves its closing edge out this equals
// the number of corners: a Move and three lines make 4, the corners of a square. That is why the
// same count can serve as outline_vertices.
int SegmentCount(KvGeometry* geometry)
{
    int count = 0;
    for (int p = 0; p < KvGeometryGetNumPaths(geometry); ++p)
        count += KvPathGetNumSegments(KvGeometryGetPath(geometry, p));
    return count;
}

void InkPipeline(benchmark::State& state, StrokeKind kind)
{
    const int samples = static_cast<int>(state.range(0));
    const std::vector<CKvPoint> points = Stroke(kind, samples);
    KvGeometry* centreLine = CentreLine(points);
    KvInkAttributes* circle = KvInkCreateInkAttributes(GetKvInk());
    const KvInkTolerances tolerances = KvInkTolerancesForPenTip(4, 4);

    Stages stages;
    double createSeconds = 0;
    double updateSeconds = 0;
    double outlineSeconds = 0;
    double totalSeconds = 0;
    bool failed = false;
    for (auto _ : state) {
        // Frees the previous run's results before the clock is read, so the counters below leave
        // this out, although the benchmark's own time includes it. Freeing here and not at the end
        // of the body also keeps the last run's stages alive for the counters after the loop.
        stages.Destroy();
        const auto start = Clock::now();
        stages.ink = KvGeometryCreateInk(centreLine, circle, 0);
        const auto updateStart = Clock::now();
        // A stage runs only if the one before it returned something, so a null passes down to
        // smoothed, where it is noticed.
        stages.updated = stages.ink ? KvGeometryUpdateInk(stages.ink, 0) : nullptr;
        const auto outlineStart = Clock::now();
        stages.outline = stages.updated ? KvGeometryOutline(stages.updated, tolerances.outline) : nullptr;
        const auto outlineEnd = Clock::now();
        stages.smoothed = stages.outline ? KvGeometrySmooth(stages.outline, tolerances.smooth, tolerances.sharpness) : nullptr;
        const auto end = Clock::now();
        // Stays set once a run has failed, even if later runs succeed, because the summed times
        // would then mix whole and broken runs.
        failed = failed || !stages.smoothed;
        // Neighbouring stages share a clock reading, so the three sums and the remainder for
        // Smooth add up to the total without gaps.
        createSeconds += std::chrono::duration<double>(updateStart - start).count();
        updateSeconds += std::chrono::duration<double>(outlineStart - updateStart).count();
        outlineSeconds += std::chrono::duration<double>(outlineEnd - outlineStart).count();
        totalSeconds += std::chrono::duration<double>(end - start).count();
    }
    if (failed) {
        state.SkipWithError("the pipeline returned null");
    } else {
        const double perRun = totalSeconds / static_cast<double>(state.iterations());
        // With 500 samples, a run of 1 ms gives 1e-3 * 1e9 / 500 = 2000 ns per point.
        state.counters["ns_per_point"] = perRun * 1e9 / samples;
        state.counters["create_share"] = createSeconds / totalSeconds;
        state.counters["update_share"] = updateSeconds / totalSeconds;
        state.counters["outline_share"] = outlineSeconds / totalSeconds;
        state.counters["outline_vertices"] = SegmentCount(stages.outline);
        // The union is timed separately and is not part of perRun, so this ratio can exceed 1. Its
        // polygons come from the updated ink of the last run, with the tolerance that Outline was
        // given.
        state.counters["union_share"] = UnionSeconds(UnionInput(stages.updated, tolerances.outline)) / perRun;
        state.counters["segments"] = SegmentCount(stages.smoothed);
        state.counters["max_deviation"] = MaxDeviation(stages.smoothed, stages.outline);
    }
    // The stages go before the root, since their handles must not be used after it is destroyed.
    // The next benchmark asks GetKvInk again and builds its own centre line, so no handle is
    // carried over.
    stages.Destroy();
    KvInkDestroy(GetKvInk());
}

// The union alone, on the polygons of the snapped ink of a stroke.
void Union(benchmark::State& state, StrokeKind kind)
{
    const std::vector<CKvPoint> points = Stroke(kind, static_cast<int>(state.range(0)));
    KvGeometry* centreLine = CentreLine(points);
    KvInkAttributes* circle = KvInkCreateInkAttributes(GetKvInk());
    KvGeometry* ink = KvGeometryCreateInk(centreLine, circle, 0);
    KvGeometry* updated = KvGeometryUpdateInk(ink, 0);
    // The polygons are plain Clipper paths, made once ahead of the loop; converting the ink is
    // therefore not timed.
    const ClipperLib::Paths polygons = UnionInput(updated, KvInkTolerancesForPenTip(4, 4).outline);
    for (auto _ : state)
        benchmark::DoNotOptimize(KvInkLib::PolygonUnion::Union(polygons));
    KvInkDestroy(GetKvInk());
}

// Outline alone, on the snapped ink of a stroke; counters: the polygons
// handed to the union and their vertices.
void OutlineStep(benchmark::State& state, StrokeKind kind)
{
    const std::vector<CKvPoint> points = Stroke(kind, static_cast<int>(state.range(0)));
    KvGeometry* centreLine = CentreLine(points);
    KvInkAttributes* circle = KvInkCreateInkAttributes(GetKvInk());
    KvGeometry* ink = KvGeometryCreateInk(centreLine, circle, 0);
    KvGeometry* updated = KvGeometryUpdateInk(ink, 0);
    const double tolerance = KvInkTolerancesForPenTip(4, 4).outline;
    // Destroying each result at once keeps memory from growing with the number of iterations, at
    // the price of including the destruction in the measured time.
    for (auto _ : state)
        KvGeometryDestroy(KvGeometryOutline(updated, tolerance));
    const auto& snapped = *static_cast<KvInkLib::CKvGeometry*>(reinterpret_cast<KvInkLib::KvGeometry*>(updated));
    ClipperLib::Paths envelope;
    // A separate, untimed call that repeats the envelope step for its counts. If it returns false,
    // the three counters are absent from the report instead of being zero.
    if (KvInkLib::InkEnvelope::Envelope(snapped, tolerance, envelope)) {
        std::size_t vertices = 0;
        for (const ClipperLib::Path& path : envelope)
            vertices += path.size();
        state.counters["envelope_polygons"] = static_cast<double>(envelope.size());
        state.counters["envelope_vertices"] = static_cast<double>(vertices);
        ClipperLib::Paths fill;
        // Only the return value is of interest; the filled polygons are discarded.
        state.counters["cut_at_crossings"] = KvInkLib::PolygonUnion::NonzeroFill(envelope, fill) ? 1 : 0;
    }
    KvInkDestroy(GetKvInk());
}

// Snapping alone, on the ink of a stroke.
void Snap(benchmark::State& state, StrokeKind kind)
{
    const std::vector<CKvPoint> points = Stroke(kind, static_cast<int>(state.range(0)));
    KvGeometry* centreLine = CentreLine(points);
    KvInkAttributes* circle = KvInkCreateInkAttributes(GetKvInk());
    KvGeometry* ink = KvGeometryCreateInk(centreLine, circle, 0);
    // The same ink is the input of every iteration, and its snapped copy is destroyed inside the
    // timed loop.
    for (auto _ : state)
        KvGeometryDestroy(KvGeometryUpdateInk(ink, 0));
    KvInkDestroy(GetKvInk());
}

// Smoothing alone, on the outline of a stroke.
void SmoothStep(benchmark::State& state, StrokeKind kind)
{
    const std::vector<CKvPoint> points = Stroke(kind, static_cast<int>(state.range(0)));
    KvGeometry* centreLine = CentreLine(points);
    KvInkAttributes* circle = KvInkCreateInkAttributes(GetKvInk());
    KvGeometry* ink = KvGeometryCreateInk(centreLine, circle, 0);
    KvGeometry* updated = KvGeometryUpdateInk(ink, 0);
    const KvInkTolerances tolerances = KvInkTolerancesForPenTip(4, 4);
    KvGeometry* outline = KvGeometryOutline(updated, tolerances.outline);
    // Smoothing needs an outline, so a null one ends the benchmark with an error before the loop.
    // This early return has to destroy the root as well.
    if (!outline) {
        state.SkipWithError("the outline is null");
        KvInkDestroy(GetKvInk());
        return;
    }
    for (auto _ : state)
        KvGeometryDestroy(KvGeometrySmooth(outline, tolerances.smooth, tolerances.sharpness));
    // The loop keeps none of its results, so one more run, not timed, supplies the segment count.
    KvGeometry* smoothed = KvGeometrySmooth(outline, tolerances.smooth, tolerances.sharpness);
    state.counters["segments"] = smoothed ? SegmentCount(smoothed) : 0;
    KvInkDestroy(GetKvInk());
}

// Four single steps with two sizes and the whole pipeline with four sizes, for six kinds of
// stroke: 6 * (4 * 2 + 4) = 72 runs.
void Register()
{
    const StrokeKind kinds[] = {StrokeKind::Handwriting, StrokeKind::Wave, StrokeKind::ZigZag, StrokeKind::RepeatedPoints,
        StrokeKind::TinyRadii, StrokeKind::HugeCoordinates};
    for (StrokeKind kind : kinds)
        benchmark::RegisterBenchmark((std::string("UpdateInk/") + Name(kind)).c_str(),
            [kind](benchmark::State& state) { Snap(state, kind); })
            ->Unit(benchmark::kMicrosecond)
            ->Arg(500)
            ->Arg(2000);
    for (StrokeKind kind : kinds)
        benchmark::RegisterBenchmark((std::string("Outline/") + Name(kind)).c_str(),
            [kind](benchmark::State& state) { OutlineStep(state, kind); })
            ->Unit(benchmark::kMicrosecond)
            ->Arg(500)
            ->Arg(2000);
    for (StrokeKind kind : kinds)
        benchmark::RegisterBenchmark((std::string("PolygonUnion/") + Name(kind)).c_str(),
            [kind](benchmark::State& state) { Union(state, kind); })
            ->Unit(benchmark::kMicrosecond)
            ->Arg(500)
            ->Arg(2000);
    for (StrokeKind kind : kinds)
        benchmark::RegisterBenchmark((std::string("Smooth/") + Name(kind)).c_str(),
            [kind](benchmark::State& state) { SmoothStep(state, kind); })
            ->Unit(benchmark::kMicrosecond)
            ->Arg(500)
            ->Arg(2000);
    for (StrokeKind kind : kinds) {
        auto* benchmark = benchmark::RegisterBenchmark((std::string("InkPipeline/") + Name(kind)).c_str(),
            [kind](benchmark::State& state) { InkPipeline(state, kind); });
        // The local variable hides the namespace's name, but a name in front of :: is looked up
        // among namespaces and types only, so benchmark::kMicrosecond still resolves. The Arg
        // values arrive as state.range(0), the number of samples.
        benchmark->Unit(benchmark::kMicrosecond)->Arg(50)->Arg(200)->Arg(500)->Arg(2000);
    }
}

// As a constant at namespace scope it is initialised before main, which registers the benchmarks
// as a side effect; no strokes or geometries are made at that point.
const int registered = (Register(), 0);

} // namespace

} // namespace ink_pipeline_benchmark
