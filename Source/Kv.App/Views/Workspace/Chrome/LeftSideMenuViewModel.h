#pragma once

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <memory>

namespace Kestrova::AppData::Chrome {
class AppChromeState;
}
namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::Services {
class IUIThreadService;
}

namespace Kestrova::Views::Workspace::Chrome {

// Whether the side menu is docked, and the command that docks or undocks it
// (in the compact chrome the side bar goes with it).
class LeftSideMenuViewModel final : public Shared::Foundation::NotifyBase2
{
public:
    // Throws ArgumentNullException ("appModelChrome", "appSettings", then
    // "uiThreadService").
    LeftSideMenuViewModel(std::shared_ptr<Services::IUIThreadService> uiThreadService,
                          std::shared_ptr<AppData::Chrome::AppChromeState> appModelChrome,
                          std::shared_ptr<AppData::Settings::AppSettings> appSettings);
    ~LeftSideMenuViewModel() override;

    bool IsDocked() const { return _isDocked; }
    bool IsMenuDocked() const { return _isMenuDocked; }
    bool IsMenuResizable() const { return _isMenuResizable; }
    void SetIsMenuResizable(bool value) { SetValue(_isMenuResizable, value, "IsMenuResizable"); }
    // Throws ArgumentOutOfRangeException ("Unhandled state") for a title bar
    // state outside the three chrome states.
    Shared::Foundation::RelayCommand<>& ToggleDockCommand() { return *_toggleDockCommand; }

    static const Shared::Foundation::Qml::BindingTable<LeftSideMenuViewModel>& Bindings();

private:
    void SynchroniseDockButton();
    void ToggleDock();

    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<AppData::Chrome::AppChromeState> _appModelChrome;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    std::unique_ptr<Shared::Foundation::RelayCommand<>> _toggleDockCommand;
    bool _isDocked = false;
    bool _isMenuDocked = false;
    bool _isMenuResizable = false;
    Shared::Types::Framework::EventConnection _chromeConnection;
    std::shared_ptr<LeftSideMenuViewModel*> _alive;
};

} // namespace Kestrova::Views::Workspace::Chrome
