#pragma once

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::AppData::User {
class IAppCloudState;
}
namespace Kestrova::Cloud::Services {
class IAuthenticationService;
}
namespace Kestrova::Services {
class ClipboardService;
class ILoginService;
class IUIThreadService;
} // namespace Kestrova::Services

namespace Kestrova::Views::Diagnostics::Cloud {

// The cloud environment, the session and tokens, the annotation processing
// version and the hub's socket status. Create it with std::make_shared: a
// switch in progress holds it weakly. Changes come on the UI thread; the
// cloud state's notifications may come on any thread and are posted there.
class CloudDiagnosticViewModel final : public Shared::Foundation::ViewModelBase2,
                                       public std::enable_shared_from_this<CloudDiagnosticViewModel>
{
public:
    // How long a copied access token may stay on the clipboard.
    static constexpr std::chrono::seconds AccessTokenLifetimeOnClipboard{60};

    // Where the environment's name is kept; by default the settings' own.
    struct EnvironmentSetting
    {
        std::function<QString()> Read;
        std::function<void(const QString&)> Write;
    };

    // Throws ArgumentNullException naming "authService", "loginService",
    // "clipboardService", "uiThreadService", "appSettings" or
    // "appCloudState", in that order.
    CloudDiagnosticViewModel(std::shared_ptr<Kestrova::Cloud::Services::IAuthenticationService> authService,
                             std::shared_ptr<Services::ILoginService> loginService,
                             std::shared_ptr<Services::ClipboardService> clipboardService,
                             std::shared_ptr<Services::IUIThreadService> uiThreadService,
                             std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                             std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                             std::optional<EnvironmentSetting> environment = std::nullopt);
    ~CloudDiagnosticViewModel() override;

    static const QStringList& Environments();

    const std::optional<QString>& SelectedEnvironment() const { return _selectedEnvironment; }
    // Signs out, clears the stored tokens, then stores the name; the same
    // name again does nothing.
    void SetSelectedEnvironment(const std::optional<QString>& value);
    const QString& SocketStatus() const { return _socketStatus; }
    bool IsV2DereferenceAnnotation() const { return _isV2DereferenceAnnotation; }
    // The user's toggle: writes 2 (on) or 1 (off) to the cloud state and the settings.
    void SetIsV2DereferenceAnnotation(bool value);
    // The sign-in's loopback callback; its port is chosen at each sign-in.
    static QString RedirectUri();

    Shared::Foundation::RelayCommand<>& CopyAccessTokenCommand() { return _copyAccessTokenCommand; }
    Shared::Foundation::RelayCommand<>& ForceSessionExpirationCommand() { return _forceSessionExpirationCommand; }
    Shared::Foundation::RelayCommand<>& InvalidateRefreshTokenCommand() { return _invalidateRefreshTokenCommand; }
    Shared::Foundation::RelayCommand<>& CopyRedirectUriCommand() { return _copyRedirectUriCommand; }

    // The switch in progress, done when nothing is switching.
    Shared::Types::Async::SharedTask<void> PendingSwitch() const { return _pendingSwitch; }
    // The copy in progress.
    Shared::Types::Async::SharedTask<void> DoCopyAccessToken();

    int SelectedEnvironmentIndex() const;
    void SetSelectedEnvironmentIndex(int index);

    static const Shared::Foundation::Qml::BindingTable<CloudDiagnosticViewModel>& Bindings();

private:
    Shared::Types::Async::SharedTask<void> SwitchEnvironment(QString name);
    void OnCloudStateChanged(const QString& name);

    std::shared_ptr<Kestrova::Cloud::Services::IAuthenticationService> _authService;
    std::shared_ptr<Services::ILoginService> _loginService;
    std::shared_ptr<Services::ClipboardService> _clipboardService;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    std::shared_ptr<AppData::User::IAppCloudState> _appCloudState;
    EnvironmentSetting _environment;
    std::optional<QString> _selectedEnvironment;
    QString _socketStatus;
    bool _isV2DereferenceAnnotation = false;
    Shared::Foundation::RelayCommand<> _copyAccessTokenCommand;
    Shared::Foundation::RelayCommand<> _forceSessionExpirationCommand;
    Shared::Foundation::RelayCommand<> _invalidateRefreshTokenCommand;
    Shared::Foundation::RelayCommand<> _copyRedirectUriCommand;
    Shared::Types::Async::SharedTask<void> _pendingSwitch;
    Shared::Types::Framework::EventConnection _cloudStateChanged;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Kestrova::Views::Diagnostics::Cloud
