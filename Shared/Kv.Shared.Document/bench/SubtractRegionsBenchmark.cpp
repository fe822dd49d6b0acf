/*
 * Times the removal of a vertical band from a highlight made of many line quads. The quads are
 * laid out once, and every pass works on a new highlight.
 */
#include "Kv.Shared.Document/Data/DataTextHighlight.h"

#include <benchmark/benchmark.h>

namespace subtract_regions_benchmark {

namespace {

using Kestrova::Shared::Document::Data::DataTextHighlight;
using Kestrova::Shared::Types::Geometry::TextQuad2D;

// A long highlight over 1,000 line fragments, erased by a stroke across the
// middle of every line.
void SubtractRegionsFromThousandQuads(benchmark::State& state)
{
    QList<TextQuad2D> regions;
    QList<TextQuad2D> subtrahends;
    for (int i = 0; i < 1000; ++i) {
        // Lines are 10 high on a pitch of 12. The eraser reaches 1 beyond its line on both sides,
        // so it crosses the full height without touching the neighbouring lines.
        const double y = i * 12.0;
        regions.append(TextQuad2D({0, y}, {400, y}, {400, y + 10}, {0, y + 10}));
        subtrahends.append(TextQuad2D({150, y - 1}, {250, y - 1}, {250, y + 11}, {150, y + 11}));
    }
    for (auto _ : state) {
        // SubtractRegions changes the highlight, so it is refilled in each pass; SetRegions is
        // therefore part of the measured time.
        DataTextHighlight highlight;
        highlight.SetRegions(regions);
        highlight.SubtractRegions(subtrahends);
        benchmark::DoNotOptimize(highlight.Regions());
    }
}
BENCHMARK(SubtractRegionsFromThousandQuads)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace subtract_regions_benchmark
