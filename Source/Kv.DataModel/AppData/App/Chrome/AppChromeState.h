/*
 * Holds the chrome state that views read through getters and change through setters, most of which
 * do no more than pass a member and its property name to SetValue. Construction has two steps: the
 * constructor needs the settings, and FinaliseConstruction later adds the campaign service and
 * starts following the reveal strategy. Focus requests for the search bar bypass the stored state
 * and are raised as an event.
 */
#pragma once

#include "Kv.DataModel/Enumerations/Enums.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <memory>

namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::Services {
class ICampaign;
}

namespace Kestrova::AppData::Chrome {

// The visual state of one window's chrome and the pointer flags its reveal
// logic sets. The reveal strategy follows its setting; the utility bar, its
// location and the proximity flag are written to settings on every call.
class AppChromeState final : public Shared::Foundation::NotifyBase2
{
public:
    using VisualState = Enumerations::ChromeItemVisualState;

    // Throws ArgumentNullException ("appSettings").
    explicit AppChromeState(std::shared_ptr<Settings::AppSettings> appSettings);
    ~AppChromeState() override;
    // The settings handler captures this, so a copied object could not take over the subscription:
    // the handler would go on updating the original.
    AppChromeState(const AppChromeState&) = delete;
    AppChromeState& operator=(const AppChromeState&) = delete;

    // Carries no data; DoRequestFocusOnActiveSearchBar raises it.
    Shared::Types::Framework::Event<> RequestFocusOnActiveSearchBar;

    // Follows the settings' reveal strategy and reports each change; throws
    // ArgumentNullException ("oldCampaignService").
    void FinaliseConstruction(std::shared_ptr<Services::ICampaign> campaign);

    VisualState TitleBarState() const { return _titleBarState; }
    VisualState LeftSideBarState() const { return _leftSideBarState; }
    VisualState LeftSideMenuState() const { return _leftSideMenuState; }
    Enumerations::SystemAppIconVisualState SystemAppIconState() const { return _systemAppIconState; }
    Enumerations::LeftSideMenuType LeftSideMenuType() const { return _leftSideMenuType; }
    VisualState UtilityBarState() const { return _utilityBarState; }
    // Has no setter in this class. To change it, write the ChromeRevealStrategy setting; the new
    // value shows up here once FinaliseConstruction has subscribed, and until then the getter
    // keeps what the constructor read.
    Enumerations::ChromeRevealStrategy ChromeRevealStrategy() const { return _chromeRevealStrategy; }
    // Begins as FloatingOverlays in each new object, because the constructor does not load a saved
    // location.
    Enumerations::UtilityFeaturesDisplayLocation UtilityDisplayLocation() const { return _utilityDisplayLocation; }
    // The pointer, proximity and hold flags are independent facts. Nothing in this class derives a
    // bar's state from them, so setting one does not by itself show or dismiss a bar.
    bool IsPointerInsideProximityShowRegionTitleBar() const { return _isPointerInsideProximityShowRegionTitleBar; }
    bool IsPointerInsideProximityShowRegionLeftSideBar() const { return _isPointerInsideProximityShowRegionLeftSideBar; }
    bool IsProximityHoldTitleBar() const { return _isProximityHoldTitleBar; }
    bool IsProximityHoldLeftSideBar() const { return _isProximityHoldLeftSideBar; }
    bool IsUIElementHoldTitleBar() const { return _isUIElementHoldTitleBar; }
    bool IsUIElementHoldLeftSideBar() const { return _isUIElementHoldLeftSideBar; }
    bool IsProximityShowVoidAllowedLeftSideBar() const { return _isProximityShowVoidAllowedLeftSideBar; }
    bool IsPointerOverLeftSideBarOrMenu() const { return _isPointerOverLeftSideBarOrMenu; }
    bool IsProximityShowAvailable() const { return _isProximityShowAvailable; }

    // The string passed along in these setters is the name listeners get to compare with. It is
    // not tied to the getter by the compiler, so a renamed property needs its string changed by
    // hand.
    void SetTitleBarState(VisualState value) { SetValue(_titleBarState, value, "TitleBarState"); }
    void SetLeftSideBarState(VisualState value) { SetValue(_leftSideBarState, value, "LeftSideBarState"); }
    void SetLeftSideMenuState(VisualState value) { SetValue(_leftSideMenuState, value, "LeftSideMenuState"); }
    void SetSystemAppIconState(Enumerations::SystemAppIconVisualState value)
    {
        SetValue(_systemAppIconState, value, "SystemAppIconState");
    }
    void SetLeftSideMenuType(Enumerations::LeftSideMenuType value) { SetValue(_leftSideMenuType, value, "LeftSideMenuType"); }
    // Also stores whether the bar is docked, as a present value.
    void SetUtilityBarState(VisualState value);
    // Stored as a number through a dedicated settings method, not through Set with a key as the
    // other saved values are.
    void SetUtilityDisplayLocation(Enumerations::UtilityFeaturesDisplayLocation value);
    void SetIsPointerInsideProximityShowRegionTitleBar(bool value)
    {
        SetValue(_isPointerInsideProximityShowRegionTitleBar, value, "IsPointerInsideProximityShowRegionTitleBar");
    }
    void SetIsPointerInsideProximityShowRegionLeftSideBar(bool value)
    {
        SetValue(_isPointerInsideProximityShowRegionLeftSideBar, value, "IsPointerInsideProximityShowRegionLeftSideBar");
    }
    void SetIsProximityHoldTitleBar(bool value) { SetValue(_isProximityHoldTitleBar, value, "IsProximityHoldTitleBar"); }
    void SetIsProximityHoldLeftSideBar(bool value)
    {
        SetValue(_isProximityHoldLeftSideBar, value, "IsProximityHoldLeftSideBar");
    }
    void SetIsUIElementHoldTitleBar(bool value) { SetValue(_isUIElementHoldTitleBar, value, "IsUIElementHoldTitleBar"); }
    void SetIsUIElementHoldLeftSideBar(bool value)
    {
        SetValue(_isUIElementHoldLeftSideBar, value, "IsUIElementHoldLeftSideBar");
    }
    void SetIsProximityShowVoidAllowedLeftSideBar(bool value)
    {
        SetValue(_isProximityShowVoidAllowedLeftSideBar, value, "IsProximityShowVoidAllowedLeftSideBar");
    }
    void SetIsPointerOverLeftSideBarOrMenu(bool value)
    {
        SetValue(_isPointerOverLeftSideBarOrMenu, value, "IsPointerOverLeftSideBarOrMenu");
    }
    // Stores nothing, so two calls are two separate requests and no getter tells that one was
    // made.
    void DoRequestFocusOnActiveSearchBar() { RequestFocusOnActiveSearchBar.Raise(); }
    // The saved flag is the one the constructor reads, so a value set here is the starting value
    // of a state created later from the same settings.
    void SetIsProximityShowAvailable(bool value);

private:
    // Not null once constructed; the constructor and the setters that save values use it directly.
    std::shared_ptr<Settings::AppSettings> _settings;
    // Null until FinaliseConstruction has run. Only the settings handler uses it, and that handler
    // is not subscribed before this is set.
    std::shared_ptr<Services::ICampaign> _campaign;
    // Declared after the settings and the campaign, so it is destroyed before this object lets go
    // of either.
    Shared::Types::Framework::EventConnection _settingsChanged;
    VisualState _titleBarState = VisualState::Dismissed;
    VisualState _leftSideBarState = VisualState::Dismissed;
    VisualState _leftSideMenuState = VisualState::Dismissed;
    Enumerations::SystemAppIconVisualState _systemAppIconState = Enumerations::SystemAppIconVisualState::Dismissed;
    Enumerations::LeftSideMenuType _leftSideMenuType = Enumerations::LeftSideMenuType::None;
    VisualState _utilityBarState = VisualState::Dismissed;
    // This default lasts only until the constructor body replaces it with the strategy from the
    // settings.
    Enumerations::ChromeRevealStrategy _chromeRevealStrategy = Enumerations::ChromeRevealStrategy::Standard_Toggle;
    Enumerations::UtilityFeaturesDisplayLocation _utilityDisplayLocation =
        Enumerations::UtilityFeaturesDisplayLocation::FloatingOverlays;
    bool _isPointerInsideProximityShowRegionTitleBar = false;
    bool _isPointerInsideProximityShowRegionLeftSideBar = false;
    bool _isProximityHoldTitleBar = false;
    bool _isProximityHoldLeftSideBar = false;
    bool _isUIElementHoldTitleBar = false;
    bool _isUIElementHoldLeftSideBar = false;
    bool _isProximityShowVoidAllowedLeftSideBar = false;
    bool _isPointerOverLeftSideBarOrMenu = false;
    // Also replaced by the constructor with the saved flag, unlike the flags above, which start as
    // false in every new object.
    bool _isProximityShowAvailable = false;
};

} // namespace Kestrova::AppData::Chrome
