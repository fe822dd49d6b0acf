/*
 * Declares the login service, whose four awaitable operations report through shared state instead
 * of return values: the user and the session's expiry in the cloud state, the progress in the
 * account's login status. The private helpers keep the two in step, and a subscription to the app
 * model signs the user out when the cloud is switched off.
 */
#pragma once

#include "Kv.App/Services/ILoginService.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QString>

#include <memory>

namespace Kestrova::AppData {
class IAppModelApp;
namespace User {
class AppUserKestrovaAccountSystemState;
class AppUserState;
class IAppCloudState;
} // namespace User
} // namespace Kestrova::AppData

namespace Kestrova::Cloud::Services {
class IAuthenticationService;
}

namespace Kestrova::Services {

class IManagedDialogService;
class INavigationService;

class LoginService final : public ILoginService
{
public:
    // Throws ArgumentNullException ("authenticationService",
    // "managedDialogService", "navigationService", "appCloudState",
    // "appModelApp", "appUserState").
    LoginService(std::shared_ptr<::Kestrova::Cloud::Services::IAuthenticationService> authenticationService,
                 std::shared_ptr<IManagedDialogService> managedDialogService,
                 std::shared_ptr<INavigationService> navigationService,
                 std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                 std::shared_ptr<AppData::IAppModelApp> appModelApp,
                 std::shared_ptr<AppData::User::AppUserState> appUserState, QString loginSupportUri);

    // Completes normally even when the user gives up or the sign-in is refused; read the cloud
    // state for the outcome.
    Shared::Types::Async::SharedTask<void> Login() override;
    Shared::Types::Async::SharedTask<void> CreateAccount() override;
    Shared::Types::Async::SharedTask<void> Logout() override;
    // Never opens the interactive sign-in; it throws only when the failure comes before the silent
    // attempt.
    Shared::Types::Async::SharedTask<void> TryAutoLogin() override;

    const QString& LoginSupportUri() const { return _loginSupportUri; }

private:
    Shared::Types::Async::SharedTask<void> DoLogin(bool createAccount);
    Shared::Types::Async::SharedTask<void> LogoutWorker();
    void EnsureCloudAvailable() const;
    void SetLoginState();

    std::shared_ptr<::Kestrova::Cloud::Services::IAuthenticationService> _authenticationService;
    std::shared_ptr<IManagedDialogService> _managedDialogService;
    std::shared_ptr<INavigationService> _navigationService;
    std::shared_ptr<AppData::User::IAppCloudState> _appCloudState;
    std::shared_ptr<AppData::IAppModelApp> _appModelApp;
    std::shared_ptr<AppData::User::AppUserState> _appUserState;
    // Not owned: obtained from _appUserState in the constructor body, after the null checks.
    AppData::User::AppUserKestrovaAccountSystemState* _kestrovaAccount = nullptr;
    QString _loginSupportUri;
    // Declared last and so destroyed first, while the members its handler uses still exist.
    Shared::Types::Framework::EventConnection _appModelChanged;
};

} // namespace Kestrova::Services
