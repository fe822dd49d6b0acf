// The window facade's pointer report: 100,000 moves over the content, each
// mapped into the content's coordinates and raised to one listener (goal:
// under 1 µs a move, no allocation).
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Services/WindowManagement/ApplicationWindowFacade.h"
#include "Kv.App/Services/WindowManagement/WindowTitleBarFacade.h"

#include "Services/WindowManagement/PlatformWindowDouble.h"

#include <QQuickItem>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

namespace {

// The benchmark thread's allocations only.
thread_local long long g_windowPointerAllocations = 0;

} // namespace

// Replaces the global operator for the whole program, so library code linked to it is counted as
// well. The default array form calls this one, so array allocations count too. The counter belongs
// to the calling thread.
void* operator new(std::size_t size)
{
    ++g_windowPointerAllocations;
    // malloc(0) may return null, which would look like a failure, so an empty request asks for one
    // byte.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

// The sized form must match as well, since the memory comes from malloc.
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace window_pointer_benchmark {

using namespace Kestrova::Services;
using namespace Kestrova::Services::WindowManagement;

void BM_OnPointerMoved(benchmark::State& state)
{
    constexpr int Moves = 100000;
    QObject context;
    auto platform = std::make_shared<Testing::PlatformWindowDouble>();
    ApplicationWindowFacade facade(std::make_shared<UIThreadService>(&context), std::make_shared<WindowTitleBarFacade>(),
                                   true, platform);
    QQuickItem content;
    // An offset from the origin, so that mapping a point into the content really changes it.
    content.setPosition(QPointF(48, 32));
    facade.SetContent(&content);
    double sum = 0;
    auto listening = facade.OnPointerMoved.Subscribe([&sum](IApplicationWindowFacade*, QPointF p) { sum += p.x(); });
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = g_windowPointerAllocations;
        // Walks the points row by row: i = 1281 gives (1, 1), and the last move is in row 78. No
        // two moves in a row share a point.
        for (int i = 0; i < Moves; ++i)
            facade.OnContentPointerMoved(QPointF(i % 1280, (i / 1280) % 800));
        // A difference taken around the moves leaves out allocations by the set-up and the
        // library.
        allocations += g_windowPointerAllocations - before;
    }
    benchmark::DoNotOptimize(sum);
    const auto moves = static_cast<long long>(state.iterations()) * Moves;
    state.SetItemsProcessed(moves);
    // A rate inverted: seconds per move rather than moves per second.
    state.counters["time_per_move"] =
        benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0)
        state.SkipWithError("a pointer move allocated");
    // The content is declared after the facade and so destroyed before it; the facade must let go
    // of it first.
    facade.SetContent(nullptr);
    facade.Dispose();
}

BENCHMARK(BM_OnPointerMoved)->Unit(benchmark::kMillisecond);

} // namespace window_pointer_benchmark
