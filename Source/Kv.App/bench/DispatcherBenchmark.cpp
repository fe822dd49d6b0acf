#include "Kv.App/Services/Threading/ThreadDispatcher.h"

#include "Kv.Shared.Types/Async/BlockingWait.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>

namespace dispatcher_benchmark {

namespace {

using Kestrova::Services::Threading::ThreadDispatcher;

// The process's dispatcher, made on the UI (main) thread.
ThreadDispatcher& Dispatcher()
{
    static ThreadDispatcher* dispatcher = [] {
        ThreadDispatcher* made = nullptr;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&made] { made = new ThreadDispatcher(); }, Qt::BlockingQueuedConnection);
        return made;
    }();
    return *dispatcher;
}

// Goal: under 50 us from a pool thread to the UI thread and back.
void RunOnUIAsyncRoundTrip(benchmark::State& state)
{
    auto& dispatcher = Dispatcher();
    int counter = 0;
    for (auto _ : state) {
        auto task = dispatcher.RunOnUIAsync([&counter] { ++counter; });
        Kestrova::Shared::Types::Async::BlockingWait(task);
    }
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(RunOnUIAsyncRoundTrip)->UseRealTime();

// Goal: 200,000 posts a second (ink posts one per pointer batch); the
// queue is drained inside the measurement.
void FireOnUIAndForgetThroughput(benchmark::State& state)
{
    auto& dispatcher = Dispatcher();
    std::atomic<std::int64_t> ran = 0;
    for (auto _ : state)
        dispatcher.FireOnUIAndForget([&ran] { ran.fetch_add(1, std::memory_order_relaxed); });
    auto drained = dispatcher.RunOnUIAsync([] {}, Kestrova::Shared::Services::Threading::UIPriority::Low, false);
    Kestrova::Shared::Types::Async::BlockingWait(drained);
    state.SetItemsProcessed(ran.load());
}
BENCHMARK(FireOnUIAndForgetThroughput)->UseRealTime();

} // namespace

} // namespace dispatcher_benchmark
