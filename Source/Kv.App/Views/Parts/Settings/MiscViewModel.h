#pragma once

#include "Kv.DataModel/Enumerations/Enums.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <array>
#include <functional>
#include <memory>

namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::Services {
class IDialogService;
}
namespace Kestrova::Services::Telemetry {
class TelemetryGate;
}

namespace Kestrova::Views::Parts::Settings {

// The settings screen's Miscellaneous page: file logging, what closing a
// window does, roaming settings, save-as for every save, whether reports
// may leave the machine, and a reset of every setting. Each choice is
// written to the settings as it changes, and only when it changes.
class MiscViewModel final : public Shared::Foundation::ViewModelBase
{
public:
    using FileLoggingMode = Enumerations::FileLoggingMode;
    using WindowCloseAction = Enumerations::WindowCloseAction;

    // gate: the reporting switch the consent row turns; without it the row
    // writes the setting alone. isEnterprise: the enterprise distribution.
    // Throws ArgumentNullException ("appSettings", "dialogService").
    MiscViewModel(std::shared_ptr<Services::IDialogService> dialogService,
                  std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                  std::shared_ptr<Services::Telemetry::TelemetryGate> gate = nullptr, bool isEnterprise = false);

    int Id() const override;

    static constexpr std::array<FileLoggingMode, 3> FileLogModeOptions{FileLoggingMode::Disabled, FileLoggingMode::Enabled,
                                                                       FileLoggingMode::Detailed};
    static constexpr std::array<WindowCloseAction, 3> CloseBehaviorOptions{
        WindowCloseAction::KeepDocumentHosts, WindowCloseAction::CloseDocumentHosts, WindowCloseAction::PromptUser};

    FileLoggingMode SelectedFileLogMode() const { return _selectedFileLogMode; }
    void SetSelectedFileLogMode(FileLoggingMode value);
    WindowCloseAction SelectedCloseBehavior() const { return _selectedCloseBehavior; }
    void SetSelectedCloseBehavior(WindowCloseAction value);
    bool UseRoamingSettings() const { return _useRoamingSettings; }
    void SetUseRoamingSettings(bool value);
    bool ForceSaveAs() const { return _forceSaveAs; }
    void SetForceSaveAs(bool value);
    bool IsTelemetryConsentGiven() const { return _isTelemetryConsentGiven; }
    void SetIsTelemetryConsentGiven(bool value);
    bool IsEnterprise() const { return _isEnterprise; }
    QString TelemetryConsentDescription() const;

    Shared::Foundation::RelayCommand<> CommandReset;
    // The reset's flow, for the command and for tests.
    Shared::Types::Async::SharedTask<void> OnReset();

    static const Shared::Foundation::Qml::BindingTable<MiscViewModel>& Bindings();

protected:
    Shared::Types::Async::SharedTask<void> OnActivate() override;

private:
    std::shared_ptr<Services::IDialogService> _dialogService;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    std::shared_ptr<Services::Telemetry::TelemetryGate> _gate;
    bool _isEnterprise = false;
    FileLoggingMode _selectedFileLogMode = FileLoggingMode::Enabled;
    WindowCloseAction _selectedCloseBehavior = WindowCloseAction::PromptUser;
    bool _useRoamingSettings = true;
    bool _forceSaveAs = false;
    bool _isTelemetryConsentGiven = false;
    Shared::Types::Framework::EventConnection _consentWatch;
};

} // namespace Kestrova::Views::Parts::Settings
