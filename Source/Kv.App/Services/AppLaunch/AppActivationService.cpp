#include "Kv.App/Services/AppLaunch/AppActivationService.h"

#include "Kv.App/Services/AppLaunch/IActivationWindows.h"
#include "Kv.App/Services/AppLaunch/IAppActivationWindowedService.h"
#include "Kv.Cloud/Services/IDocumentService.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostQueryService.h"

#include "Kv.Shared.Diagnostics/Guard.h"

#include <vector>

namespace Kestrova::Services::AppLaunch {

using AppData::Window::AppModelWindow;
using Shared::Diagnostics::Guard;
using Shared::Types::Async::SharedTask;

AppActivationService::AppActivationService(std::shared_ptr<IDocumentHostQueryService> documentHostQueryService,
                                           std::shared_ptr<AppData::Window::AppModelWindows> appModelWindows,
                                           std::shared_ptr<IActivationWindows> windows)
    : _documentHostQueryService(std::move(documentHostQueryService)), _appModelWindows(std::move(appModelWindows)),
      _windows(std::move(windows))
{
    Guard::IsNotNull(_documentHostQueryService, "documentHostQueryService");
    Guard::IsNotNull(_appModelWindows, "appModelWindows");
    Guard::IsNotNull(_windows, "windows");
}

void AppActivationService::FinalizeConstruction(std::shared_ptr<Cloud::Services::IDocumentService> documentService)
{
    Guard::IsNotNull(documentService, "documentService");
    _documentService = std::move(documentService);
}

SharedTask<void> AppActivationService::OpenCloudFileFromActivation(QString cloudId)
{
    // The windowed open checks the cloud state itself.
    auto ensuring = EnsureLogin();
    (void)co_await std::move(ensuring);

    std::vector<std::shared_ptr<AppModelWindow>> showing;
    for (const auto& window : _documentHostQueryService->GetWindowsWithCloudId(cloudId))
        showing.push_back(window);
    if (const auto window = AppData::Window::MostRecentlyUsedWindow(showing, *_appModelWindows)) {
        auto forward = _windows->Show(*window);
        co_await std::move(forward);
        for (const auto& host : *window->DocumentHosts()) {
            if (host && host->CloudId() == cloudId) {
                _windows->Display(*window, host);
                break;
            }
        }
        co_return;
    }
    const auto window = AppData::Window::MostRecentlyUsedWindow(_appModelWindows->Windows(), *_appModelWindows);
    const auto service = window ? _windows->ActivationServiceOf(*window) : nullptr;
    if (!service)
        co_return;
    auto opening = service->OpenCloudFileFromActivation(cloudId);
    co_await std::move(opening);
}

SharedTask<void> AppActivationService::AcceptInviteFromActivation(QString inviteId)
{
    auto ensuring = EnsureLogin();
    if (!co_await std::move(ensuring) || !_documentService)
        co_return;
    auto accepting = _documentService->AcceptInvite(inviteId);
    const QString cloudId = co_await std::move(accepting);
    if (cloudId.isEmpty())
        co_return;
    auto opening = OpenCloudFileFromActivation(cloudId);
    co_await std::move(opening);
}

SharedTask<void> AppActivationService::ConsumeLinkFromActivation(QString linkId)
{
    auto ensuring = EnsureLogin();
    if (!co_await std::move(ensuring) || !_documentService)
        co_return;
    auto consuming = _documentService->ConsumeLink(linkId);
    const QString cloudId = co_await std::move(consuming);
    if (cloudId.isEmpty())
        co_return;
    auto opening = OpenCloudFileFromActivation(cloudId);
    co_await std::move(opening);
}

SharedTask<void> AppActivationService::LaunchLogin()
{
    const auto window = AppData::Window::MostRecentlyUsedWindow(_appModelWindows->Windows(), *_appModelWindows);
    const auto service = window ? _windows->ActivationServiceOf(*window) : nullptr;
    if (!service)
        co_return;
    auto signingIn = service->LaunchLogin();
    co_await std::move(signingIn);
}

SharedTask<bool> AppActivationService::EnsureLogin()
{
    const auto window = AppData::Window::MostRecentlyUsedWindow(_appModelWindows->Windows(), *_appModelWindows);
    const auto service = window ? _windows->ActivationServiceOf(*window) : nullptr;
    if (!service)
        co_return false;
    auto ensuring = service->EnsureLoginForDocumentOpenOperation();
    co_return co_await std::move(ensuring);
}

} // namespace Kestrova::Services::AppLaunch
