#pragma once

#include "Kv.Shared.Types/Framework/Event.h"

namespace Kestrova::Services {

// Start-up timing. Only what the application's event handlers tell it is
// declared here; its owner declares the rest. The members do nothing by
// default: a build without start-up metrics uses the class as it is.
class IStartupMetricsManager
{
public:
    virtual ~IStartupMetricsManager() = default;

    // Raised once the start-up metrics are complete.
    Shared::Types::Framework::Event<> Finished;

    // The main window was shown or hidden during start-up.
    virtual void ApplicationWindowVisibilityChanged(bool /*visible*/) {}
};

// No start-up metrics in this build.
class NullStartupMetricsManager final : public IStartupMetricsManager
{
};

} // namespace Kestrova::Services
