// Start-up metrics that record nothing, for the launch tests to override.
#pragma once

#include "Kv.App/Services/Contracts/IStartupMetricsManager.h"

namespace Kestrova::Services {

// Answers the metrics calls with tasks that do nothing, so a test subclass overrides only what it
// wants to watch. IgnoreExecutionDuration is the exception: it still runs the code it is given, or
// the start-up work passed through it would be lost.
class NullStartupMetricsManager : public IStartupMetricsManager
{
public:
    Shared::Types::Async::SharedTask<void> ApplicationActivated(ApplicationPreviousExecutionState) override { co_return; }
    Shared::Types::Async::SharedTask<void> PhaseCompleted(StartupPhase) override { co_return; }
    Shared::Types::Async::SharedTask<void> CampaignIdDiscovered(QString) override { co_return; }
    Shared::Types::Async::SharedTask<void> ApplicationWindowVisibilityChanged(bool) override { co_return; }
    Shared::Types::Async::SharedTask<void> StartupCompleted() override { co_return; }
    Shared::Types::Async::SharedTask<void>
    IgnoreExecutionDuration(std::function<Shared::Types::Async::SharedTask<void>()> codeToExecute) override
    {
        auto running = codeToExecute();
        // Awaited, so this task finishes only after the given code has.
        co_await std::move(running);
    }
};

} // namespace Kestrova::Services
