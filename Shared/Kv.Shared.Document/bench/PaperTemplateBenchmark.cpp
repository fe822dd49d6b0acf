/*
 * Times the drawing of two generated page graphics, a fine grid and a cloud outline. Each shape is
 * created before the loop, so only Draw is measured, and its result goes to DoNotOptimize to keep
 * the call from being removed.
 */
#include "Kv.Shared.Document/Geometry/Graphics/FluffyCloud.h"
#include "Kv.Shared.Document/Geometry/Graphics/GraphPaper.h"
#include "Kv.Shared.Document/PaperSize.h"

#include <benchmark/benchmark.h>

namespace paper_template_benchmark {

namespace {

using Kestrova::Shared::Document::PaperSize;
using Kestrova::Shared::Document::Geometry::Graphics::FluffyCloud;
using Kestrova::Shared::Document::Geometry::Graphics::GraphPaper;
using Kestrova::Shared::Types::Geometry::Rectangle2D;
using Kestrova::Shared::Types::Numerics::Length;
using Kestrova::Shared::Types::Numerics::UFloat;

// The finest grid on the largest sheet.
void OneMillimetreGridOnA0(benchmark::State& state)
{
    // A0 measures 841 by 1189 mm, so a 1 mm step fits about 841 times across and 1,189 times down.
    const auto a0 = PaperSize::A0().Dimensions();
    const auto paper = GraphPaper::CreateForPage(Rectangle2D(0, 0, a0.Width(), a0.Height()), Length::FromMillimeters(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(paper.Draw());
}
BENCHMARK(OneMillimetreGridOnA0)->Unit(benchmark::kMillisecond);

void CloudAroundLargeRectangle(benchmark::State& state)
{
    const auto cloud = FluffyCloud::CreateFromBounds(Rectangle2D(0, 0, 2000, 2000), UFloat(5.0f), UFloat(1.0f));
    for (auto _ : state)
        benchmark::DoNotOptimize(cloud.Draw());
}
BENCHMARK(CloudAroundLargeRectangle)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace paper_template_benchmark
