#pragma once

#include "Kv.Cloud/Services/CloudResource.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

namespace Kestrova::Cloud::Services {

// Keeps resources current by downloading them again on a timer.
class IPollOperations
{
public:
    virtual ~IPollOperations() = default;

    virtual Shared::Types::Async::SharedTask<void> StartResource(CloudResource resource) = 0;
    virtual Shared::Types::Async::SharedTask<void> StopResource(CloudResource resource) = 0;
};

} // namespace Kestrova::Cloud::Services
