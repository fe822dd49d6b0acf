#pragma once

#include "Kv.App/Services/AppLaunch/StartupMetrics/StartupPhase.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QString>

#include <functional>

namespace Kestrova::Services {

// Start-up timing: the activation, each phase's end, the campaign id, the
// main window shown or hidden, and the completion, reported once a launch.
class IStartupMetricsManager
{
public:
    virtual ~IStartupMetricsManager() = default;

    // Raised once the start-up metrics are complete.
    Shared::Types::Framework::Event<> Finished;

    virtual Shared::Types::Async::SharedTask<void> ApplicationActivated(ApplicationPreviousExecutionState state) = 0;
    virtual Shared::Types::Async::SharedTask<void> PhaseCompleted(StartupPhase phase) = 0;
    virtual Shared::Types::Async::SharedTask<void> CampaignIdDiscovered(QString campaignId) = 0;
    // The main window was shown or hidden during start-up.
    virtual Shared::Types::Async::SharedTask<void> ApplicationWindowVisibilityChanged(bool visible) = 0;
    virtual Shared::Types::Async::SharedTask<void> StartupCompleted() = 0;
    // The time codeToExecute takes (a user's form) is not counted; its
    // failure reaches the caller.
    virtual Shared::Types::Async::SharedTask<void>
    IgnoreExecutionDuration(std::function<Shared::Types::Async::SharedTask<void>()> codeToExecute) = 0;
};

} // namespace Kestrova::Services
