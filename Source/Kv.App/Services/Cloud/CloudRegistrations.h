#pragma once

#include "Kv.App/Services/AppLaunch/DeferredStartupTaskManager.h"
#include "Kv.App/Services/ILoginService.h"
#include "Kv.Shared.Services/DependencyInjection/Container.h"

namespace Kestrova::Services {

// Registers for the process the cloud's addresses (IApiVersionService), its
// state (IAppCloudState), the sign-in (IAuthenticationService, its user
// restored from the settings on first use) and the REST client
// (IWebService), and per window the login and session-expired services,
// which need the window's dialogs; also the two upload services of local
// changes (ICloudUploadService, IUserDataUploadService). Needs
// IOperatingSystemInfo, which start-up registers.
void RegisterCloudServices(::Kestrova::Shared::Services::DependencyInjection::Container& container);

// The deferred start-up task that signs the restored user in silently.
class LoginCloudServices final : public AppLaunch::IDeferredStartupTask
{
public:
    explicit LoginCloudServices(std::shared_ptr<ILoginService> loginService) : _loginService(std::move(loginService)) {}
    Shared::Types::Async::SharedTask<void> Run() override;

private:
    std::shared_ptr<ILoginService> _loginService;
};

} // namespace Kestrova::Services
