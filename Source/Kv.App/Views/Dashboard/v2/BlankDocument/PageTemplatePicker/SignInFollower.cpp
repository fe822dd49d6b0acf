/*
 * Tells a template page when the account signs in or out. The account's handler only filters the
 * property name and posts a call to the UI thread; the state is read there, so a late call reports
 * the current one.
 */
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/SignInFollower.h"

#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker {

using Shared::Types::Async::FireAndForget;

bool SignInFollower::IsLoggedIn(const std::shared_ptr<AppData::User::AppUserState>& appUserState)
{
    return appUserState && appUserState->KestrovaAccount().IsLoggedIn();
}

SignInFollower::~SignInFollower()
{
    _subscription.Disconnect();
}

void SignInFollower::Start(const std::shared_ptr<AppData::User::AppUserState>& appUserState,
                           std::shared_ptr<Services::IUIThreadService> uiThreadService, PageLocator page, Follow follow)
{
    // Comes before the null check, so a start without a user also ends the earlier one.
    _subscription.Disconnect();
    if (!appUserState)
        return;
    auto& account = appUserState->KestrovaAccount();
    // The page holds the user while it lives; the account's own handler
    // must not.
    std::weak_ptr<AppData::User::AppUserState> user = appUserState;
    _subscription = account.PropertyChanged.Subscribe(
        [user = std::move(user), ui = std::move(uiThreadService), page = std::move(page),
         follow = std::move(follow)](const QString& name) {
            if (name != u"IsLoggedIn")
                return;
            // The page is looked up when the change arrives, not in Start, so a page may call
            // Start before a shared_ptr owns it. If the user is gone by the time the call runs,
            // follow gets false.
            auto following = ui->InvokeAsync([user, follow, alive = page()] {
                // Held for the call: the page cannot go while it follows.
                if (const auto held = alive.lock())
                    follow(IsLoggedIn(user.lock()));
            });
            FireAndForget(std::move(following), QStringLiteral("Unable to follow the sign-in"));
        });
}

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker
