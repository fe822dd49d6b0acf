/*
 * Turns connectivity, cloud, account and feature state into cached flags and profile texts, and
 * enables four account commands from those flags. Notifications from the services and the
 * application model are posted to the UI thread, where a Synchronise method reads the source again
 * and stores the result through SetValue. The item also listens to its own PropertyChanged, so a
 * changed base flag leads to the flags and commands derived from it. Dispose cuts the
 * subscriptions and drops the model, which the Synchronise methods need in order to run.
 */
#include "Kv.App/Views/Workspace/Chrome/ProfileViewItem.h"

#include "Kv.App/Services/Contracts/IOperatingSystemInfo.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Views/Workspace/WorkspaceOperationsViewItem.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Views::Workspace::Chrome {

// Subscribes to the sources first and reads their current values afterwards, so the widget starts
// with real state instead of waiting for a first change.
ProfileViewItem::ProfileViewItem(std::shared_ptr<Services::IOperatingSystemInfo> operatingSystemInfo,
                                 std::shared_ptr<WorkspaceOperationsViewItem> workspaceOperations,
                                 std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                 std::shared_ptr<AppData::IAppModelApp> app,
                                 std::shared_ptr<AppData::User::AppUserState> user)
    : _operatingSystemInfo(std::move(operatingSystemInfo))
    , _workspaceOperations(std::move(workspaceOperations))
    , _uiThreadService(std::move(uiThreadService))
    , _app(std::move(app))
    , _user(std::move(user))
{
    using Shared::Diagnostics::Guard;
    // The checks come before any of the pointers is used. A missing application state and a
    // missing user state are both reported as "appModel".
    Guard::IsNotNull(_operatingSystemInfo, "operatingSystemInfo");
    Guard::IsNotNull(_workspaceOperations, "workspaceOperations");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Guard::IsNotNull(_app, "appModel");
    Guard::IsNotNull(_user, "appModel");
    // The cloud state may be null, so later uses either test it or run only from its own
    // subscription.
    _cloud = _user->Cloud();

    // The operation is fetched from the workspace operations on each execution and then called, so
    // nothing is bound here. The predicates read cached flags, which is why a flag change has to
    // be followed by a Refresh.
    _loginCommand = std::make_unique<Command>([this] { _workspaceOperations->DoLogin()(); }, [this] { return _isInternetAvailable; });
    _createAccountCommand =
        std::make_unique<Command>([this] { _workspaceOperations->DoCreateAccount()(); }, [this] { return _isInternetAvailable; });
    _logoutCommand =
        std::make_unique<Command>([this] { _workspaceOperations->DoLogout()(); }, [this] { return _isKestrovaLogoutAvailable; });
    _manageUserProfileCommand = std::make_unique<Command>([this] { _workspaceOperations->DoManageUserProfile()(); },
                                                          [this] { return _isKestrovaAccountCommandAvailable; });

    // The handlers pass on no value, only the wish to synchronise; the state is read when the
    // posted work runs.
    _internetConnection = _operatingSystemInfo->HasInternetConnectionChanged.Subscribe(
        [this](Services::IOperatingSystemInfo*) { OnUIThread([](ProfileViewItem& self) { self.SynchroniseIsInternetConnection(); }); });
    _appConnection = _app->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"IsStoreAndShareAvailable")
            OnUIThread([](ProfileViewItem& self) { self.SynchroniseIsStoreAndShareFeatureAvailable(); });
    });
    if (_cloud)
        _cloudConnection = _cloud->PropertyChanged.Subscribe([this](const QString& name) { OnCloudStateChanged(name); });
    _accountConnection = _user->KestrovaAccount().PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"IsLoginStateChanging")
            OnUIThread([](ProfileViewItem& self) { self.SynchroniseLoginStateChanging(); });
        else if (name == u"IsLoggedIn")
            OnUIThread([](ProfileViewItem& self) { self.SynchroniseIsKestrovaAccountLoggedIn(); });
    });
    // Must precede the first synchronisation below, so that changes found there also reach the
    // derived flags.
    _ownConnection = PropertyChanged.Subscribe([this](const QString& name) { OnOwnPropertyChanged(name); });

    SynchroniseIsStoreAndShareFeatureAvailable();
    SynchroniseIsInternetConnection();
    // Needs the internet flag from the line before, and the command flag in turn needs this one.
    SynchroniseIsKestrovaCloudApiAvailable();
    SynchroniseIsKestrovaAccountCommandAvailable();
    // Still sees the logged-in flag as false. With the feature on and an account signed in it
    // gives true here; the next line then sets the logged-in flag, and its notification brings
    // this back to false.
    SynchroniseIsKestrovaAccountLoginVisible();
    SynchroniseIsKestrovaAccountLoggedIn();
    // Without a cloud state the profile is filled as for no user: no name, no email and the
    // default initials.
    SynchroniseProfileUserProperties(_cloud ? _cloud->User() : std::nullopt);
    SynchroniseLoginStateChanging();
    SynchroniseIsLogoutAvailable();
    RefreshIsInternetConnectedCommands();
    RefreshKestrovaAccountConnectedCommands();
    RefreshLogoutCommand();
}

ProfileViewItem::~ProfileViewItem() = default;

// The connections go before the model, so no handler starts on a pointer already reset. The
// commands and the services stay, as does the last state shown.
void ProfileViewItem::Dispose()
{
    _internetConnection = {};
    _appConnection = {};
    _cloudConnection = {};
    _accountConnection = {};
    _ownConnection = {};
    _app.reset();
    _user.reset();
    _cloud.reset();
}

void ProfileViewItem::SetProfileAvatar(QImage value)
{
    // Clearing an empty avatar raises nothing. Any other call does, even with an equal picture,
    // since the images are not compared.
    if (value.isNull() && _profileAvatar.isNull())
        return;
    _profileAvatar = std::move(value);
    RaisePropertyChanged(u"ProfileAvatar");
}

// The work gets the item as an argument instead of capturing it, which leaves it to the guard to
// decide whether the item may still be used.
void ProfileViewItem::OnUIThread(std::function<void(ProfileViewItem&)> work)
{
    _uiGuard.Run(Services::UIThreadPost(*_uiThreadService), std::move(work));
}

// Reached only through the cloud subscription, which exists only for a non-null cloud state; the
// user can therefore be read without a test.
void ProfileViewItem::OnCloudStateChanged(const QString& name)
{
    if (name == u"User") {
        OnUIThread([](ProfileViewItem& self) { self.SynchroniseProfileUserProperties(self._cloud->User()); });
    } else if (name == u"IsAvailableOnlineApi") {
        OnUIThread([](ProfileViewItem& self) { self.SynchroniseIsKestrovaCloudApiAvailable(); });
    } else if (name == u"IsSessionExpired") {
        OnUIThread([](ProfileViewItem& self) { self.SynchroniseIsKestrovaAccountSessionExpired(); });
    }
}

void ProfileViewItem::OnOwnPropertyChanged(const QString& name)
{
    // The name is captured by value because the work may run after the notification, when the
    // caller's string is gone.
    OnUIThread([name](ProfileViewItem& self) {
        if (name == u"IsStoreAndShareFeatureAvailable") {
            // Both flags contain the feature flag. If the second one changes, its own notification
            // works out login visibility once more.
            self.SynchroniseIsKestrovaAccountLoginVisible();
            self.SynchroniseIsKestrovaAccountLoggedIn();
        } else if (name == u"IsInternetAvailable") {
            // Order matters: the cloud flag is an input of the command flag, and the commands are
            // refreshed after both.
            self.SynchroniseIsKestrovaCloudApiAvailable();
            self.SynchroniseIsKestrovaAccountCommandAvailable();
            self.RefreshIsInternetConnectedCommands();
            self.RefreshKestrovaAccountConnectedCommands();
        } else if (name == u"IsKestrovaAccountLoggedIn") {
            self.SynchroniseIsKestrovaAccountLoginVisible();
        } else if (name == u"IsKestrovaCloudApiAvailable") {
            self.SynchroniseIsKestrovaAccountCommandAvailable();
            self.RefreshKestrovaAccountConnectedCommands();
        } else if (name == u"IsKestrovaAccountCommandAvailable" || name == u"IsKestrovaAccountSessionExpired") {
            // Logout depends on either of these two flags, so a change of one is enough to work it
            // out again.
            self.SynchroniseIsLogoutAvailable();
        } else if (name == u"IsKestrovaLogoutAvailable") {
            self.RefreshLogoutCommand();
        }
    });
}

void ProfileViewItem::SynchroniseIsStoreAndShareFeatureAvailable()
{
    SetValue(_isStoreAndShareFeatureAvailable, _app->IsStoreAndShareAvailable(), "IsStoreAndShareFeatureAvailable");
}

void ProfileViewItem::SynchroniseIsInternetConnection()
{
    SetValue(_isInternetAvailable, _operatingSystemInfo->HasInternetConnection(), "IsInternetAvailable");
}

// Offline overrides what the cloud state reports: with no internet the result is false even if the
// online API is said to be available.
void ProfileViewItem::SynchroniseIsKestrovaCloudApiAvailable()
{
    SetValue(_isKestrovaCloudApiAvailable, _isInternetAvailable && _cloud && _cloud->IsAvailableOnlineApi(),
             "IsKestrovaCloudApiAvailable");
}

void ProfileViewItem::SynchroniseIsKestrovaAccountCommandAvailable()
{
    SetValue(_isKestrovaAccountCommandAvailable, _isInternetAvailable && _isKestrovaCloudApiAvailable,
             "IsKestrovaAccountCommandAvailable");
}

// Means signed in and allowed to show it: an account that is signed in while store and share is
// unavailable gives false.
void ProfileViewItem::SynchroniseIsKestrovaAccountLoggedIn()
{
    SetValue(_isKestrovaAccountLoggedIn, _user->KestrovaAccount().IsLoggedIn() && _isStoreAndShareFeatureAvailable,
             "IsKestrovaAccountLoggedIn");
}

// With the feature off both this and the logged-in flag are false, so neither state is shown. With
// it on, exactly one is true once both are up to date.
void ProfileViewItem::SynchroniseIsKestrovaAccountLoginVisible()
{
    SetValue(_isKestrovaAccountLoginVisible, !_isKestrovaAccountLoggedIn && _isStoreAndShareFeatureAvailable,
             "IsKestrovaAccountLoginVisible");
}

void ProfileViewItem::SynchroniseLoginStateChanging()
{
    SetValue(_isLoginStateChanging, _user->KestrovaAccount().IsLoginStateChanging(), "IsLoginStateChanging");
}

void ProfileViewItem::SynchroniseIsKestrovaAccountSessionExpired()
{
    SetValue(_isKestrovaAccountSessionExpired, _cloud && _cloud->IsSessionExpired(), "IsKestrovaAccountSessionExpired");
}

// An expired session keeps logout possible when the account commands are not: offline with an
// expired session is false || true, hence true.
void ProfileViewItem::SynchroniseIsLogoutAvailable()
{
    SetValue(_isKestrovaLogoutAvailable, _isKestrovaAccountCommandAvailable || _isKestrovaAccountSessionExpired,
             "IsKestrovaLogoutAvailable");
}

void ProfileViewItem::SynchroniseProfileUserProperties(const std::optional<Cloud::Data::AuthenticatedUser>& user)
{
    // No user gives no value, not an empty text. The separator is added unconditionally, so an
    // empty first name leaves a leading space.
    SetValue(_profileFullName, user ? std::optional(user->FirstName() + QLatin1Char(' ') + user->LastName()) : std::nullopt,
             "ProfileFullName");
    SetValue(_profileEmail, user ? std::optional(user->Email()) : std::nullopt, "ProfileEmail");
    // Initials are never left empty by this method: a missing user and a user without initials
    // both get the default.
    const bool hasInitials = user && !user->Initials().isEmpty();
    SetValue(_profileInitials, hasInitials ? user->Initials() : Cloud::Data::AuthenticatedUser::DefaultInitials,
             "ProfileInitials");
}

// These two need only the internet flag, unlike the profile command, which also waits for the
// cloud.
void ProfileViewItem::RefreshIsInternetConnectedCommands()
{
    _createAccountCommand->Refresh();
    _loginCommand->Refresh();
}

void ProfileViewItem::RefreshKestrovaAccountConnectedCommands() { _manageUserProfileCommand->Refresh(); }

void ProfileViewItem::RefreshLogoutCommand() { _logoutCommand->Refresh(); }

} // namespace Kestrova::Views::Workspace::Chrome
