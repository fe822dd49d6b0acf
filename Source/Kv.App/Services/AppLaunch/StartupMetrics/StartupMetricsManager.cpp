/*
 * Measures the launch with a total clock and a phase clock and passes each reported step on to the
 * event source. Activation awaits the source's initialisation before its own records; a completed
 * phase takes its time from the phase clock on the way. The clocks are touched under _timerMutex,
 * which is never held across an await. Completion reports the total, has the source discard its
 * records and then sets _isFinished, after which further reports return without doing anything.
 */
#include "Kv.App/Services/AppLaunch/StartupMetrics/StartupMetricsManager.h"

#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.Shared.Diagnostics/Guard.h"

#include <chrono>

namespace Kestrova::Services {

using Shared::Types::Async::SharedTask;

namespace {

// Drops the fraction rather than rounding: 1999.7 ms counts as 1999.
int64_t WholeMilliseconds(Patterns::Stopwatch::Duration elapsed)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

} // namespace

StartupMetricsManager::StartupMetricsManager(std::shared_ptr<IMetricEvents> metricsService,
                                             std::shared_ptr<IStartupEventSource> eventSource,
                                             std::shared_ptr<ITimerControlMediator> timerControl,
                                             AnalyticsSource analytics)
    : _metricsService(std::move(metricsService))
    , _eventSource(std::move(eventSource))
    , _timerControl(std::move(timerControl))
    , _analytics(std::move(analytics))
    , _totalTimer(QString())
    , _phaseTimer(QString())
{
    Shared::Diagnostics::Guard::IsNotNull(_metricsService, "metricsService");
    Shared::Diagnostics::Guard::IsNotNull(_eventSource, "eventSource");
    Shared::Diagnostics::Guard::IsNotNull(_timerControl, "timerControl");
    _pauseConnection = _timerControl->Pause.Subscribe([this] { PauseTimers(); });
    _resumeConnection = _timerControl->Resume.Subscribe([this] { ResumeTimers(); });
}

void StartupMetricsManager::PauseTimers()
{
    std::lock_guard lock(_timerMutex);
    _phaseTimer.Pause();
    _totalTimer.Pause();
    _paused = true;
}

void StartupMetricsManager::ResumeTimers()
{
    std::lock_guard lock(_timerMutex);
    _phaseTimer.Resume();
    _totalTimer.Resume();
    _paused = false;
}

// Reading and restarting share one lock, so no pause or second reader gets in between and no time
// is counted for two phases. Phases ending at 1200 ms and 1500 ms of counted time give 1200 and
// 300.
int64_t StartupMetricsManager::TakePhaseMilliseconds()
{
    std::lock_guard lock(_timerMutex);
    const int64_t elapsed = WholeMilliseconds(_phaseTimer.Elapsed());
    _phaseTimer.Restart();
    // A phase that ends while the clocks stand still starts standing still.
    if (_paused)
        _phaseTimer.Pause();
    return elapsed;
}

SharedTask<void> StartupMetricsManager::ApplicationActivated(ApplicationPreviousExecutionState state)
{
    if (_isFinished.load())
        co_return;
    // The flag is set only after Initialise has finished, so an activation whose Initialise throws
    // leaves it unset and the next one tries again. The exchange lets a single caller record the
    // preamble even if two activations got this far together.
    if (!_isApplicationActivatedAlready.load()) {
        auto initialising = _eventSource->Initialise();
        co_await std::move(initialising);
        if (!_isApplicationActivatedAlready.exchange(true)) {
            auto preamble = _eventSource->ApplicationPreambleCompleted(TakePhaseMilliseconds());
            co_await std::move(preamble);
        }
    }
    auto activated = _eventSource->ApplicationActivated(state);
    co_await std::move(activated);
}

SharedTask<void> StartupMetricsManager::PhaseCompleted(StartupPhase phase)
{
    if (_isFinished.load())
        co_return;
    auto completing = _eventSource->PhaseCompleted(phase, TakePhaseMilliseconds());
    co_await std::move(completing);
}

SharedTask<void> StartupMetricsManager::CampaignIdDiscovered(QString campaignId)
{
    if (_isFinished.load())
        co_return;
    auto discovered = _eventSource->CampaignIdDiscovered(std::move(campaignId));
    co_await std::move(discovered);
}

SharedTask<void> StartupMetricsManager::ApplicationWindowVisibilityChanged(bool visible)
{
    if (_isFinished.load())
        co_return;
    auto changing = _eventSource->ApplicationWindowVisibilityChanged(visible);
    co_await std::move(changing);
}

SharedTask<void> StartupMetricsManager::IgnoreExecutionDuration(std::function<SharedTask<void>()> codeToExecute)
{
    PauseTimers();
    // Kept until the clocks run again: a failing callback, whether it throws at once or while
    // awaited, must not leave them paused, and its exception still reaches the caller.
    std::exception_ptr failure;
    try {
        auto running = codeToExecute();
        co_await std::move(running);
    } catch (...) {
        failure = std::current_exception();
    }
    ResumeTimers();
    if (failure)
        std::rethrow_exception(failure);
}

SharedTask<void> StartupMetricsManager::StartupCompleted()
{
    Patterns::Stopwatch::Duration elapsed;
    {
        // Read before anything is reported, so the reporting itself does not lengthen the launch
        // time.
        std::lock_guard lock(_timerMutex);
        elapsed = _totalTimer.Elapsed();
    }
    // One report a launch, also when two completions race.
    if (_isFinished.load() || _isCompleting.exchange(true))
        co_return;
    // Listeners run while IsFinished still answers false; it turns true only after the discard
    // below.
    Finished.Raise();
    {
        std::lock_guard lock(_timerMutex);
        _totalTimer.StopAndReset();
        _phaseTimer.StopAndReset();
    }
    const auto total = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed);
    if (_analytics) {
        if (const auto analytics = _analytics())
            analytics->TrackTiming(Enumerations::AnalyticsCategory::App, QStringLiteral("AppLaunchDuration"), total);
    }
    _metricsService->OnAppStartup(std::chrono::duration_cast<MetricDuration>(elapsed));
    auto completing = _eventSource->StartupCompleted(total.count());
    co_await std::move(completing);
    _metricsService->ApplicationStartupCompletedSuccessfully(_eventSource->Serialise());
    auto discarding = _eventSource->Discard();
    co_await std::move(discarding);
    _isFinished = true;
}

} // namespace Kestrova::Services
