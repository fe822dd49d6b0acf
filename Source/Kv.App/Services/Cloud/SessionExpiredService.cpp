/*
 * Turns an expired session into a question to the user and a yes or no for the caller. A change of
 * the expiry flag or a direct call enters EnsureValidSession, which hands CheckOnUIThread to the
 * UI thread service and waits for it. The user's choice goes to the login service, and after a
 * sign-in the cloud state's flag decides the answer.
 */
#include "Kv.App/Services/Cloud/SessionExpiredService.h"

#include "Kv.App/Services/ILoginService.h"
#include "Kv.App/Services/IManagedDialogService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/User/AppUserKestrovaAccountSystemState.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.DataModel/Cloud/Enums/Enums.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Services {

using Enums::SessionExpiredResult;
using Shared::Diagnostics::Guard;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::SharedTask;

SessionExpiredService::SessionExpiredService(std::shared_ptr<ILoginService> loginService,
                                             std::shared_ptr<IManagedDialogService> managedDialogService,
                                             std::shared_ptr<IUIThreadService> uiThreadService,
                                             std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                                             std::shared_ptr<AppData::IAppModelApp> appModelApp,
                                             AppData::User::AppUserKestrovaAccountSystemState* kestrovaAccount)
    : _loginService(std::move(loginService)), _managedDialogService(std::move(managedDialogService)),
      _uiThreadService(std::move(uiThreadService)), _appCloudState(std::move(appCloudState)),
      _appModelApp(std::move(appModelApp)), _kestrovaAccount(kestrovaAccount)
{
    Guard::IsNotNull(_loginService, "loginService");
    Guard::IsNotNull(_managedDialogService, "managedDialogService");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Guard::IsNotNull(_appCloudState, "appCloudState");
    Guard::IsNotNull(_appModelApp, "appModelApp");
    Guard::IsNotNull(_kestrovaAccount, "kestrovaAccount");
    // The handler does not look at the new value: when the flag was cleared, CheckOnUIThread
    // returns before any dialog. The bool is dropped here.
    _cloudStateChanged = _appCloudState->PropertyChanged.Subscribe([this](const QString& name) {
        if (name != QLatin1String("IsSessionExpired"))
            return;
        // Before the deferred start-up tasks, start-up asks itself.
        if (_appModelApp->IsStartupDeferredTasksComplete())
            Shared::Types::Async::FireAndForget(EnsureValidSession());
    });
}

// The flag alone is not enough: without a user there is no session to renew, so the answer is
// false.
bool SessionExpiredService::IsSessionExpired()
{
    return _appCloudState->IsSessionExpired() && _appCloudState->IsUserAvailable();
}

SharedTask<bool> SessionExpiredService::EnsureValidSession()
{
    // The UI action returns no value, so the answer travels in this cell. The lambda and the
    // coroutine each hold a reference, which keeps it alive for both.
    auto result = std::make_shared<bool>(true);
    const auto run = _uiThreadService->InvokeAsync(
        IUIThreadService::AsyncAction([this, result] { return CheckOnUIThread(result); }), false);
    co_await run;
    co_return *result;
}

SharedTask<void> SessionExpiredService::CheckOnUIThread(std::shared_ptr<bool> result)
{
    *result = true;
    // No question while a login or logout is under way; the answer then stays true even if the
    // flag is set.
    if (!_appCloudState->IsSessionExpired() || !_appCloudState->IsUserAvailable() ||
        _kestrovaAccount->IsLoginStateChanging())
        co_return;
    const auto user = _appCloudState->User();
    const QString firstName = user ? user->FirstName() : QString();
    const auto dialog = _managedDialogService->Show3ButtonConfirmation<SessionExpiredResult>(
        Localizer::LocalizeUsing(QStringLiteral("SessionExpiredTitle"), firstName),
        Localizer::Localize(QStringLiteral("SessionExpiredMessage")),
        Localizer::Localize(QStringLiteral("SessionExpiredLogin")), SessionExpiredResult::Login,
        Localizer::Localize(QStringLiteral("SessionExpiredLogout")), SessionExpiredResult::Logout,
        Localizer::Localize(QStringLiteral("SessionExpiredContinue")), SessionExpiredResult::Continue, 500);
    const SessionExpiredResult answer = co_await dialog;
    switch (answer) {
    case SessionExpiredResult::Login: {
        // Login returns no outcome, so the flag is read afterwards. If the user abandons the
        // sign-in, LoginService leaves the flag set and the result is false.
        const auto login = _loginService->Login();
        co_await login;
        *result = !_appCloudState->IsSessionExpired();
        break;
    }
    case SessionExpiredResult::Logout: {
        // Signing out counts as valid, since no expired session is left to renew.
        const auto logout = _loginService->Logout();
        co_await logout;
        *result = true;
        break;
    }
    // The user stays signed in with the flag still set, so the caller gets false and a later
    // EnsureValidSession asks again.
    case SessionExpiredResult::Continue:
        *result = false;
        break;
    }
}

} // namespace Kestrova::Services
