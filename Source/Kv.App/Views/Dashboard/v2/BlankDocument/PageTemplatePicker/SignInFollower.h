#pragma once

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <functional>
#include <memory>

namespace Kestrova::AppData::User {
class AppUserState;
}
namespace Kestrova::Services {
class IUIThreadService;
}

namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker {

// A template page's hold on the sign-in. The account says it is signed in
// last, after the user and the templates, so a page made in between hears
// each change of it later: on the UI thread, with the account's state then,
// and only while the page lives.
class SignInFollower final
{
public:
    // The page when the change arrives; empty once it is gone.
    using PageLocator = std::function<std::weak_ptr<void>()>;
    using Follow = std::function<void(bool isLoggedIn)>;

    // No user counts as signed out.
    static bool IsLoggedIn(const std::shared_ptr<AppData::User::AppUserState>& appUserState);

    SignInFollower() = default;
    ~SignInFollower();
    SignInFollower(const SignInFollower&) = delete;
    SignInFollower& operator=(const SignInFollower&) = delete;

    // Hands each change of the account of appUserState to follow; without a
    // user there is nothing to follow. Replaces an earlier start.
    void Start(const std::shared_ptr<AppData::User::AppUserState>& appUserState,
               std::shared_ptr<Services::IUIThreadService> uiThreadService, PageLocator page, Follow follow);

private:
    Shared::Types::Framework::EventConnection _subscription;
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker
