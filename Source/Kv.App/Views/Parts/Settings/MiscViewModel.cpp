#include "Kv.App/Views/Parts/Settings/MiscViewModel.h"

#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Services/Telemetry/TelemetryGate.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Parts::Settings {

namespace Keys = AppData::Settings::Keys;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::SharedTask;

MiscViewModel::MiscViewModel(std::shared_ptr<Services::IDialogService> dialogService,
                             std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                             std::shared_ptr<Services::Telemetry::TelemetryGate> gate, bool isEnterprise)
    : CommandReset([this] {
        Shared::Types::Async::FireAndForget(OnReset(), QStringLiteral("Unable to reset the settings"));
    })
    , _dialogService(std::move(dialogService))
    , _appSettings(std::move(appSettings))
    , _gate(std::move(gate))
    , _isEnterprise(isEnterprise)
{
    Shared::Diagnostics::Guard::IsNotNull(_appSettings, "appSettings");
    Shared::Diagnostics::Guard::IsNotNull(_dialogService, "dialogService");
    // The close behaviour is read once, when the page is made.
    _selectedCloseBehavior = static_cast<WindowCloseAction>(_appSettings->Get(Keys::WindowCloseAction));
    _isTelemetryConsentGiven = _gate ? _gate->IsOn() : _appSettings->Get(Keys::TelemetryConsent);
    if (_gate) {
        // Turned elsewhere (the first-run question): the row follows.
        _consentWatch = _gate->ConsentChanged.Subscribe([this](bool on) {
            SetProperty(_isTelemetryConsentGiven, on, "IsTelemetryConsentGiven");
        });
    }
}

int MiscViewModel::Id() const { return static_cast<int>(::Kestrova::Framework::Views::ViewType::Miscellaneous); }

QString MiscViewModel::TelemetryConsentDescription() const
{
    return Localizer::LocalizeByKeyOrDefault(QStringLiteral("TelemetryConsentDescription"));
}

SharedTask<void> MiscViewModel::OnActivate()
{
    SetProperty(_selectedFileLogMode, static_cast<FileLoggingMode>(_appSettings->Get(Keys::FileLogMode)),
                "SelectedFileLogMode");
    SetProperty(_useRoamingSettings, _appSettings->Get(Keys::UseRoamingSettings), "UseRoamingSettings");
    SetProperty(_forceSaveAs, _appSettings->Get(Keys::IsForceSaveAs), "ForceSaveAs");
    SetProperty(_isTelemetryConsentGiven, _gate ? _gate->IsOn() : _appSettings->Get(Keys::TelemetryConsent),
                "IsTelemetryConsentGiven");
    co_return;
}

void MiscViewModel::SetSelectedFileLogMode(FileLoggingMode value)
{
    if (SetProperty(_selectedFileLogMode, value, "SelectedFileLogMode"))
        _appSettings->Set(Keys::FileLogMode, static_cast<int32_t>(value));
}

void MiscViewModel::SetSelectedCloseBehavior(WindowCloseAction value)
{
    if (SetProperty(_selectedCloseBehavior, value, "SelectedCloseBehavior"))
        _appSettings->Set(Keys::WindowCloseAction, static_cast<int32_t>(value));
}

void MiscViewModel::SetUseRoamingSettings(bool value)
{
    // The store's own switch: the live copies of the settings are read
    // again from the store now chosen.
    if (SetProperty(_useRoamingSettings, value, "UseRoamingSettings"))
        _appSettings->SetUseRoamingSettings(value);
}

void MiscViewModel::SetForceSaveAs(bool value)
{
    if (SetProperty(_forceSaveAs, value, "ForceSaveAs"))
        _appSettings->Set(Keys::IsForceSaveAs, value);
}

void MiscViewModel::SetIsTelemetryConsentGiven(bool value)
{
    if (!SetProperty(_isTelemetryConsentGiven, value, "IsTelemetryConsentGiven"))
        return;
    // The gate keeps the setting itself and tells every channel.
    if (_gate)
        _gate->SetConsent(value);
    else
        _appSettings->Set(Keys::TelemetryConsent, value);
}

SharedTask<void> MiscViewModel::OnReset()
{
    auto asking = _dialogService->ShowYesNoConfirmation(Localizer::LocalizeByKeyOrDefault(QStringLiteral("ResetSettingsToDefault")),
                                                        Localizer::LocalizeByKeyOrDefault(QStringLiteral("ResetSettingsToDefaultWarning")));
    if (!co_await std::move(asking))
        co_return;
    _appSettings->DoReset();
    auto telling = _dialogService->ShowMessageOkOnly(
        Localizer::LocalizeByKeyOrDefault(QStringLiteral("ResetSettingsToDefault")),
        Localizer::LocalizeByKeyOrDefault(QStringLiteral("YourSettingsHaveBeenResetPleaseRestartTheApp")));
    co_await std::move(telling);
}

const Shared::Foundation::Qml::BindingTable<MiscViewModel>& MiscViewModel::Bindings()
{
    using VM = MiscViewModel;
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("Id", &VM::Id)
            .Property(
                "SelectedFileLogMode", [](const VM& vm) { return static_cast<int>(vm.SelectedFileLogMode()); },
                [](VM& vm, int value) {
                    if (value >= 0 && value <= 2)
                        vm.SetSelectedFileLogMode(static_cast<FileLoggingMode>(value));
                })
            .Property(
                "SelectedCloseBehavior", [](const VM& vm) { return static_cast<int>(vm.SelectedCloseBehavior()); },
                [](VM& vm, int value) {
                    if (value >= 0 && value <= 2)
                        vm.SetSelectedCloseBehavior(static_cast<WindowCloseAction>(value));
                })
            .Property("UseRoamingSettings", &VM::UseRoamingSettings, &VM::SetUseRoamingSettings)
            .Property("ForceSaveAs", &VM::ForceSaveAs, &VM::SetForceSaveAs)
            .Property("IsTelemetryConsentGiven", &VM::IsTelemetryConsentGiven, &VM::SetIsTelemetryConsentGiven)
            .Property("IsEnterprise", &VM::IsEnterprise)
            .Property("TelemetryConsentDescription", &VM::TelemetryConsentDescription)
            .Command("CommandReset", &VM::CommandReset);
    return table;
}

} // namespace Kestrova::Views::Parts::Settings
