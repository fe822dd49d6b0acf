/*
 * Holds the dock and resize flags that the side menu's markup binds to, and carries out the dock
 * toggle. The flags follow LeftSideMenuState in the shared chrome state: a subscription refreshes
 * them on each change. ToggleDock writes to the chrome state, which leads back to the flags
 * through that subscription. The resizable flag comes from outside, set by LeftSideMenuView for
 * the menu it shows.
 */
#include "Kv.App/Views/Workspace/Chrome/LeftSideMenuViewModel.h"

#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/AppModelEnumExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Views::Workspace::Chrome {

using Enumerations::ChromeItemVisualState;

// The arguments are moved into the members first, so the checks look at the members.
LeftSideMenuViewModel::LeftSideMenuViewModel(std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                             std::shared_ptr<AppData::Chrome::AppChromeState> appModelChrome,
                                             std::shared_ptr<AppData::Settings::AppSettings> appSettings)
    : _uiThreadService(std::move(uiThreadService))
    , _appModelChrome(std::move(appModelChrome))
    , _appSettings(std::move(appSettings))
    , _alive(std::make_shared<LeftSideMenuViewModel*>(this))
{
    using Shared::Diagnostics::Guard;
    Guard::IsNotNull(_appModelChrome, "appModelChrome");
    Guard::IsNotNull(_appSettings, "appSettings");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    _toggleDockCommand = std::make_unique<Shared::Foundation::RelayCommand<>>([this] { ToggleDock(); });
    _chromeConnection = _appModelChrome->PropertyChanged.Subscribe([this](const QString& name) {
        if (name != u"LeftSideMenuState")
            return;
        SynchroniseDockButton();
        SetValue(_isMenuDocked, _appModelChrome->LeftSideMenuState() == ChromeItemVisualState::Docked, "IsMenuDocked");
    });
    // The subscription reports only later changes, so the flags are given their starting values
    // here.
    SynchroniseDockButton();
    SetValue(_isMenuDocked, _appModelChrome->LeftSideMenuState() == ChromeItemVisualState::Docked, "IsMenuDocked");
}

// A refresh still queued for the UI thread finds null and does nothing.
LeftSideMenuViewModel::~LeftSideMenuViewModel() { *_alive = nullptr; }

void LeftSideMenuViewModel::SynchroniseDockButton()
{
    if (!_uiThreadService->IsUIThread()) {
        // The queued call captures a weak reference, not this, because the view model may be gone
        // when it runs. It reads the state again at that time, so it shows the latest value and
        // not the one at queuing.
        std::weak_ptr<LeftSideMenuViewModel*> alive = _alive;
        _uiThreadService->Invoke(
            [alive] {
                if (auto locked = alive.lock(); locked && *locked)
                    (*locked)->SynchroniseDockButton();
            },
            false);
        return;
    }
    SetValue(_isDocked, _appModelChrome->LeftSideMenuState() == ChromeItemVisualState::Docked, "IsDocked");
}

// Works out the new menu and bar states first, then sets the icon, the bar and the menu in that
// order. Anything but Docked, including Overlayed, toggles to Docked.
void LeftSideMenuViewModel::ToggleDock()
{
    const auto menu = _appModelChrome->LeftSideMenuState() == ChromeItemVisualState::Docked ? ChromeItemVisualState::Dismissed
                                                                                            : ChromeItemVisualState::Docked;
    auto bar = _appModelChrome->LeftSideBarState();
    // In the Compact strategy the bar goes with the menu and the choice is saved: docking the menu
    // docks the bar and stores true, dismissing it dismisses the bar and stores false. In other
    // strategies the bar keeps its state.
    if (_appModelChrome->ChromeRevealStrategy() == Enumerations::ChromeRevealStrategy::Compact) {
        bar = menu == ChromeItemVisualState::Docked ? ChromeItemVisualState::Docked : ChromeItemVisualState::Dismissed;
        _appSettings->Set(AppData::Settings::Keys::IsLeftSideBarDockedInCompactSystem, bar == ChromeItemVisualState::Docked);
    }
    // The icon sits with the title bar when that is shown and otherwise depends on the side bar.
    // It is judged by the new bar state, which the chrome state does not hold yet.
    switch (_appModelChrome->TitleBarState()) {
    case ChromeItemVisualState::Dismissed:
        _appModelChrome->SetSystemAppIconState(AppData::AppModelEnumExtensions::IsChromeItemVisible(bar)
                                                   ? Enumerations::SystemAppIconVisualState::AlignedWithLeftSideBar
                                                   : Enumerations::SystemAppIconVisualState::Dismissed);
        break;
    case ChromeItemVisualState::Docked:
    case ChromeItemVisualState::Overlayed:
        _appModelChrome->SetSystemAppIconState(Enumerations::SystemAppIconVisualState::AlignedWithTitleBar);
        break;
    default:
        // Thrown before the bar and menu states are written, so both keep their old values.
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("TitleBarState"), QStringLiteral("Unhandled state"));
    }
    _appModelChrome->SetLeftSideBarState(bar);
    _appModelChrome->SetLeftSideMenuState(menu);
    // Refreshes the button directly as well, so it matches the chrome state even if the setter
    // raised no change.
    SynchroniseDockButton();
}

const Shared::Foundation::Qml::BindingTable<LeftSideMenuViewModel>& LeftSideMenuViewModel::Bindings()
{
    using M = LeftSideMenuViewModel;
    // One table serves all instances and is built on first use. The property names equal those
    // given to SetValue, which ties a notification to its binding.
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("IsDocked", &M::IsDocked)
                                  .Property("IsMenuDocked", &M::IsMenuDocked)
                                  .Property("IsMenuResizable", &M::IsMenuResizable)
                                  .Command("ToggleDockCommand", &M::ToggleDockCommand);
    return table;
}

} // namespace Kestrova::Views::Workspace::Chrome
