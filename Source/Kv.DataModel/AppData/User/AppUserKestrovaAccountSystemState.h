/*
 * Stores one login status and two flags computed from it, which the object refreshes by
 * subscribing to its own notifications.
 */
#pragma once

#include "Kv.DataModel/Enumerations/Enums.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

namespace Kestrova::AppData::User {

// Where the user's cloud sign-in stands, as the sign-in service sets it.
class AppUserKestrovaAccountSystemState final : public Shared::Foundation::NotifyBase2
{
public:
    AppUserKestrovaAccountSystemState();
    // The subscription's handler captures this, so a copy would leave it pointing at the wrong
    // object.
    AppUserKestrovaAccountSystemState(const AppUserKestrovaAccountSystemState&) = delete;
    AppUserKestrovaAccountSystemState& operator=(const AppUserKestrovaAccountSystemState&) = delete;

    Enumerations::UserLoginStatus LoginStatus() const { return _loginStatus; }
    bool IsLoggedIn() const { return _isLoggedIn; }
    // Signing in or signing out.
    bool IsLoginStateChanging() const { return _isLoginStateChanging; }

    // Writes the status alone; the flags follow through the subscription, which matches this exact
    // property name.
    void SetLoginStatus(Enumerations::UserLoginStatus status) { SetValue(_loginStatus, status, "LoginStatus"); }

private:
    void Update();

    Enumerations::UserLoginStatus _loginStatus = Enumerations::UserLoginStatus::IsLoggedOut;
    bool _isLoggedIn = false;
    bool _isLoginStateChanging = false;
    // Declared last, so it is destroyed first, while the flags its handler writes still exist.
    Shared::Types::Framework::EventConnection _ownChanges;
};

} // namespace Kestrova::AppData::User
