#pragma once

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <memory>
#include <vector>

namespace Kestrova::AppData::Chrome {
class AppChromeState;
}
namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::AppData::UI {
class AppModelUI;
}
namespace Kestrova::Services {
class IUIThreadService;
}
namespace Kestrova::Views::Workspace {
class WorkspaceOperationsViewItem;
}

namespace Kestrova::Views::Toolbar {

class ToolbarViewModel;

// What a window's toolbar layer shows: the toolbar, the utility bar (on
// the bar and docked) and the calibration bar (the page has a scale), and
// the toggle of the utility bar, whose docked state is kept for the next
// session. One per window; UI thread, except that a scale change may be
// raised anywhere and is brought to the UI thread.
class ToolbarHostViewModel final : public Shared::Foundation::NotifyBase2
{
public:
    // Throws ArgumentNullException for appModelUI, appChromeState,
    // appSettings or toolbarViewModel; the workspace item may be absent.
    ToolbarHostViewModel(std::shared_ptr<AppData::UI::AppModelUI> appModelUI,
                         std::shared_ptr<AppData::Chrome::AppChromeState> appChromeState,
                         std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                         std::shared_ptr<Services::IUIThreadService> uiThreadService,
                         std::shared_ptr<Workspace::WorkspaceOperationsViewItem> workspaceOperationsViewItem,
                         std::shared_ptr<ToolbarViewModel> toolbarViewModel);
    ~ToolbarHostViewModel() override;
    ToolbarHostViewModel(const ToolbarHostViewModel&) = delete;
    ToolbarHostViewModel& operator=(const ToolbarHostViewModel&) = delete;

    const std::shared_ptr<ToolbarViewModel>& GetToolbarViewModel() const { return _toolbarViewModel; }
    bool IsUtilityBarAvailable() const { return _isUtilityBarAvailable; }
    bool IsUtilityBarDocked() const { return _isUtilityBarDocked; }
    bool IsUtilityBarVisible() const { return _isUtilityBarVisible; }
    bool IsToolbarVisible() const { return _isToolbarVisible; }
    bool IsCalibrationBarVisible() const { return _isCalibrationBarVisible; }

    Shared::Foundation::RelayCommand<> ToggleUtilityBarCommand;
    // Docked becomes dismissed; dismissed or overlaid becomes docked.
    void DoToggleUtilityBar();

    static const Shared::Foundation::Qml::BindingTable<ToolbarHostViewModel>& Bindings();

private:
    void OnOwnPropertyChanged(const QString& name);
    void ComputeIsToolbarVisible();
    void ComputeIsUtilityBarAvailable();
    void ComputeIsUtilityBarDocked();
    void ComputeIsUtilityBarVisible();

    std::shared_ptr<AppData::UI::AppModelUI> _appModelUI;
    std::shared_ptr<AppData::Chrome::AppChromeState> _appChromeState;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<Workspace::WorkspaceOperationsViewItem> _workspaceOperationsViewItem;
    std::shared_ptr<ToolbarViewModel> _toolbarViewModel;
    bool _isUtilityBarAvailable = false;
    bool _isUtilityBarDocked = false;
    bool _isUtilityBarVisible = false;
    bool _isToolbarVisible = false;
    bool _isCalibrationBarVisible = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    std::vector<Shared::Types::Framework::EventConnection> _connections;
};

} // namespace Kestrova::Views::Toolbar
