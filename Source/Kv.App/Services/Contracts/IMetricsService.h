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
};

} // namespace Kestrova::Services
