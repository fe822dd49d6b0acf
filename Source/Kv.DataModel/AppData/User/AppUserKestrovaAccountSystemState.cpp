/*
 * Derives two flags from the login status, at construction and again whenever LoginStatus is
 * announced.
 */
#include "Kv.DataModel/AppData/User/AppUserKestrovaAccountSystemState.h"

namespace Kestrova::AppData::User {

using Enumerations::UserLoginStatus;

AppUserKestrovaAccountSystemState::AppUserKestrovaAccountSystemState()
{
    Update();
    _ownChanges = PropertyChanged.Subscribe([this](const QString& name) {
        if (name == QLatin1String("LoginStatus"))
            Update();
    });
}

// IsLoggingIn gives IsLoggedIn false and IsLoginStateChanging true; IsLoggedIn gives the reverse;
// IsLoggedOut clears both.
void AppUserKestrovaAccountSystemState::Update()
{
    SetValue(_isLoggedIn, _loginStatus == UserLoginStatus::IsLoggedIn, "IsLoggedIn");
    SetValue(_isLoginStateChanging,
             _loginStatus == UserLoginStatus::IsLoggingIn || _loginStatus == UserLoginStatus::IsLoggingOut,
             "IsLoginStateChanging");
}

} // namespace Kestrova::AppData::User
