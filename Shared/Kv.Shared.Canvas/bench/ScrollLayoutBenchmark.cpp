/*
 * Times a layout's response to a scroll event and, as a floor to compare it with, a bare
 * visibility test over the same number of page rectangles. Both benchmarks flip the offset between
 * 0 and 797, so no iteration repeats the view of the one before. The layout benchmark works under
 * a virtual clock that its own loop advances, so delays inside the pass cost no wall time. The
 * page counts are equal in both, which lets the results be read side by side.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/Layouts/DocumentViewerStackLayout.h"

#include "../tests/KestrovaCanvas/Layouts/LayoutFakes.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>

namespace scroll_layout_benchmark {

namespace {

using namespace Kestrova::Shared::Canvas::KestrovaCanvas;
using namespace Kestrova::Shared::Canvas::KestrovaCanvas::Testing;
using Kestrova::Shared::Document::Enumerations::PageFitMode;
using Kestrova::Shared::Types::Geometry::Rectangle2D;

// One scroll event of a vertical stack: the page state update and the
// whole pass after it (its waits run in virtual time), alternating between
// two positions so that every event changes the view.
void ScrollEventThroughTheLayout(benchmark::State& state)
{
    Kestrova::Shared::Diagnostics::UIThreadRegistry::Register();
    const auto time = std::make_shared<Kestrova::Shared::Types::Async::VirtualTimeSource>();
    // Installed before the layout is built, and the former source is kept so that it can be put
    // back after the loop.
    const auto previous = Kestrova::Shared::Types::Async::TimeSource::SetCurrent(time);
    const auto pages = MakePages(static_cast<int>(state.range(0)));
    Layouts::DocumentViewerStackLayout layout(Vdt(), Ti(), PointerState(), 5.0, false, false, true);
    layout.Apply(AsPages(pages), PageFitMode::Zoom, 1);
    layout.UpdateOffset(Rectangle2D(0, 0, 800, 600), PageFitMode::Zoom, false);
    double y = 0;
    for (auto _ : state) {
        y = y == 0 ? 797 : 0;
        const auto pass = layout.OnViewChanged(0, y, 1);
        // Advancing by single milliseconds, with events processed after each, lets work posted at
        // one tick run before the next tick arrives.
        for (int i = 0; i < 25; ++i) {
            time->Advance(std::chrono::milliseconds(1));
            QCoreApplication::processEvents();
        }
        benchmark::DoNotOptimize(layout.MostVisiblePageNumber());
    }
    Kestrova::Shared::Types::Async::TimeSource::SetCurrent(previous);
    Kestrova::Shared::Diagnostics::UIThreadRegistry::Unregister();
}
BENCHMARK(ScrollEventThroughTheLayout)->Arg(10)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The least any update does: every page rectangle tested against the
// viewport once.
void PlainLoopOverThePageRectangles(benchmark::State& state)
{
    std::vector<Rectangle2D> rectangles;
    // Pages are 792 high with gaps of 5, so page i starts at i * 797. Offset 0 shows only the
    // first page, offset 797 only the second.
    for (int i = 0; i < state.range(0); ++i)
        rectangles.emplace_back(0, i * 797.0, 612, i * 797.0 + 792);
    double y = 0;
    for (auto _ : state) {
        y = y == 0 ? 797 : 0;
        const Rectangle2D viewport(0, y, 800, y + 600);
        int visible = 0;
        for (const auto& r : rectangles)
            visible += r.MinX() <= viewport.MaxX() && viewport.MinX() <= r.MaxX() && r.MinY() <= viewport.MaxY()
                       && viewport.MinY() <= r.MaxY();
        benchmark::DoNotOptimize(visible);
    }
}
BENCHMARK(PlainLoopOverThePageRectangles)->Arg(10)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace scroll_layout_benchmark
