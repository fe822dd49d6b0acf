/*
 * Runs signing in, creating an account and signing out against the authentication service, copies
 * the service's user into the cloud state and shows progress as the account's login status. Login
 * and CreateAccount share DoLogin, while Logout and the app model's change handler share
 * LogoutWorker. A running operation sets a passing status and settles it through SetLoginState,
 * which reads the cloud state, so the user has to be stored or dropped there first.
 */
#include "Kv.App/Services/Cloud/LoginService.h"

#include "Kv.App/Services/IManagedDialogService.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.Cloud/Services/IAuthenticationService.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/AppModelEnumExtensions.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Services {

using Enumerations::UserLoginStatus;
using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::SharedTask;

LoginService::LoginService(std::shared_ptr<::Kestrova::Cloud::Services::IAuthenticationService> authenticationService,
                           std::shared_ptr<IManagedDialogService> managedDialogService,
                           std::shared_ptr<INavigationService> navigationService,
                           std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                           std::shared_ptr<AppData::IAppModelApp> appModelApp,
                           std::shared_ptr<AppData::User::AppUserState> appUserState, QString loginSupportUri)
    : _authenticationService(std::move(authenticationService)), _managedDialogService(std::move(managedDialogService)),
      _navigationService(std::move(navigationService)), _appCloudState(std::move(appCloudState)),
      _appModelApp(std::move(appModelApp)), _appUserState(std::move(appUserState)),
      _loginSupportUri(std::move(loginSupportUri))
{
    Guard::IsNotNull(_authenticationService, "authenticationService");
    Guard::IsNotNull(_managedDialogService, "managedDialogService");
    Guard::IsNotNull(_navigationService, "navigationService");
    Guard::IsNotNull(_appCloudState, "appCloudState");
    Guard::IsNotNull(_appModelApp, "appModelApp");
    Guard::IsNotNull(_appUserState, "appUserState");
    // Taken only after the guards, because it dereferences _appUserState.
    _kestrovaAccount = &_appUserState->KestrovaAccount();
    // The handler starts LogoutWorker directly: Logout begins with the availability check, and
    // here availability has just been lost.
    _appModelChanged = _appModelApp->PropertyChanged.Subscribe([this](const QString& name) {
        if (name != QLatin1String("IsStoreAndShareAvailable"))
            return;
        // The cloud switched off for the build while someone is signed in.
        if (!_appModelApp->IsStoreAndShareAvailable() && _appCloudState->IsUserAvailable())
            Shared::Types::Async::FireAndForget(LogoutWorker());
    });
}

void LoginService::EnsureCloudAvailable() const
{
    ::Kestrova::AppData::IAppModelAppExtensions::ThrowWhenStoreAndShareIsUnavailable(*_appModelApp);
}

// Takes the settled status from the stored user, not from how the operation went. A logout whose
// Clear throws still has its user, so the status goes from IsLoggingOut back to IsLoggedIn.
void LoginService::SetLoginState()
{
    _kestrovaAccount->SetLoginStatus(_appCloudState->User() ? UserLoginStatus::IsLoggedIn : UserLoginStatus::IsLoggedOut);
}

SharedTask<void> LoginService::Login()
{
    return DoLogin(false);
}

SharedTask<void> LoginService::CreateAccount()
{
    return DoLogin(true);
}

// Tries the silent sign-in first, also for a new account, so createAccount matters only once that
// gives false. An unsuccessful interactive result is not thrown: the task completes normally, and
// callers learn the outcome from the cloud state.
SharedTask<void> LoginService::DoLogin(bool createAccount)
{
    // Holds an exception until SetLoginState has run; rethrowing at once would leave the status at
    // IsLoggingIn.
    std::exception_ptr failure;
    try {
        EnsureCloudAvailable();
        _kestrovaAccount->SetLoginStatus(UserLoginStatus::IsLoggingIn);
        const auto silent = _authenticationService->TryAutoLogin();
        const bool signedIn = co_await silent;
        if (signedIn) {
            _appCloudState->SetIsSessionExpired(false);
        } else {
            const auto interactive = _authenticationService->AuthenticateAsync(createAccount);
            const auto result = co_await interactive;
            if (result.Success) {
                // An unsuccessful result with an empty error falls through both branches, so the
                // attempt ends without a dialog.
                _appCloudState->SetIsSessionExpired(false);
            } else if (!result.Error.isEmpty()) {
                // Creating an account failed is said as such, not as a failed sign-in.
                const auto dialog = _managedDialogService->Show2ButtonConfirmation(
                    Localizer::Localize(createAccount ? QStringLiteral("CreateAccountFailedTitle")
                                                      : QStringLiteral("LoginFailedTitle")),
                    Localizer::Localize(createAccount ? QStringLiteral("CreateAccountFailedMessage")
                                                      : QStringLiteral("LoginFailedMessage")),
                    Localizer::Localize(QStringLiteral("LoginFailedCta")),
                    Localizer::Localize(QStringLiteral("LoginFailedDismiss")), 400);
                const bool help = co_await dialog;
                if (help) {
                    const auto launch = _navigationService->LaunchUri(_loginSupportUri);
                    co_await launch;
                }
            }
        }
        // Reached after unsuccessful attempts too, so the cloud state follows whatever user the
        // service holds. An exception above skips it and leaves the stored user as it was.
        _appCloudState->SetUser(_authenticationService->User());
    } catch (...) {
        failure = std::current_exception();
    }
    SetLoginState();
    if (failure)
        std::rethrow_exception(failure);
}

// Two kinds of failure part ways here: one from the availability check reaches the caller, while
// one from the silent sign-in is only logged and the task completes normally.
SharedTask<void> LoginService::TryAutoLogin()
{
    std::exception_ptr failure;
    try {
        EnsureCloudAvailable();
        _kestrovaAccount->SetLoginStatus(UserLoginStatus::IsLoggingIn);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        try {
            const auto silent = _authenticationService->TryAutoLogin();
            // The returned bool is dropped, since the user is taken from the service either way.
            co_await silent;
            // A user restored from the settings shows as signed in even
            // offline; the REST client marks the session expired later.
            _appCloudState->SetUser(_authenticationService->User());
        } catch (...) {
            Logger::WithException(std::current_exception()).AsError(QStringLiteral("Failed to auto login the user")).Write();
        }
    }
    SetLoginState();
    if (failure)
        std::rethrow_exception(failure);
}

SharedTask<void> LoginService::Logout()
{
    // Checked before the worker starts, so a refused logout leaves the login status untouched.
    EnsureCloudAvailable();
    const auto worker = LogoutWorker();
    co_await worker;
}

// Does the sign-out without an availability check, for Logout and for the change handler.
SharedTask<void> LoginService::LogoutWorker()
{
    std::exception_ptr failure;
    try {
        _kestrovaAccount->SetLoginStatus(UserLoginStatus::IsLoggingOut);
        const auto clear = _authenticationService->Clear();
        co_await clear;
        // Follows Clear, so if clearing throws the user stays stored, and the exception is
        // rethrown once the status is settled.
        _appCloudState->SetUser(std::nullopt);
    } catch (...) {
        failure = std::current_exception();
    }
    SetLoginState();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace Kestrova::Services
