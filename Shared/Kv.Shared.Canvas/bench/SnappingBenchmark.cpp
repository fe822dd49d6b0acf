/*
 * Compares the snapping service's per-move query with a brute-force scan over the same points, and
 * times registering the points. AnnotationPoints supplies the targets and Moving the dragged
 * selection, so the query and the scan see equal input at equal counts. Points are generated
 * before each timed loop and never counted.
 */
#include "Kv.Shared.Canvas/Services/Snapping/SnapExtensions.h"
#include "Kv.Shared.Canvas/Services/Snapping/SnappingService.h"

#include "../tests/Services/Snapping/FakeCanvasState.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <random>

namespace snapping_benchmark {

namespace {

using namespace Kestrova::Shared::Canvas::Services::Snapping;
namespace Testing = Kestrova::Shared::Canvas::Testing;
namespace Geo = Kestrova::Shared::Types::Geometry;

// Points of count / 5 annotations scattered over a letter page.
std::vector<SnapPoint> AnnotationPoints(size_t count)
{
    // The fixed seed makes every call with the same count return the same points, which keeps the
    // query and the scan comparable.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(0, 612), y(0, 792), size(5, 80);
    std::vector<SnapPoint> points;
    while (points.size() < count) {
        const double left = x(random), top = y(random);
        const auto box = SnapExtensions::GetSnapPoints(Geo::Rectangle2D(left, top, left + size(random), top + size(random)),
                                                       Geo::Matrix2D::Identity());
        points.insert(points.end(), box.begin(), box.end());
    }
    // Boxes are appended whole, so the last one may overshoot; the cut leaves exactly count
    // points.
    points.resize(count);
    return points;
}

// A selection's five points.
const std::vector<SnapPoint> Moving = {
    {300.3, 400.2, SnapPointType::Corner}, {340.1, 400.2, SnapPointType::Corner}, {300.3, 430.7, SnapPointType::Corner},
    {340.1, 430.7, SnapPointType::Corner}, {320.2, 415.45, SnapPointType::Center}};

void SnapToPointPerMove(benchmark::State& state)
{
    SnappingService service(std::make_shared<Testing::FakeCanvasModelUI>(),
                            std::make_shared<Testing::FakeCanvasSettings>());
    // Registered once before the loop, so only the query is timed.
    service.RegisterSnapPoints(AnnotationPoints(static_cast<size_t>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(service.SnapToPoint(Moving, Qt::NoModifier, 1.5));
}
BENCHMARK(SnapToPointPerMove)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The scan the sorted lists replace: every point against every source.
void LinearScanPerMove(benchmark::State& state)
{
    const auto points = AnnotationPoints(static_cast<size_t>(state.range(0)));
    // About 6.67. The divisor is the same 1.5 that SnapToPoint receives above.
    const double threshold = 10 / 1.5;
    for (auto _ : state) {
        // The axes are searched independently, so the best x and the best y may come from
        // different targets. Infinity remains when nothing lies within the threshold.
        double bestX = std::numeric_limits<double>::infinity(), bestY = bestX;
        for (const SnapPoint& s : Moving) {
            for (const SnapPoint& t : points) {
                // Centers are compared only with centers, and every other type only with types
                // that are not centers.
                if ((s.PointType == SnapPointType::Center) != (t.PointType == SnapPointType::Center))
                    continue;
                const double dx = std::abs(s.X - t.X), dy = std::abs(s.Y - t.Y);
                // A target with dx 4 and dy 50 can improve bestX while leaving bestY alone.
                if (dx < threshold && dx < bestX)
                    bestX = dx;
                if (dy < threshold && dy < bestY)
                    bestY = dy;
            }
        }
        benchmark::DoNotOptimize(bestX);
        benchmark::DoNotOptimize(bestY);
    }
}
BENCHMARK(LinearScanPerMove)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void RegisterSnapPointsOf1000Annotations(benchmark::State& state)
{
    const auto points = AnnotationPoints(5000);
    for (auto _ : state) {
        // A new service per iteration makes every registration start from empty; its construction
        // and destruction are part of the measured time.
        SnappingService service(std::make_shared<Testing::FakeCanvasModelUI>(),
                                std::make_shared<Testing::FakeCanvasSettings>());
        service.RegisterSnapPoints(points);
        benchmark::DoNotOptimize(service.SnapPointCount());
    }
}
BENCHMARK(RegisterSnapPointsOf1000Annotations)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace snapping_benchmark
