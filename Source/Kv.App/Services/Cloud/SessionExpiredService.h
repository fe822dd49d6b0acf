#pragma once

#include "Kv.App/Services/StartupPopup/StartupPopupService.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <memory>

namespace Kestrova::AppData {
class IAppModelApp;
namespace User {
class AppUserKestrovaAccountSystemState;
class IAppCloudState;
} // namespace User
} // namespace Kestrova::AppData

namespace Kestrova::Services {

class ILoginService;
class IManagedDialogService;
class IUIThreadService;

// Asks the user what to do once the cloud session has expired: sign in
// again, sign out or go on without the cloud. The expiry may be marked on any
// thread; the dialog always runs on the window's UI thread.
class SessionExpiredService final : public ISessionExpiredService
{
public:
    // Throws ArgumentNullException ("loginService", "managedDialogService",
    // "uiThreadService", "appCloudState", "appModelApp", "kestrovaAccount").
    SessionExpiredService(std::shared_ptr<ILoginService> loginService,
                          std::shared_ptr<IManagedDialogService> managedDialogService,
                          std::shared_ptr<IUIThreadService> uiThreadService,
                          std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                          std::shared_ptr<AppData::IAppModelApp> appModelApp,
                          AppData::User::AppUserKestrovaAccountSystemState* kestrovaAccount);

    Shared::Types::Async::SharedTask<bool> EnsureValidSession() override;
    bool IsSessionExpired() override;

private:
    Shared::Types::Async::SharedTask<void> CheckOnUIThread(std::shared_ptr<bool> result);

    std::shared_ptr<ILoginService> _loginService;
    std::shared_ptr<IManagedDialogService> _managedDialogService;
    std::shared_ptr<IUIThreadService> _uiThreadService;
    std::shared_ptr<AppData::User::IAppCloudState> _appCloudState;
    std::shared_ptr<AppData::IAppModelApp> _appModelApp;
    AppData::User::AppUserKestrovaAccountSystemState* _kestrovaAccount;
    Shared::Types::Framework::EventConnection _cloudStateChanged;
};

} // namespace Kestrova::Services
