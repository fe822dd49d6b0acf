// The path fitter against lib2geom's bezier_fit_cubic_r at the same error
// bound (both compare it with squared distances) on the same points: a
// handwriting centre line and the outline of the same stroke.  Counters:
// segments, and max_error, the largest distance of a point from the fitted
// chain.
#include "BenchStrokes.h"

#include "kv_bezier.h"
#include "kv_geometry.h"
#include "kv_ink_tolerances.h"
#include "kv_point.h"
#include "path_fitter.h"

#include <2geom/bezier-utils.h>
#include <2geom/point.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>

namespace fitter_comparison_benchmark {

namespace {

using namespace KvInkBench;
using Curve = std::array<CKvPoint, 4>;

// std::unique drops only neighbours that SamePoint accepts, so a stroke that returns to an earlier
// position later on keeps both points. The vector is taken by value and the caller's copy stays as
// it was.
std::vector<CKvPoint> WithoutRepeats(std::vector<CKvPoint> points)
{
    points.erase(std::unique(points.begin(), points.end(), KvInkLib::SamePoint), points.end());
    return points;
}

// The third coordinate is the pen radius, which changes along the stroke. Setting it to 0 leaves a
// plain curve in the plane, the same input that lib2geom gets from x and y alone.
std::vector<CKvPoint> CentreLinePoints()
{
    std::vector<CKvPoint> points = Handwriting(500);
    for (CKvPoint& p : points)
        p.pressure = 0;
    return points;
}

// The longest polygon of the stroke's outline, as an open run.
std::vector<CKvPoint> OutlinePoints()
{
    KvInk* root = GetKvInk();
    KvGeometry* centreLine = KvInkCreateGeometry(root);
    const std::vector<CKvPoint> samples = Handwriting(500);
    KvPath* path = KvGeometryAddPath(centreLine);
    // A path begins with a Move that holds one point; the lines after it store both ends, so each
    // start repeats the previous end. 500 samples give one Move and 499 lines.
    KvSegmentAddPoint(KvPathAddSegment(path, kMove), 0, samples[0]);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        KvSegment* line = KvPathAddSegment(path, kLine);
        KvSegmentAddPoint(line, 0, samples[i - 1]);
        KvSegmentAddPoint(line, 1, samples[i]);
    }
    const KvInkTolerances tolerances = KvInkTolerancesForPenTip(4, 4);
    KvGeometry* ink = KvGeometryCreateInk(centreLine, KvInkCreateInkAttributes(root), 0);
    KvGeometry* outline = KvGeometryOutline(KvGeometryUpdateInk(ink, 0), tolerances.outline);
    std::vector<CKvPoint> longest;
    for (int p = 0; p < KvGeometryGetNumPaths(outline); ++p) {
        KvPath* polygon = KvGeometryGetPath(outline, p);
        // The Move supplies the first corner and each line adds its end, point 1. The edge back to
        // the start is not added, which leaves the run open.
        std::vector<CKvPoint> points{KvSegmentGetPoint(KvPathGetSegment(polygon, 0), 0)};
        for (int s = 1; s < KvPathGetNumSegments(polygon); ++s)
            points.push_back(KvSegmentGetPoint(KvPathGetSegment(polygon, s), 1));
        if (points.size() > longest.size())
            longest = points;
    }
    // The points were copied into the vector by value, so they remain usable after the root is
    // destroyed.
    KvInkDestroy(root);
    return longest;
}

// Measures to the nearest of 101 samples per curve, both ends included, and not to the curve
// itself, so the result can be slightly too large but never too small, apart from rounding. The
// work grows with points times curves, which is why it stays outside the timed loop.
double MaxError(const std::vector<CKvPoint>& points, const std::vector<Curve>& curves)
{
    std::vector<CKvPoint> samples;
    for (const Curve& curve : curves)
        for (int i = 0; i <= 100; ++i)
            samples.push_back(KvInkLib::Bezier::Evaluate(curve, i / 100.0));
    double worst = 0;
    for (const CKvPoint& p : points) {
        double nearest = INFINITY;
        for (const CKvPoint& q : samples)
            nearest = std::min(nearest, std::hypot(p.x - q.x, p.y - q.y));
        worst = std::max(worst, nearest);
    }
    return worst;
}

std::vector<Curve> FitKestrova(const std::vector<CKvPoint>& points, double error)
{
    KvInkLib::KvPathFitter fitter(points);
    const auto fit = fitter.Fit(error);
    std::vector<Curve> curves;
    std::size_t j = 0;
    // A command's value is the number of points it uses, and segments share none: commands 2, 4
    // take points 0-1 and then 2-5. A line becomes a cubic with doubled ends, so that MaxError can
    // evaluate both kinds with one formula.
    for (const std::uint16_t command : fit.commands) {
        const auto& p = fit.points;
        if (command == 2)
            curves.push_back({p[j], p[j], p[j + 1], p[j + 1]});
        else
            curves.push_back({p[j], p[j + 1], p[j + 2], p[j + 3]});
        j += command;
    }
    return curves;
}

std::vector<Curve> FitLib2geom(const std::vector<Geom::Point>& data, double error)
{
    // Room for one cubic of four control points per data point, matching the maximum number of
    // curves passed as the last argument. If the call reports failure with a negative count, the
    // loop below does not run and the result is empty.
    std::vector<Geom::Point> bezier(4 * data.size());
    const int count = Geom::bezier_fit_cubic_r(bezier.data(), data.data(), static_cast<int>(data.size()), error,
        static_cast<unsigned>(data.size()));
    std::vector<Curve> curves;
    for (int i = 0; i < count; ++i) {
        Curve curve;
        for (int k = 0; k < 4; ++k)
            curve[k] = {bezier[4 * i + k][Geom::X], bezier[4 * i + k][Geom::Y], 0};
        curves.push_back(curve);
    }
    return curves;
}

void Fit(benchmark::State& state, bool lib2geom, bool outline, double error)
{
    // Built once, on the first benchmark that runs, and shared by the others. Being local to the
    // function they are not built during registration, which happens before main.
    static const std::vector<CKvPoint> centreLine = WithoutRepeats(CentreLinePoints());
    static const std::vector<CKvPoint> outlinePoints = WithoutRepeats(OutlinePoints());
    const std::vector<CKvPoint>& points = outline ? outlinePoints : centreLine;
    // The conversion to lib2geom's type is done before timing starts. Turning the results into
    // curves is inside the timed loop for both fitters.
    std::vector<Geom::Point> data;
    for (const CKvPoint& p : points)
        data.emplace_back(p.x, p.y);

    std::vector<Curve> curves;
    for (auto _ : state) {
        curves = lib2geom ? FitLib2geom(data, error) : FitKestrova(points, error);
        benchmark::DoNotOptimize(curves);
    }
    state.counters["points"] = static_cast<double>(points.size());
    state.counters["segments"] = static_cast<double>(curves.size());
    // Uses the curves of the last iteration. Without curves MaxError would give infinity, so -1
    // marks a fit that returned nothing.
    state.counters["max_error"] = curves.empty() ? -1 : MaxError(points, curves);
}

void Register()
{
    for (bool outline : {false, true})
        for (double error : {0.01, 0.1, 1.0})
            for (bool lib2geom : {false, true}) {
                // std::to_string writes six decimals, and four characters of it are kept: 0.01
                // becomes "0.01", 0.1 becomes "0.10" and 1.0 becomes "1.00".
                const std::string name = std::string("Fit/") + (lib2geom ? "lib2geom" : "kestrova") + "/"
                    + (outline ? "outline" : "centre-line") + "/error:" + std::to_string(error).substr(0, 4);
                // The captures are copies because the loop variables are gone by the time the
                // benchmark runs.
                benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
                    Fit(state, lib2geom, outline, error);
                })->Unit(benchmark::kMicrosecond);
            }
}

// Initialising this constant runs Register before main; the comma operator discards the void
// result and supplies the 0.
const int registered = (Register(), 0);

} // namespace

} // namespace fitter_comparison_benchmark
