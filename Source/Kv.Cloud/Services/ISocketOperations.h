#pragma once

#include "Kv.Cloud/Services/CloudResource.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

namespace Kestrova::Cloud::Services {

// Keeps resources current by listening to the service's notifications.
class ISocketOperations
{
public:
    virtual ~ISocketOperations() = default;

    // Whether this resource is listened to rather than polled; asked again
    // at stop time with the same answer.
    virtual bool CanHandle(const CloudResource& resource) const = 0;
    virtual Shared::Types::Async::SharedTask<void> StartResource(CloudResource resource) = 0;
    virtual Shared::Types::Async::SharedTask<void> StopResource(CloudResource resource) = 0;
};

} // namespace Kestrova::Cloud::Services
