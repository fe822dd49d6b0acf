// One start-up phase recorded: the record kept in memory and appended to
// the trace file on disk, as each phase of a launch does. Goal: p99 under
// 1 ms a phase.
#include "Kv.App/Services/AppLaunch/StartupMetrics/StartupMetricsDiskCache.h"
#include "Kv.App/Services/AppLaunch/StartupMetrics/StartupMetricsManager.h"
#include "Kv.App/Services/AppLaunch/StartupMetrics/TimerControlMediator.h"

#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Types/Async/BlockingWait.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <vector>

namespace startup_phase_benchmark {

namespace {

using namespace Kestrova;

// Drops each event it is handed, so the times measured hold the work of the metrics manager and
// its disk cache and none of a metrics backend.
class SilentMetrics final : public Services::IMetricEvents
{
public:
    void ApplicationStartupCompletedSuccessfully(const QStringList&) override {}
    void PreviousApplicationStartupFailed(const QStringList&) override {}
    void OnException(const std::exception_ptr&, bool) override {}
    void OnError(const QString&) override {}
    void OnWarning(const QString&) override {}
    void OnAppStartup(Services::MetricDuration) override {}
    void OnDocumentOpen(Controllers::ContextResponseType, const QString&, Services::MetricDuration, std::uint64_t) override {}
    void OnDocumentUploadStart() override {}
    void OnDocumentUploadComplete(Services::MetricDuration) override {}
    void OnAppCrash() override {}
    // The co_return makes this a coroutine, so a caller that awaits the flush gets a real task
    // with no work in it.
    Shared::Types::Async::SharedTask<void> Flush() override { co_return; }
};

void PhaseCompletedWithItsDiskAppend(benchmark::State& state)
{
    // Declared first and so destroyed last: the folder is removed only after this function's own
    // references to the cache and the manager are gone.
    QTemporaryDir dir;
    const auto metrics = std::make_shared<SilentMetrics>();
    const auto cache = std::make_shared<Services::StartupMetricsDiskCache>(
        metrics, std::make_shared<Shared::Services::Storage::DirectoryWrapper>(
                     dir.path(), Shared::Services::Storage::StorageType::LocalState));
    auto manager = std::make_shared<Services::StartupMetricsManager>(
        metrics, std::make_shared<Services::StartupEventSource>(cache), std::make_shared<Services::TimerControlMediator>());
    // The activation runs to its end before the loop, so its cost is in none of the samples.
    Shared::Types::Async::BlockingWait(manager->ApplicationActivated(Services::ApplicationPreviousExecutionState::NotRunning));
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The wait sits between the two clock reads, so a sample covers the phase's whole task and
        // not just the call that starts it.
        Shared::Types::Async::BlockingWait(manager->PhaseCompleted(Services::StartupPhase::ServicesCreatedPhase1));
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    // The percentiles below are read by position, which needs ascending order. With 2000 samples
    // p50 is element 1000 and p99 is element 2000 * 99 / 100 = 1980, which leaves 19 samples above
    // it.
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["p50_us"] = times[times.size() / 2];
        state.counters["p99_us"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    }
}

} // namespace

// The fixed count keeps the sample size, and with it the position of p99, the same from run to
// run.
BENCHMARK(PhaseCompletedWithItsDiskAppend)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace startup_phase_benchmark
