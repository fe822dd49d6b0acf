#pragma once

#include "Kv.Cloud/Services/CloudResource.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

namespace Kestrova::Cloud::Services {

// Brings one resource of the cloud cache up to date.
class IDownloadOperations
{
public:
    virtual ~IDownloadOperations() = default;

    // Completes at once while the cloud is unavailable; a failure of the
    // download reaches the caller.
    virtual Shared::Types::Async::SharedTask<void> Refresh(CloudResource resource) = 0;
};

} // namespace Kestrova::Cloud::Services
