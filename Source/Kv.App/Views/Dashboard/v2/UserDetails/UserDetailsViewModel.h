/*
 * Declares the state and commands behind the account pane. The services come in through Create,
 * and outside code reads the values through const getters, while private setters change them and
 * raise the notices. The four commands wrap the public Do methods, and Bindings exposes values and
 * commands to QML by name. Instances must be held by shared_ptr, because the coroutines take
 * shared ownership of the view model while they wait.
 */
#pragma once

#include "Kv.DataModel/Cloud/Data/UserRecords.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/UIThreadGuard.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QImage>
#include <QString>

#include <memory>

namespace Kestrova::Cloud::Services {
// This and the other services are only declared, which is enough for the shared_ptr members and
// keeps their headers out of this one.
class IDocumentResourceService;
}
namespace Kestrova::Services {
class ILoginService;
class IUIThreadService;
}
namespace Kestrova::Services::Modal {
class IModalService;
}
namespace Kestrova::AppData::User {
class IAppCloudState;
class AppUserState;
}

namespace Kestrova::Views::Dashboard::v2::UserDetails {

// The account pane: who is signed in, sign-in and sign-out, the settings at
// About and the upload e-mail dialog. Follows the cloud state and the
// account state on the UI thread. Made by Create.
class UserDetailsViewModel final : public Shared::Foundation::ViewModelBase2,
                                   public std::enable_shared_from_this<UserDetailsViewModel>
{
    // std::make_shared needs a public constructor; this private type as its first parameter marks
    // that constructor as meant for Create.
    struct PrivateToken
    {
    };

public:
    // Throws ArgumentNullException naming "loginService",
    // "documentResourceService", "modalService", "uiThreadService",
    // "appCloudState" or "appModelUser", in that order.
    static std::shared_ptr<UserDetailsViewModel> Create(
        std::shared_ptr<Services::ILoginService> loginService,
        std::shared_ptr<Cloud::Services::IDocumentResourceService> documentResourceService,
        std::shared_ptr<Services::Modal::IModalService> modalService,
        std::shared_ptr<Services::IUIThreadService> uiThreadService,
        std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
        std::shared_ptr<AppData::User::AppUserState> appModelUser);

    // Stores and checks the services but follows nothing yet; that starts in Attach.
    UserDetailsViewModel(PrivateToken, std::shared_ptr<Services::ILoginService> loginService,
                         std::shared_ptr<Cloud::Services::IDocumentResourceService> documentResourceService,
                         std::shared_ptr<Services::Modal::IModalService> modalService,
                         std::shared_ptr<Services::IUIThreadService> uiThreadService,
                         std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                         std::shared_ptr<AppData::User::AppUserState> appModelUser);
    ~UserDetailsViewModel() override;

    const QString& FirstName() const { return _firstName; }
    const QString& LastName() const { return _lastName; }
    const QString& FullName() const { return _fullName; }
    const QString& Email() const { return _email; }
    // A null image until the first picture has loaded.
    const QImage& Profile() const { return _profile; }
    bool IsSignedIn() const { return _isSignedIn; }
    bool IsSignOutVisible() const { return _isSignOutVisible; }
    bool IsLoginStateChanging() const { return _isLoginStateChanging; }
    bool IsLoggingOut() const { return _isLoggingOut; }

    // False while the account reports a sign-in state change, which keeps a second sign-in from
    // starting through the command.
    bool CanLogin() const { return !_isLoginStateChanging; }
    bool CanLogout() const { return !_isLoginStateChanging; }
    // Completes when the login service is done; a failure reaches whoever awaits the task. The
    // command passes it to FireAndForget.
    Shared::Types::Async::SharedTask<void> DoLogin();
    // IsLoggingOut returns to false also when the sign-out fails; the
    // failure reaches the caller.
    Shared::Types::Async::SharedTask<void> DoLogout();
    void DoSettings();
    void DoEmailAttachments();

    Shared::Foundation::RelayCommand<void>& LoginCommand() { return _loginCommand; }
    Shared::Foundation::RelayCommand<void>& LogoutCommand() { return _logoutCommand; }
    Shared::Foundation::RelayCommand<void>& SettingsCommand() { return _settingsCommand; }
    Shared::Foundation::RelayCommand<void>& EmailAttachmentsCommand() { return _emailAttachmentsCommand; }

    static const Shared::Foundation::Qml::BindingTable<UserDetailsViewModel>& Bindings();

private:
    // Called once, by Create. A second call would replace the subscriptions and post another copy
    // of the user.
    void Attach();
    void UpdateUser();
    // Takes the user by value so that the coroutine frame owns it across the wait for the picture.
    Shared::Types::Async::SharedTask<void> CopyUser(Cloud::Data::AuthenticatedUser user);
    void SetFullName();
    void SetIsSignedIn();
    void SetIsSignOutVisible();
    // Turns a change of one property into updates of whatever is derived from it.
    void OnOwnPropertyChanged(const QString& name);
    // Runs at once on the UI thread, else posted to it; never after this
    // view model is gone.
    void OnUIThread(std::function<void(UserDetailsViewModel&)> reaction);

    // The services are declared ahead of the commands and connections, so they are built before
    // them and destroyed after them.
    std::shared_ptr<Services::ILoginService> _loginService;
    std::shared_ptr<Cloud::Services::IDocumentResourceService> _documentResourceService;
    std::shared_ptr<Services::Modal::IModalService> _modalService;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<AppData::User::IAppCloudState> _appCloudState;
    std::shared_ptr<AppData::User::AppUserState> _appModelUser;

    QString _firstName;
    QString _lastName;
    // Derived from the two names by SetFullName and not set from the user record.
    QString _fullName;
    QString _email;
    QImage _profile;
    bool _isSignedIn = false;
    // Derived from _isSignedIn and the online API's availability, so it has to be recomputed when
    // either changes.
    bool _isSignOutVisible = false;
    bool _isLoginStateChanging = false;
    bool _isLoggingOut = false;

    // The commands' lambdas capture this; being members, the commands go when the view model goes.
    Shared::Foundation::RelayCommand<void> _loginCommand;
    Shared::Foundation::RelayCommand<void> _logoutCommand;
    Shared::Foundation::RelayCommand<void> _settingsCommand;
    Shared::Foundation::RelayCommand<void> _emailAttachmentsCommand;

    // Filled by Attach and cut first thing in the destructor, as their handlers use the members
    // above.
    Shared::Types::Framework::EventConnection _ownChanges;
    Shared::Types::Framework::EventConnection _cloudChanges;
    Shared::Types::Framework::EventConnection _accountChanges;
    // Last: the reactions it posts end before the rest goes.
    Shared::Foundation::UIThreadGuard<UserDetailsViewModel> _uiGuard{*this};
};

} // namespace Kestrova::Views::Dashboard::v2::UserDetails
