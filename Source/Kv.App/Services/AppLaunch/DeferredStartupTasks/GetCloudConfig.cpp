/*
 * Registers the configuration resource with the download service and keeps the returned handle.
 */
#include "Kv.App/Services/AppLaunch/DeferredStartupTasks/GetCloudConfig.h"

#include "Kv.Cloud/Services/IDownloadService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

namespace Kestrova::Services::AppLaunch {

GetCloudConfig::GetCloudConfig(std::shared_ptr<Cloud::Services::IDownloadService> downloadService)
    : _downloadService(std::move(downloadService))
{
    if (!_downloadService)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("downloadService"));
}

Shared::Types::Async::SharedTask<void> GetCloudConfig::Run()
{
    auto registering = _downloadService->Register(Cloud::Services::CloudResource::CreateConfigResource());
    // Assigned only once the registration has completed, so IsRegistered stays false while it is
    // pending and after a Register that throws.
    _registration = co_await registering;
}

} // namespace Kestrova::Services::AppLaunch
