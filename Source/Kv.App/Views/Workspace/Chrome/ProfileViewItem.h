/*
 * Declares the state behind the account widget as read-only properties, four commands and one
 * setter for the avatar. The properties return cached fields and never ask the services, so they
 * are as fresh as the last synchronisation on the UI thread. Callers follow PropertyChanged and
 * use Dispose to end the updates while the item itself lives on. The order of the fields matters,
 * because destruction runs from the last to the first and the handlers and posted work refer to
 * the fields above them.
 */
#pragma once

#include "Kv.DataModel/Cloud/Data/UserRecords.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/UIThreadGuard.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Kestrova::AppData {
class IAppModelApp;
}
namespace Kestrova::AppData::User {
class AppUserState;
class IAppCloudState;
}
namespace Kestrova::Services {
class IOperatingSystemInfo;
class IUIThreadService;
}
namespace Kestrova::Views::Workspace {
class WorkspaceOperationsViewItem;
}

namespace Kestrova::Views::Workspace::Chrome {

// The account widget: who is signed in, whether the cloud can be reached,
// and the sign-in, sign-out, new-account and profile commands, which go to
// the workspace operations. UI thread only.
class ProfileViewItem final : public Shared::Foundation::NotifyBase2
{
public:
    using Command = Shared::Foundation::RelayCommand<>;

    // Throws ArgumentNullException naming the first missing one. The
    // application and user state are the application model's.
    ProfileViewItem(std::shared_ptr<Services::IOperatingSystemInfo> operatingSystemInfo,
                    std::shared_ptr<WorkspaceOperationsViewItem> workspaceOperations,
                    std::shared_ptr<Services::IUIThreadService> uiThreadService,
                    std::shared_ptr<AppData::IAppModelApp> app, std::shared_ptr<AppData::User::AppUserState> user);
    // Does not go through Dispose; the members are released by their own destructors, the last
    // declared first.
    ~ProfileViewItem() override;

    // Set by the workspace when it refreshes the user's profile.
    const QImage& ProfileAvatar() const { return _profileAvatar; }
    // Takes the picture by value and moves it in. A null picture removes the avatar.
    void SetProfileAvatar(QImage value);
    // Holds no value while there is no cloud user; otherwise first and last name joined by a
    // space.
    const std::optional<QString>& ProfileFullName() const { return _profileFullName; }
    const std::optional<QString>& ProfileEmail() const { return _profileEmail; }
    const QString& ProfileInitials() const { return _profileInitials; }
    // Also requires the store and share feature, so false does not prove that the account is
    // signed out.
    bool IsKestrovaAccountLoggedIn() const { return _isKestrovaAccountLoggedIn; }
    // Copied from the account as it is, without regard to the feature or the connection.
    bool IsLoginStateChanging() const { return _isLoginStateChanging; }
    // True when the feature is available and no account counts as logged in.
    bool IsKestrovaAccountLoginVisible() const { return _isKestrovaAccountLoginVisible; }
    // Stays true for an expired session even when the account commands are unavailable.
    bool IsKestrovaLogoutAvailable() const { return _isKestrovaLogoutAvailable; }
    // True only when both the internet and the cloud's online API are available.
    bool IsKestrovaAccountCommandAvailable() const { return _isKestrovaAccountCommandAvailable; }
    bool IsStoreAndShareFeatureAvailable() const { return _isStoreAndShareFeatureAvailable; }
    bool IsInternetAvailable() const { return _isInternetAvailable; }
    // Includes the internet flag, so it turns false on a lost connection without a word from the
    // cloud state.
    bool IsKestrovaCloudApiAvailable() const { return _isKestrovaCloudApiAvailable; }
    bool IsKestrovaAccountSessionExpired() const { return _isKestrovaAccountSessionExpired; }

    // The commands belong to the item, and these references must not outlive it. They exist from
    // the end of construction and are not replaced, not even by Dispose.
    Command& LoginCommand() { return *_loginCommand; }
    Command& CreateAccountCommand() { return *_createAccountCommand; }
    Command& LogoutCommand() { return *_logoutCommand; }
    Command& ManageUserProfileCommand() { return *_manageUserProfileCommand; }

    // Lets go of the application model: no further notification reaches
    // the widget. A second call does nothing.
    void Dispose();

private:
    // The path for every update caused by a notification; only the constructor synchronises
    // directly.
    void OnUIThread(std::function<void(ProfileViewItem&)> work);
    // Carries a change of one flag on to the flags and commands that depend on it.
    void OnOwnPropertyChanged(const QString& name);
    void OnCloudStateChanged(const QString& name);
    void SynchroniseIsStoreAndShareFeatureAvailable();
    void SynchroniseIsInternetConnection();
    void SynchroniseIsKestrovaCloudApiAvailable();
    void SynchroniseIsKestrovaAccountCommandAvailable();
    void SynchroniseIsKestrovaAccountLoggedIn();
    void SynchroniseIsKestrovaAccountLoginVisible();
    void SynchroniseLoginStateChanging();
    void SynchroniseIsKestrovaAccountSessionExpired();
    void SynchroniseIsLogoutAvailable();
    // Sets name, email and initials together from one user, so they do not mix two users' data.
    void SynchroniseProfileUserProperties(const std::optional<Cloud::Data::AuthenticatedUser>& user);
    void RefreshIsInternetConnectedCommands();
    void RefreshKestrovaAccountConnectedCommands();
    void RefreshLogoutCommand();

    std::shared_ptr<Services::IOperatingSystemInfo> _operatingSystemInfo;
    std::shared_ptr<WorkspaceOperationsViewItem> _workspaceOperations;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    // Null after Dispose. The methods reading it do not test for that, so they must not be called
    // from then on.
    std::shared_ptr<AppData::IAppModelApp> _app;
    // Doubles as the sign that the item is in use: the guard at the end tests it, so Dispose has
    // to reset it.
    std::shared_ptr<AppData::User::AppUserState> _user;
    // Null if the user state has no cloud state, and after Dispose.
    std::shared_ptr<AppData::User::IAppCloudState> _cloud;

    QImage _profileAvatar;
    std::optional<QString> _profileFullName;
    std::optional<QString> _profileEmail;
    // Starts with the default so that there is something to show before a user is known.
    QString _profileInitials = Cloud::Data::AuthenticatedUser::DefaultInitials;
    // The flags start as false, which keeps the commands disabled until the constructor has read
    // the real state.
    bool _isKestrovaAccountLoggedIn = false;
    bool _isLoginStateChanging = false;
    bool _isKestrovaAccountLoginVisible = false;
    bool _isKestrovaLogoutAvailable = false;
    bool _isKestrovaAccountCommandAvailable = false;
    bool _isStoreAndShareFeatureAvailable = false;
    bool _isInternetAvailable = false;
    bool _isKestrovaCloudApiAvailable = false;
    bool _isKestrovaAccountSessionExpired = false;

    // Their callbacks capture the item and read the fields above, so they are declared after these
    // and destroyed before them.
    std::unique_ptr<Command> _loginCommand;
    std::unique_ptr<Command> _createAccountCommand;
    std::unique_ptr<Command> _logoutCommand;
    std::unique_ptr<Command> _manageUserProfileCommand;

    // Declared after the state and the commands their handlers touch, so the subscriptions end
    // before those are destroyed.
    Shared::Types::Framework::EventConnection _internetConnection;
    Shared::Types::Framework::EventConnection _appConnection;
    Shared::Types::Framework::EventConnection _cloudConnection;
    Shared::Types::Framework::EventConnection _accountConnection;
    Shared::Types::Framework::EventConnection _ownConnection;
    // Last: the work it posts ends before the rest goes.
    Shared::Foundation::UIThreadGuard<ProfileViewItem> _uiGuard{
        *this, [](const ProfileViewItem& self) { return self._user != nullptr; }};
};

} // namespace Kestrova::Views::Workspace::Chrome
