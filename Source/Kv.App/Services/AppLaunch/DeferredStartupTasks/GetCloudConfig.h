#pragma once

#include "Kv.App/Services/AppLaunch/DeferredStartupTaskManager.h"

#include <memory>

namespace Kestrova::Cloud::Services {
class DownloadRegistration;
class IDownloadService;
}

namespace Kestrova::Services::AppLaunch {

// Registers the cloud configuration for refreshes; the handle stays with the
// task, which the start-up manager keeps for the process.
class GetCloudConfig final : public IDeferredStartupTask
{
public:
    // Throws ArgumentNullException ("downloadService").
    explicit GetCloudConfig(std::shared_ptr<Cloud::Services::IDownloadService> downloadService);
    Shared::Types::Async::SharedTask<void> Run() override;

    bool IsRegistered() const { return _registration != nullptr; }

private:
    std::shared_ptr<Cloud::Services::IDownloadService> _downloadService;
    std::shared_ptr<Cloud::Services::DownloadRegistration> _registration;
};

} // namespace Kestrova::Services::AppLaunch
