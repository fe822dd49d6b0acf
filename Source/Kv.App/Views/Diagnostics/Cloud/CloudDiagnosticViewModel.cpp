/*
 * Backs a diagnostics page for the cloud connection, moving values between the page, the settings
 * and the shared cloud state. Choosing an environment starts a coroutine that signs out, empties
 * the stored refresh token and then writes the new name. Changes of the cloud state travel the
 * other way: the subscription filters them by name, posts them to the UI thread and reads the
 * current value there. The coroutines and the clipboard timer work on their own copies of the
 * service pointers, so they don't depend on the view model staying alive.
 */
#include "Kv.App/Views/Diagnostics/Cloud/CloudDiagnosticViewModel.h"

#include "Kv.App/Services/ILoginService.h"
#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.Cloud/Services/IAuthenticationService.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardService.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/TimeSource.h"

namespace Kestrova::Views::Diagnostics::Cloud {

using Shared::Types::Async::SharedTask;
namespace Keys = AppData::Settings::Keys;

// The commands are built before the guards run, which works because their lambdas touch the
// services only when executed.
CloudDiagnosticViewModel::CloudDiagnosticViewModel(
    std::shared_ptr<Kestrova::Cloud::Services::IAuthenticationService> authService,
    std::shared_ptr<Services::ILoginService> loginService, std::shared_ptr<Services::ClipboardService> clipboardService,
    std::shared_ptr<Services::IUIThreadService> uiThreadService,
    std::shared_ptr<AppData::Settings::AppSettings> appSettings,
    std::shared_ptr<AppData::User::IAppCloudState> appCloudState, std::optional<EnvironmentSetting> environment)
    : _authService(std::move(authService)), _loginService(std::move(loginService)),
      _clipboardService(std::move(clipboardService)), _uiThreadService(std::move(uiThreadService)),
      _appSettings(std::move(appSettings)), _appCloudState(std::move(appCloudState)),
      _copyAccessTokenCommand([this] {
          Shared::Types::Async::FireAndForget(DoCopyAccessToken(), QStringLiteral("Unable to copy the access token"));
      }),
      _forceSessionExpirationCommand([this] { _appCloudState->SetIsSessionExpired(true); }),
      _invalidateRefreshTokenCommand([this] { _appSettings->SetCloudRefreshToken(QStringLiteral("InvalidToken")); }),
      _copyRedirectUriCommand([this] { _clipboardService->ClearAndSetText(RedirectUri()); })
{
    // The guards come before the first use of the settings and the cloud state further down in
    // this constructor.
    Shared::Diagnostics::Guard::IsNotNull(_authService, "authService");
    // A switch always signs out, so the sign-in service must be there.
    Shared::Diagnostics::Guard::IsNotNull(_loginService, "loginService");
    Shared::Diagnostics::Guard::IsNotNull(_clipboardService, "clipboardService");
    Shared::Diagnostics::Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Shared::Diagnostics::Guard::IsNotNull(_appSettings, "appSettings");
    Shared::Diagnostics::Guard::IsNotNull(_appCloudState, "appCloudState");
    // An override counts only with both functions present. With Read alone, say, the settings
    // serve both ways, so the name is never read from one place and written to another.
    if (environment && environment->Read && environment->Write) {
        _environment = std::move(*environment);
    } else {
        // Each function captures the settings pointer and not this, so a switch still running can
        // call Write after the view model is gone.
        _environment = {[settings = _appSettings] { return settings->CloudEnvironment(); },
                        [settings = _appSettings](const QString& name) { settings->SetCloudEnvironment(name); }};
    }

    // Assigned straight to the field, because SetSelectedEnvironment would sign the user out just
    // for opening the page. A stored name that isn't in the list leaves nothing selected, which
    // the index shows as -1.
    const QString stored = _environment.Read();
    if (Environments().contains(stored))
        _selectedEnvironment = stored;
    _socketStatus = _appCloudState->SocketStatus();
    _cloudStateChanged = _appCloudState->PropertyChanged.Subscribe([this, alive = std::weak_ptr(_alive)](const QString& name) {
        if (name != QLatin1String("SocketStatus") && name != QLatin1String("AnnotationProcessingVersion"))
            return;
        _uiThreadService->Invoke(
            [this, alive, name] {
                // Checked when the posted call runs, not when it is posted: the view model may
                // have been destroyed in between, and then the call does nothing.
                if (alive.lock())
                    OnCloudStateChanged(name);
            },
            false);
    });
    // Turned on from its initial off, the switch writes what it stands for:
    // a version of 2 or more becomes 2 in the cloud state and the setting.
    SetIsV2DereferenceAnnotation(_appCloudState->AnnotationProcessingVersion() >= 2);
}

CloudDiagnosticViewModel::~CloudDiagnosticViewModel()
{
    // Ending the subscription stops new notifications from being taken; resetting the token then
    // turns calls already posted into no-ops.
    _cloudStateChanged = {};
    _alive.reset();
}

const QStringList& CloudDiagnosticViewModel::Environments()
{
    // The position here is the index QML works with, from 0 for qa-preprod to 7 for dev-square.
    // Settings keep the name, so reordering is harmless to them, but a renamed entry no longer
    // matches a name stored earlier.
    static const QStringList names{QStringLiteral("qa-preprod"),   QStringLiteral("qa-staging"),
                                   QStringLiteral("prod-prod"),    QStringLiteral("dev-rectangle"),
                                   QStringLiteral("dev-polyline"), QStringLiteral("dev-ellipse"),
                                   QStringLiteral("dev-callout"),  QStringLiteral("dev-square")};
    return names;
}

QString CloudDiagnosticViewModel::RedirectUri()
{
    return QStringLiteral("http://127.0.0.1/callback");
}

void CloudDiagnosticViewModel::OnCloudStateChanged(const QString& name)
{
    if (name == QLatin1String("SocketStatus")) {
        // Reads the state now instead of carrying a value along with the notification, so several
        // queued calls all end on the latest status.
        SetValue(_socketStatus, _appCloudState->SocketStatus(), "SocketStatus");
    } else if (name == QLatin1String("AnnotationProcessingVersion")) {
        // A change of the switch this brings is written as one by hand is.
        SetIsV2DereferenceAnnotation(_appCloudState->AnnotationProcessingVersion() >= 2);
    }
}

void CloudDiagnosticViewModel::SetIsV2DereferenceAnnotation(bool value)
{
    // Also ends the echo. Switching on sets the field and writes 2; the notification that follows
    // computes 2 >= 2, finds the field already true and returns here. This needs the field to be
    // set before the cloud state is written.
    if (value == _isV2DereferenceAnnotation)
        return;
    SetValue(_isV2DereferenceAnnotation, value, "IsV2DereferenceAnnotation");
    _appCloudState->SetAnnotationProcessingVersion(value ? 2 : 1);
    // Stores what the cloud state reports after the write, so the setting follows the state and
    // not the number passed in.
    _appSettings->Set(Keys::AnnotationProcessingVersion, _appCloudState->AnnotationProcessingVersion());
}

void CloudDiagnosticViewModel::SetSelectedEnvironment(const std::optional<QString>& value)
{
    if (value == _selectedEnvironment)
        return;
    SetValue(_selectedEnvironment, value, "SelectedEnvironment");
    // The index is computed from the selection and is what the binding table exposes, so it needs
    // a notification of its own.
    RaisePropertyChanged("SelectedEnvironmentIndex");
    // An empty value clears the selection, giving index -1, but signs nobody out and leaves the
    // stored name as it was.
    if (value)
        _pendingSwitch = SwitchEnvironment(*value);
}

// The name is taken by value because the coroutine still needs it after suspending, when a
// caller's reference could be dead.
SharedTask<void> CloudDiagnosticViewModel::SwitchEnvironment(QString name)
{
    // The stored sign-in belongs to the old environment's server: it goes
    // before the new name is stored, signed in or not.
    const auto login = _loginService;
    // Members are copied to locals before the first co_await; nothing after it goes through this.
    const auto auth = _authService;
    const auto settings = _appSettings;
    const auto write = _environment.Write;
    try {
        auto signOut = login->Logout();
        co_await signOut;
        auto clear = auth->Clear();
        co_await clear;
    } catch (...) {
        // A failed sign-out, for example with no connection, is logged and does not hold up the
        // switch: the lines below still run.
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                    QStringLiteral("Unable to sign out before switching environment"));
    }
    settings->SetCloudRefreshToken(QString());
    write(name);
}

SharedTask<void> CloudDiagnosticViewModel::DoCopyAccessToken()
{
    // Local copies again, for the same reason as in SwitchEnvironment: the view model may go while
    // the token is being fetched.
    const auto auth = _authService;
    const auto clipboard = _clipboardService;
    const auto ui = _uiThreadService;
    auto pending = auth->GetAccessToken();
    const QString token = co_await pending;
    // Signed out: nothing to copy.
    if (token.isEmpty())
        co_return;
    clipboard->ClearAndSetText(token);
    // Taken off again unless something else was copied meanwhile.
    Shared::Types::Async::TimeSource::Current()->Schedule(AccessTokenLifetimeOnClipboard, [clipboard, ui, token] {
        // The timer's callback only posts to the UI thread; the clipboard is read and cleared
        // there.
        ui->Invoke([clipboard, token] {
            if (clipboard->TryGetText() == token)
                Shared::Types::Async::FireAndForget(clipboard->Clear(),
                                                    QStringLiteral("Unable to take the access token off the clipboard"));
        });
    });
}

int CloudDiagnosticViewModel::SelectedEnvironmentIndex() const
{
    // indexOf gives -1 for a name outside the list, the same answer as for no selection.
    return _selectedEnvironment ? static_cast<int>(Environments().indexOf(*_selectedEnvironment)) : -1;
}

void CloudDiagnosticViewModel::SetSelectedEnvironmentIndex(int index)
{
    // With eight names, 0 to 7 pass. An index of -1 is ignored, so a control that loses its
    // selection can't clear the environment.
    if (index >= 0 && index < Environments().size())
        SetSelectedEnvironment(Environments()[index]);
}

const Shared::Foundation::Qml::BindingTable<CloudDiagnosticViewModel>& CloudDiagnosticViewModel::Bindings()
{
    using M = CloudDiagnosticViewModel;
    // The names must match those given to SetValue and RaisePropertyChanged. Entries with a getter
    // alone can't be written from QML.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<M>()
            .Property("Environments", [](const M&) { return Environments(); })
            .Property("SelectedEnvironmentIndex", &M::SelectedEnvironmentIndex, &M::SetSelectedEnvironmentIndex)
            .Property("SocketStatus", &M::SocketStatus)
            .Property("IsV2DereferenceAnnotation", &M::IsV2DereferenceAnnotation, &M::SetIsV2DereferenceAnnotation)
            .Property("RedirectUri", [](const M&) { return RedirectUri(); })
            .Command("CopyAccessTokenCommand", &M::CopyAccessTokenCommand)
            .Command("ForceSessionExpirationCommand", &M::ForceSessionExpirationCommand)
            .Command("InvalidateRefreshTokenCommand", &M::InvalidateRefreshTokenCommand)
            .Command("CopyRedirectUriCommand", &M::CopyRedirectUriCommand);
    return table;
}

} // namespace Kestrova::Views::Diagnostics::Cloud
