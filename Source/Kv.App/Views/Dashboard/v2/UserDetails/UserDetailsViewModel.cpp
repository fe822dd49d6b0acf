/*
 * Keeps the account pane's values in step with the cloud state and the account state, and runs its
 * commands. A change from either source goes through OnUIThread to a setter, and the setter's own
 * change notice goes to OnOwnPropertyChanged, which updates the values and commands that depend on
 * it. User details take a longer path: UpdateUser posts a coroutine that copies the names and
 * e-mail and then waits for the picture. Create must finish building the shared object before
 * Attach runs, since the asynchronous work relies on shared ownership.
 */
#include "Kv.App/Views/Dashboard/v2/UserDetails/UserDetailsViewModel.h"

#include "Kv.App/Services/ILoginService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/TemplatePictures.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Views/Screens/SectionType.h"
#include "Kv.Cloud/Services/IDocumentResourceService.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"


namespace Kestrova::Views::Dashboard::v2::UserDetails {

using Shared::Diagnostics::Guard;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::SharedTask;

std::shared_ptr<UserDetailsViewModel> UserDetailsViewModel::Create(
    std::shared_ptr<Services::ILoginService> loginService,
    std::shared_ptr<Cloud::Services::IDocumentResourceService> documentResourceService,
    std::shared_ptr<Services::Modal::IModalService> modalService, std::shared_ptr<Services::IUIThreadService> uiThreadService,
    std::shared_ptr<AppData::User::IAppCloudState> appCloudState, std::shared_ptr<AppData::User::AppUserState> appModelUser)
{
    // Two steps, because UpdateUser calls weak_from_this, which is empty inside a constructor.
    // Attached from there, the posted copy would find no object and show no user.
    auto viewModel = std::make_shared<UserDetailsViewModel>(
        PrivateToken{}, std::move(loginService), std::move(documentResourceService), std::move(modalService),
        std::move(uiThreadService), std::move(appCloudState), std::move(appModelUser));
    viewModel->Attach();
    return viewModel;
}

UserDetailsViewModel::UserDetailsViewModel(PrivateToken, std::shared_ptr<Services::ILoginService> loginService,
                                           std::shared_ptr<Cloud::Services::IDocumentResourceService> documentResourceService,
                                           std::shared_ptr<Services::Modal::IModalService> modalService,
                                           std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                           std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                                           std::shared_ptr<AppData::User::AppUserState> appModelUser)
    : _loginService(std::move(loginService)),
      _documentResourceService(std::move(documentResourceService)),
      _modalService(std::move(modalService)),
      _uiThreadService(std::move(uiThreadService)),
      _appCloudState(std::move(appCloudState)),
      _appModelUser(std::move(appModelUser)),
      _loginCommand([this] { FireAndForget(DoLogin(), QStringLiteral("Unable to sign in")); },
                    [this] { return CanLogin(); }),
      _logoutCommand([this] { FireAndForget(DoLogout(), QStringLiteral("Unable to sign out")); },
                     [this] { return CanLogout(); }),
      _settingsCommand([this] { DoSettings(); }),
      _emailAttachmentsCommand([this] { DoEmailAttachments(); })
{
    // The parameters have been moved from by now, so the checks read the members. The commands
    // built above only store their lambdas and touch no service until they run.
    Guard::IsNotNull(_loginService, "loginService");
    Guard::IsNotNull(_documentResourceService, "documentResourceService");
    Guard::IsNotNull(_modalService, "modalService");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Guard::IsNotNull(_appCloudState, "appCloudState");
    Guard::IsNotNull(_appModelUser, "appModelUser");
}

UserDetailsViewModel::~UserDetailsViewModel()
{
    // All three handlers capture this, so they are disconnected before any member is destroyed.
    _ownChanges.Disconnect();
    _cloudChanges.Disconnect();
    _accountChanges.Disconnect();
}

void UserDetailsViewModel::Attach()
{
    // Reads the starting state before any subscription exists. SetIsSignedIn comes before
    // SetIsSignOutVisible because the latter reads _isSignedIn; the other way round it would work
    // from the initial false.
    UpdateUser();
    SetFullName();
    SetIsSignedIn();
    SetIsSignOutVisible();
    // Written straight to the field, with no change notice: Create has not yet handed the object
    // out, and the handler below is not subscribed.
    _isLoginStateChanging = _appModelUser->KestrovaAccount().IsLoginStateChanging();

    // Subscribing to its own changes lets derived values follow whichever setter caused them. For
    // example, a new LastName rebuilds FullName without CopyUser having to ask for it.
    _ownChanges = PropertyChanged.Subscribe([this](const QString& name) { OnOwnPropertyChanged(name); });
    _cloudChanges = _appCloudState->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"HasCachedUser") {
            // IsSignOutVisible needs no call here: if IsSignedIn changes, OnOwnPropertyChanged
            // updates it.
            OnUIThread([](UserDetailsViewModel& self) { self.SetIsSignedIn(); });
        } else if (name == u"IsAvailableOnlineApi") {
            // Availability is the other half of IsSignOutVisible and has no property here, so the
            // value is recomputed directly. The user is read again at the same time.
            OnUIThread([](UserDetailsViewModel& self) {
                self.UpdateUser();
                self.SetIsSignOutVisible();
            });
        }
    });
    _accountChanges = _appModelUser->KestrovaAccount().PropertyChanged.Subscribe([this](const QString& name) {
        if (name != u"IsLoginStateChanging")
            return;
        OnUIThread([](UserDetailsViewModel& self) {
            // The account is read when the reaction runs, not when the notice came in, so a
            // delayed reaction takes the state of that moment.
            self.SetValue(self._isLoginStateChanging, self._appModelUser->KestrovaAccount().IsLoginStateChanging(),
                          "IsLoginStateChanging");
        });
    });
}

void UserDetailsViewModel::OnUIThread(std::function<void(UserDetailsViewModel&)> reaction)
{
    // Tells the guard how to reach the UI thread. Nobody waits for the posted work, so a failure
    // goes to FireAndForget with this message.
    const auto post = [this](Services::IUIThreadService::Action action) {
        FireAndForget(_uiThreadService->InvokeAsync(std::move(action), false),
                      QStringLiteral("Unable to follow the account"));
    };
    _uiGuard.Run(post, std::move(reaction));
}

void UserDetailsViewModel::OnOwnPropertyChanged(const QString& name)
{
    // The chain ends here: FullName and IsSignOutVisible, which these branches set, have no branch
    // of their own, so their notices start no further round.
    if (name == u"FirstName" || name == u"LastName")
        _uiThreadService->Invoke([this] { SetFullName(); }, false);
    else if (name == u"IsLoginStateChanging")
        _uiThreadService->Invoke([this] { _loginCommand.Refresh(); }, false);
    else if (name == u"IsLoggingOut")
        _uiThreadService->Invoke([this] { _logoutCommand.Refresh(); }, false);
    else if (name == u"IsSignedIn")
        _uiThreadService->Invoke([this] { SetIsSignOutVisible(); }, false);
}

void UserDetailsViewModel::UpdateUser()
{
    auto user = _appCloudState->User();
    // With no user nothing is posted, and the details already held stay as they are.
    if (!user)
        return;
    // The closure holds a weak reference, so waiting in the queue does not keep the view model
    // alive, and its own copy of the user, so a later change in the cloud state cannot alter it.
    // Captures belong to the closure and not to the coroutine frame, which is why both are used
    // before the co_await; self is a local and lives in the frame.
    Services::IUIThreadService::AsyncAction copy = [weak = weak_from_this(), user = *user]() -> SharedTask<void> {
        auto self = weak.lock();
        if (!self)
            co_return;
        auto copying = self->CopyUser(user);
        co_await std::move(copying);
    };
    FireAndForget(_uiThreadService->InvokeAsync(std::move(copy), false),
                  QStringLiteral("Unable to show the signed-in user"));
}

SharedTask<void> UserDetailsViewModel::CopyUser(Cloud::Data::AuthenticatedUser user)
{
    // Holds the view model until the coroutine ends, so the members written after the wait still
    // exist.
    auto self = shared_from_this();
    // Names and e-mail are set before the picture is requested, so they do not wait for it. If
    // loading throws, they keep their new values and Profile keeps its old picture.
    SetValue(_firstName, user.FirstName(), "FirstName");
    SetValue(_lastName, user.LastName(), "LastName");
    SetValue(_email, user.Email(), "Email");
    auto loading = _documentResourceService->GetUserProfile(user);
    QImage profile = co_await std::move(loading);
    SetValue(_profile, std::move(profile), "Profile");
}

void UserDetailsViewModel::SetFullName()
{
    // Runs once per changed name. Going from "Ann Lee" to "Eva Kay" passes through "Eva Lee",
    // because FirstName is set first.
    SetValue(_fullName, _firstName + QLatin1Char(' ') + _lastName, "FullName");
}

void UserDetailsViewModel::SetIsSignedIn()
{
    SetValue(_isSignedIn, _appCloudState->HasCachedUser(), "IsSignedIn");
}

void UserDetailsViewModel::SetIsSignOutVisible()
{
    // Both halves are needed: signed in while the online API is unavailable gives false, and so
    // does an available API with nobody signed in.
    SetValue(_isSignOutVisible, _isSignedIn && _appCloudState->IsAvailableOnlineApi(), "IsSignOutVisible");
}

SharedTask<void> UserDetailsViewModel::DoLogin()
{
    // Keeps the object alive until the sign-in ends, even if the pane is closed meanwhile.
    auto self = shared_from_this();
    auto signingIn = _loginService->Login();
    co_await std::move(signingIn);
}

SharedTask<void> UserDetailsViewModel::DoLogout()
{
    auto self = shared_from_this();
    // The change notice refreshes the sign-out command through OnOwnPropertyChanged, as does the
    // reset below.
    SetValue(_isLoggingOut, true, "IsLoggingOut");
    // The exception is parked here so that one reset of IsLoggingOut serves both outcomes and
    // comes before the caller sees the failure.
    std::exception_ptr failure;
    try {
        auto signingOut = _loginService->Logout();
        co_await std::move(signingOut);
    } catch (...) {
        failure = std::current_exception();
    }
    SetValue(_isLoggingOut, false, "IsLoggingOut");
    if (failure)
        std::rethrow_exception(failure);
}

void UserDetailsViewModel::DoSettings()
{
    // Returns without waiting for the dialog; a failure is left to FireAndForget.
    FireAndForget(_modalService->ShowSettingsModal(Screens::SectionType::About),
                  QStringLiteral("Unable to show the settings"));
}

void UserDetailsViewModel::DoEmailAttachments()
{
    FireAndForget(_modalService->ShowEmailModal(), QStringLiteral("Unable to show the upload e-mail dialog"));
}

const Shared::Foundation::Qml::BindingTable<UserDetailsViewModel>& UserDetailsViewModel::Bindings()
{
    using VM = UserDetailsViewModel;
    // Built on the first call and shared by every instance, so entries take the view model as an
    // argument and hold none. The property names must equal those passed to SetValue, or a change
    // notice would name a property the table lacks.
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("FirstName", &VM::FirstName)
                                  .Property("LastName", &VM::LastName)
                                  .Property("FullName", &VM::FullName)
                                  .Property("Email", &VM::Email)
                                  .Property("Profile", [](const VM& vm) { return BlankDocument::TemplatePictures::Publish(vm.Profile()); })
                                  .Property("IsSignedIn", &VM::IsSignedIn)
                                  .Property("IsSignOutVisible", &VM::IsSignOutVisible)
                                  .Property("IsLoginStateChanging", &VM::IsLoginStateChanging)
                                  .Property("IsLoggingOut", &VM::IsLoggingOut)
                                  .Command("LoginCommand", &VM::LoginCommand)
                                  .Command("LogoutCommand", &VM::LogoutCommand)
                                  .Command("SettingsCommand", &VM::SettingsCommand)
                                  .Command("EmailAttachmentsCommand", &VM::EmailAttachmentsCommand);
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::UserDetails
