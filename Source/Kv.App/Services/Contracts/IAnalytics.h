#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

namespace Kestrova::Services {

// Usage analytics. Only what start-up calls is declared here;
// its owner declares the rest.
class IAnalytics
{
public:
    virtual ~IAnalytics() = default;

    virtual Shared::Types::Async::SharedTask<void> Suspend() = 0;
};

} // namespace Kestrova::Services
