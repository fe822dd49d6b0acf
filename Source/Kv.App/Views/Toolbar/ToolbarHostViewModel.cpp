#include "Kv.App/Views/Toolbar/ToolbarHostViewModel.h"

#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Views/Toolbar/ToolbarHostLayout.h"
#include "Kv.App/Views/Toolbar/ToolbarViewModel.h"
#include "Kv.App/Views/Workspace/WorkspaceOperationsViewItem.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Views::Toolbar {

using Enumerations::ChromeItemVisualState;
using Enumerations::UtilityFeaturesDisplayLocation;

ToolbarHostViewModel::ToolbarHostViewModel(std::shared_ptr<AppData::UI::AppModelUI> appModelUI,
                                           std::shared_ptr<AppData::Chrome::AppChromeState> appChromeState,
                                           std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                                           std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                           std::shared_ptr<Workspace::WorkspaceOperationsViewItem> workspaceOperationsViewItem,
                                           std::shared_ptr<ToolbarViewModel> toolbarViewModel)
    : ToggleUtilityBarCommand([this] { DoToggleUtilityBar(); })
{
    using Shared::Diagnostics::Guard;
    Guard::IsNotNull(appModelUI, "appModelUI");
    Guard::IsNotNull(appChromeState, "appChromeState");
    Guard::IsNotNull(appSettings, "appSettings");
    Guard::IsNotNull(toolbarViewModel, "toolbarViewModel");
    _appModelUI = std::move(appModelUI);
    _appChromeState = std::move(appChromeState);
    _appSettings = std::move(appSettings);
    _uiThreadService = std::move(uiThreadService);
    _workspaceOperationsViewItem = std::move(workspaceOperationsViewItem);
    _toolbarViewModel = std::move(toolbarViewModel);

    std::weak_ptr<int> alive = _alive;
    _connections.push_back(_appModelUI->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == QLatin1String("ActiveToolSelector"))
            ComputeIsToolbarVisible();
    }));
    _connections.push_back(_appChromeState->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == QLatin1String("UtilityDisplayLocation"))
            ComputeIsUtilityBarAvailable();
        else if (name == QLatin1String("UtilityBarState"))
            ComputeIsUtilityBarDocked();
    }));
    if (_workspaceOperationsViewItem) {
        _connections.push_back(_workspaceOperationsViewItem->PropertyChanged.Subscribe([this, alive](const QString& name) {
            if (name != QLatin1String("PageDataMeasure"))
                return;
            auto apply = [this, alive] {
                if (!alive.expired() && _workspaceOperationsViewItem)
                    SetValue(_isCalibrationBarVisible, _workspaceOperationsViewItem->PageDataMeasure().has_value(),
                             "IsCalibrationBarVisible");
            };
            if (_uiThreadService)
                _uiThreadService->Invoke(std::move(apply), false);
            else
                apply();
        }));
    }
    _connections.push_back(PropertyChanged.Subscribe([this](const QString& name) { OnOwnPropertyChanged(name); }));

    ComputeIsToolbarVisible();
    ComputeIsUtilityBarAvailable();
    ComputeIsUtilityBarDocked();
    ComputeIsUtilityBarVisible();
}

ToolbarHostViewModel::~ToolbarHostViewModel()
{
    _alive.reset();
    _connections.clear();
}

void ToolbarHostViewModel::OnOwnPropertyChanged(const QString& name)
{
    if (name == QLatin1String("IsUtilityBarAvailable")) {
        _appChromeState->SetUtilityBarState(_isUtilityBarAvailable ? ChromeItemVisualState::Docked
                                                                   : ChromeItemVisualState::Dismissed);
        ComputeIsUtilityBarVisible();
    } else if (name == QLatin1String("IsUtilityBarDocked")) {
        _appSettings->Set(AppData::Settings::Keys::LastSessionChromeUtilityBarIsDocked,
                          std::optional<bool>(_isUtilityBarDocked));
        ComputeIsUtilityBarVisible();
    }
}

void ToolbarHostViewModel::ComputeIsToolbarVisible()
{
    SetValue(_isToolbarVisible, ToolbarHostLayout::IsToolbarSelector(_appModelUI->ActiveToolSelector()),
             "IsToolbarVisible");
}

void ToolbarHostViewModel::ComputeIsUtilityBarAvailable()
{
    SetValue(_isUtilityBarAvailable,
             _appChromeState->UtilityDisplayLocation() == UtilityFeaturesDisplayLocation::UtilityBar,
             "IsUtilityBarAvailable");
}

void ToolbarHostViewModel::ComputeIsUtilityBarDocked()
{
    SetValue(_isUtilityBarDocked, _appChromeState->UtilityBarState() == ChromeItemVisualState::Docked,
             "IsUtilityBarDocked");
}

void ToolbarHostViewModel::ComputeIsUtilityBarVisible()
{
    SetValue(_isUtilityBarVisible, _isUtilityBarAvailable && _isUtilityBarDocked, "IsUtilityBarVisible");
}

void ToolbarHostViewModel::DoToggleUtilityBar()
{
    _appChromeState->SetUtilityBarState(_appChromeState->UtilityBarState() == ChromeItemVisualState::Docked
                                            ? ChromeItemVisualState::Dismissed
                                            : ChromeItemVisualState::Docked);
}

const Shared::Foundation::Qml::BindingTable<ToolbarHostViewModel>& ToolbarHostViewModel::Bindings()
{
    using VM = ToolbarHostViewModel;
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("IsUtilityBarAvailable", &VM::IsUtilityBarAvailable)
                                  .Property("IsUtilityBarDocked", &VM::IsUtilityBarDocked)
                                  .Property("IsUtilityBarVisible", &VM::IsUtilityBarVisible)
                                  .Property("IsToolbarVisible", &VM::IsToolbarVisible)
                                  .Property("IsCalibrationBarVisible", &VM::IsCalibrationBarVisible)
                                  .Command("ToggleUtilityBarCommand", &VM::ToggleUtilityBarCommand);
    return table;
}

} // namespace Kestrova::Views::Toolbar
