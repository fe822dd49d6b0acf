#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include <benchmark/benchmark.h>

#include <QString>

namespace path_geometry2_d_bench {

using Kestrova::Shared::Types::Geometry::PathGeometry2D;

namespace {

// A path of 10,000 commands in the written form: moves, lines, cubic and
// quadratic Béziers and arcs.
QString TenThousandCommands()
{
    using namespace Kestrova::Shared::Types::Geometry;
    PathGeometry2D path;
    PathFigure2D* figure = nullptr;
    for (int i = 0; i < 10000; ++i) {
        const Point2D p((i % 977) * 1.37, (i % 613) * -2.11);
        switch (i % 10) {
        case 0:
            path.Figures().push_back(std::make_shared<PathFigure2D>(p));
            figure = path.Figures().back().get();
            break;
        case 1: case 2: case 3: case 4:
            figure->AppendLine(p);
            break;
        case 5: case 6:
            figure->AppendBezier(p, Point2D(p.X() + 1, p.Y() + 1), Point2D(p.X() + 2, p.Y() + 2));
            break;
        case 7:
            figure->AppendBezier(p, Point2D(p.X() + 3, p.Y()));
            break;
        case 8:
            figure->AppendArc(p, 5, 3, Kestrova::Shared::Types::Numerics::Angle(0.5),
                              Enumerations::RotationDirection::CounterClockwise, true);
            break;
        default:
            figure->SetIsClosed(true);
            break;
        }
    }
    return path.Abbreviation();
}

void BM_ReadPath(benchmark::State& state)
{
    const QString text = TenThousandCommands();
    for (auto _ : state) {
        PathGeometry2D path(text);
        benchmark::DoNotOptimize(path.Figures().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
    state.counters["commands"] = 10000;
}
BENCHMARK(BM_ReadPath)->Unit(benchmark::kMillisecond);

void BM_WritePath(benchmark::State& state)
{
    const PathGeometry2D path(TenThousandCommands());
    qsizetype size = 0;
    for (auto _ : state) {
        const QString text = path.Abbreviation();
        size = text.size();
        benchmark::DoNotOptimize(text.constData());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
}
BENCHMARK(BM_WritePath)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace path_geometry2_d_bench
