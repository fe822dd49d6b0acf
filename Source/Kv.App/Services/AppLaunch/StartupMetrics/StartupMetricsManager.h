#pragma once

#include "Kv.App/Services/AppLaunch/StartupMetrics/StartupEventSource.h"
#include "Kv.App/Services/Contracts/IMetricEvents.h"
#include "Kv.App/Services/Contracts/IStartupMetricsManager.h"
#include "Kv.App/Services/Contracts/ITimerControlMediator.h"
#include "Kv.DataModel/Patterns/CodeTimer.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace Kestrova::Services {

class IAnalytics;

// Times a launch: a total clock and a phase clock, both from construction,
// stopped while the application is put away or waits on the user. At
// completion the total goes to the analytics and the metrics, every record
// of the launch is reported as a successful start-up and the disk copy goes.
// Calls come from the UI thread, window notifications and suspend, so the
// flags are atomics and the clocks share a lock.
class StartupMetricsManager final : public IStartupMetricsManager
{
public:
    using AnalyticsSource = std::function<std::shared_ptr<IAnalytics>()>;

    // Throws ArgumentNullException ("metricsService", "eventSource",
    // "timerControl"). analytics: where the total time is tracked, asked at
    // completion; may answer null.
    StartupMetricsManager(std::shared_ptr<IMetricEvents> metricsService, std::shared_ptr<IStartupEventSource> eventSource,
                          std::shared_ptr<ITimerControlMediator> timerControl, AnalyticsSource analytics = {});

    Shared::Types::Async::SharedTask<void> ApplicationActivated(ApplicationPreviousExecutionState state) override;
    Shared::Types::Async::SharedTask<void> PhaseCompleted(StartupPhase phase) override;
    Shared::Types::Async::SharedTask<void> CampaignIdDiscovered(QString campaignId) override;
    Shared::Types::Async::SharedTask<void> ApplicationWindowVisibilityChanged(bool visible) override;
    Shared::Types::Async::SharedTask<void> StartupCompleted() override;
    Shared::Types::Async::SharedTask<void>
    IgnoreExecutionDuration(std::function<Shared::Types::Async::SharedTask<void>()> codeToExecute) override;

    bool IsFinished() const { return _isFinished.load(); }
    // Whether the clocks stand still (the app put away, or a user's form).
    bool IsPaused() const
    {
        std::lock_guard lock(_timerMutex);
        return _paused;
    }
    // The launch's counted time so far.
    Patterns::Stopwatch::Duration TotalElapsed() const
    {
        std::lock_guard lock(_timerMutex);
        return _totalTimer.Elapsed();
    }

private:
    void PauseTimers();
    void ResumeTimers();
    // The phase clock's time, then the clock started again from zero.
    int64_t TakePhaseMilliseconds();

    std::shared_ptr<IMetricEvents> _metricsService;
    std::shared_ptr<IStartupEventSource> _eventSource;
    std::shared_ptr<ITimerControlMediator> _timerControl;
    AnalyticsSource _analytics;
    mutable std::mutex _timerMutex;
    Patterns::CodeTimer _totalTimer;
    Patterns::CodeTimer _phaseTimer;
    bool _paused = false;
    std::atomic<bool> _isApplicationActivatedAlready{false};
    std::atomic<bool> _isCompleting{false};
    std::atomic<bool> _isFinished{false};
    Shared::Types::Framework::EventConnection _pauseConnection;
    Shared::Types::Framework::EventConnection _resumeConnection;
};

} // namespace Kestrova::Services
