/*
 * Times the creation of a measured polyline whose labels compete for space. The measure and the
 * segments are prepared once, and each pass builds the whole appearance from them.
 */
#include "Kv.Shared.Document/Data/DataAppearance.h"

#include "KvTesting/Document/FakeGeometryService.h"

#include <benchmark/benchmark.h>

namespace polyline_label_benchmark {

namespace {

using Kestrova::Shared::Document::Data::DataAppearance;
using Kestrova::Shared::Document::Data::DataMeasure;
using Kestrova::Shared::Document::Data::DataNumberFormat;
using Kestrova::Shared::Types::Geometry::Line2D;
using Kestrova::Shared::Types::Numerics::UFloat;

// A measured zigzag of 200 short segments whose labels crowd each other,
// so most of them walk the candidate positions before they find room.
void PolylineLabelSearchOf200Segments(benchmark::State& state)
{
    // Installed before the timed loop, so the set-up of the fake services is not measured.
    Kestrova::Testing::Document::FakeCanvasServiceLocator::Install();
    DataNumberFormat scale;
    scale.SetMultiplier(1);
    scale.SetUnits(QStringLiteral("pt"));
    scale.SetPrecision(1);
    DataMeasure measure;
    // One format serves both the x scale and the distance.
    measure.SetScaleX(QList<DataNumberFormat>{scale});
    measure.SetDistance(QList<DataNumberFormat>{scale});
    QList<Line2D> segments;
    for (int i = 0; i < 200; ++i) {
        const double x = i * 20.0;
        // Even segments rise and odd ones fall, each starting where the last ended: (0, 0) to (20,
        // 60), then (20, 60) to (40, 0). Each is about 63.2 long but advances only 20 in x.
        segments.append(i % 2 == 0 ? Line2D(x, 0, x + 20, 60) : Line2D(x, 60, x + 20, 0));
    }
    for (auto _ : state) {
        auto result = DataAppearance::CreatePolylength(segments, UFloat(1), {}, std::nullopt, measure);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(PolylineLabelSearchOf200Segments)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace polyline_label_benchmark
