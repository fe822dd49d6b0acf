// The pointer moving over a grid of window positions under each reveal
// strategy: time per move (goal: under 2 us), and the heap allocations of
// moves that change nothing (goal: none), counted by this program's
// allocator.
#include "Views/Workspace/ChromeFakes.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

namespace {

// This thread's only: the settings store writes its files on a thread of
// its own.
thread_local long long g_allocations = 0;

} // namespace

void* operator new(std::size_t size)
{
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

using namespace Kestrova::Views::Workspace;
using Strategy = Kestrova::Enumerations::ChromeRevealStrategy;

std::vector<QPointF> Grid()
{
    std::vector<QPointF> points;
    for (int y = 0; y <= 800; y += 20)
        for (int x = 0; x <= 1280; x += 40)
            points.emplace_back(x, y);
    // The edges, where the regions are.
    for (int i = 0; i <= 30; ++i) {
        points.emplace_back(i, 400);
        points.emplace_back(600, i);
    }
    return points;
}

void BM_PointerMove(benchmark::State& state)
{
    const auto strategy = static_cast<Strategy>(state.range(0));
    Testing::ChromeRig rig;
    rig.SetStrategy(strategy);
    rig.Chrome->SetIsProximityShowAvailable(true);
    rig.Chrome->SetIsProximityShowVoidAllowedLeftSideBar(true);
    rig.Machine.SetInitialChromeState();
    const std::vector<QPointF> points = Grid();
    long long idleMoves = 0;
    long long idleAllocations = 0;
    for (auto _ : state) {
        for (const QPointF& p : points) {
            rig.Machine.OnPointerMoved(p);
            // The same position again changes nothing.
            const long long before = g_allocations;
            rig.Machine.OnPointerMoved(p);
            idleAllocations += g_allocations - before;
            ++idleMoves;
        }
    }
    const auto moves = static_cast<long long>(state.iterations()) * static_cast<long long>(points.size()) * 2;
    state.SetItemsProcessed(moves);
    // Seconds per move, shown with its SI prefix.
    state.counters["time_per_move"] =
        benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["idle_moves"] = static_cast<double>(idleMoves);
    state.counters["idle_allocations"] = static_cast<double>(idleAllocations);
    if (idleAllocations != 0)
        state.SkipWithError("a move that changed nothing allocated");
}

BENCHMARK(BM_PointerMove)
    ->Arg(static_cast<int>(Strategy::Standard_Toggle))
    ->Arg(static_cast<int>(Strategy::Standard_CycleFirstTopAddLeftThenNone))
    ->Arg(static_cast<int>(Strategy::Compact));

} // namespace
