#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

namespace Kestrova::Services {

// Metric events. Only what its callers use so far is declared here; its
// owner declares the rest.
class IMetricsService
{
public:
    virtual ~IMetricsService() = default;
    // Sends what is queued; never fails.
    virtual Shared::Types::Async::SharedTask<void> Flush() = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // The previous run ended without a clean quit.
    virtual void OnAppCrash() = 0;
};

} // namespace Kestrova::Services
