#pragma once

#include "Kv.DataModel/Enumerations/Enums.h"

#include "Kv.Shared.Types/Async/ITimeSource.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QPointF>
#include <QString>
#include <QStringList>

class QThread;

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Kestrova::AppData::Chrome {
class AppChromeState;
}
namespace Kestrova::AppData::Settings {
class AppSettings;
}

namespace Kestrova::Views::Workspace {

// The names the chrome's three state groups go to.
struct ChromeVisualStateNames
{
    QString AppIcon;
    QString Chrome;
    QString Expander;
};

// What the chrome's rules need of the window and its view.
class IChromeHost
{
public:
    virtual ~IChromeHost() = default;

    virtual double LeftSideBarWidth() const = 0;
    // The side menu's width as last laid out, and as it is now.
    virtual double LastMenuWidth() const = 0;
    virtual double LeftSideMenuWidth() const = 0;
    virtual double WindowHeight() const = 0;
    virtual Enumerations::ToolbarDockState ToolbarDockState() const = 0;
    virtual bool IsModalActive() const = 0;
    virtual bool IsDashboardActive() const = 0;
    virtual QPointF PointerPosition() const = 0;

    // Watches for a tap outside the side menu; dismissed runs once when the
    // user dismisses it.
    virtual void StartLightDismiss(std::function<void()> dismissed) = 0;
    virtual void StopLightDismiss() = 0;
    virtual bool IsLightDismissAwaiting() const = 0;

    virtual void GoToChromeStates(const ChromeVisualStateNames& names, bool useTransitions) = 0;
    // Divides the chrome's animation durations: 1.0 is their normal speed.
    virtual void SetAutoDismissSpeedRatio(double ratio) = 0;
    // Menu widths and the page indicator's offset follow the chrome items.
    virtual void ChromeLayoutChanged() = 0;
    // The fading controls stay up while the pointer moves.
    virtual void RestartKeepAlive() = 0;
};

// The rules by which the title bar, the left side bar and its menu show,
// dock, overlay and hide: defaults per reveal strategy, cycling, restoring
// the last session's chrome, showing items when the pointer comes near the
// window's edges, and hiding docked items after the first page is drawn.
// Runs on the window's UI thread; post moves work back onto it.
class ChromeStateMachine final
{
public:
    using VisualState = Enumerations::ChromeItemVisualState;
    using Strategy = Enumerations::ChromeRevealStrategy;

    struct Constants
    {
        static constexpr double ProximityShowRegionTopLeftCornerWidth = 8;
        static constexpr double ProximityShowRegionTopLeftCornerHeight = 8;
        static constexpr double ProximityShowRegionTitleBarHeight = 25;
        static constexpr double ProximityShowRegionTitleBarHeightAndToolbarDockedTop = 8;
        static constexpr double ActualProximityRegionTitleBarHeight = 44;
        static constexpr double ProximityHideRegionTitleBarHeight = 100;
        static constexpr double ProximityShowRegionLeftEdgeWhenTitleBarDismissedAndLeftSideMenuVisible = 194;
        static constexpr double ProximityShowRegionLeftEdgeWhenTitleBarDismissedAndLeftSideMenuDismissed = 100;
        static constexpr double ProximityShowRegionLeftEdgeWhenLeftSideBarDismissedAndLeftSideMenuVisible = 8;
        static constexpr double ProximityShowRegionLeftEdgeWhenLeftSideBarDismissedAndLeftSideMenuDismissed = 24;
        static constexpr double
            ProximityShowRegionLeftEdgeWhenLeftSideBarDismissedAndLeftSideMenuDismissedAndToolbarDockedLeft = 3;
        static constexpr double
            ProximityShowRegionLeftEdgeWhenLeftSideBarDismissedAndLeftSideMenuDismissedAndToolbarFloatingLeft = 18;
        static constexpr double ProximityShowRegionRegionTopEdgeWhenLeftSideBarDismissedAndLeftSideMenuVisible = 145;
        static constexpr double ProximityShowRegionRegionTopEdgeWhenLeftSideBarDismissedAndLeftSideMenuDismissed = 100;
        static constexpr double ProximityShowRegionDockedLeftSideBarWidth = 46;
        static constexpr double ProximityShowRegionOverlayedLeftSideBarWidth = 100;
        static constexpr double ChromeTitleBarHeightByTwo = 23;
        static constexpr double HeightOfLeftSideBarVoid = 136;
        static constexpr double HeightOfLeftSideBarVoidBy2 = 68;
        static constexpr std::chrono::milliseconds AutoDismissStartDelay{350};
        static constexpr double AutoDismissSpeedRatio = 0.3;
        static constexpr double AutoDismissSpeedRatioCompact = 0.028;
        static constexpr double ResetSpeedRatio = 1.0;
    };

    // Throws ArgumentNullException ("chrome", "settings", "timeSource", "post"); host
    // outlives the machine.
    ChromeStateMachine(std::shared_ptr<AppData::Chrome::AppChromeState> chrome,
                       std::shared_ptr<AppData::Settings::AppSettings> settings, IChromeHost& host,
                       std::shared_ptr<Shared::Types::Async::ITimeSource> timeSource,
                       std::function<void(std::function<void()>)> post);
    ~ChromeStateMachine();
    ChromeStateMachine(const ChromeStateMachine&) = delete;
    ChromeStateMachine& operator=(const ChromeStateMachine&) = delete;

    // The markup's 42 chrome states, the app icon's 5 and the expander's.
    static const QStringList& ChromeStateNames();
    static const QStringList& AppIconStateNames();
    static const QStringList& ExpanderStateNames();

    // "Top<t>Left<l>Menu<m>" with each part "None", "Dock" or "Over";
    // throws ArgumentOutOfRangeException ("state") for an undefined state.
    static const QString& BaseName(VisualState titleBar, VisualState leftSideBar, VisualState leftSideMenu);
    // The names the current chrome state and strategy go to.
    static ChromeVisualStateNames VisualStateNames(Strategy strategy, Enumerations::SystemAppIconVisualState icon,
                                                   VisualState titleBar, VisualState leftSideBar,
                                                   VisualState leftSideMenu);
    // Throws ArgumentOutOfRangeException ("state", "Unhandled state").
    static Enumerations::SystemAppIconVisualState AppIconStateFor(VisualState titleBar, VisualState leftSideBar);
    // A stored side-menu type as a defined one; none for a value no version
    // of the enumeration has.
    static std::optional<Enumerations::LeftSideMenuType> MenuTypeFromStored(std::optional<int32_t> stored);

    // On load: the default state, the visual state, the layout, then the
    // last session's chrome; tracking starts after that.
    void SetInitialChromeState();
    void SynchroniseChromeToDefaultState();
    void SynchroniseChromeVisualState(bool useTransitions);
    void CycleChromeItemState();
    void SetSystemAppIconState(VisualState titleBar, VisualState leftSideBar);
    void RestoreLastSessionChromeDetails();
    void DoTrackLastSessionChromeDetails();
    bool IsTrackingLastSession() const { return _isInitialisedChromeState; }

    // The window's pointer moved to position.
    void OnPointerMoved(QPointF position);
    void ApplyChromeProximityShowDependentFeaturesByPointerPosition(QPointF position);
    void ApplyChromeNonProximityShowDependentFeaturesByPointerPosition(QPointF position);

    // The displayed document drew its first page.
    void OnFirstRender(int32_t workspaceActivePageNumber, int32_t documentActivePageNumber);
    void DoAutoDismissAfterDelay();
    bool IsAutoDismissInProgress() const { return _isAutoDismissInProgress; }
    // The chrome's state group is about to change or changed.
    void OnChromeStatesChanging();

    void OnDashboardClosed();
    bool IsStrategyChangePending() const { return _isChromeRevealStrategyChangeWhileDashboardActive; }

private:
    struct Alive
    {
        ChromeStateMachine* Owner;
    };

    void OnChromePropertyChanged(const QString& name);
    void FinishAutoDismiss(VisualState titleBar, VisualState leftSideBar, VisualState leftSideMenu);
    void OnLightDismissedAfterCycle();
    bool IsCompact() const;
    bool IsInLeftVoid(double y) const;

    std::shared_ptr<AppData::Chrome::AppChromeState> _chrome;
    std::shared_ptr<AppData::Settings::AppSettings> _settings;
    IChromeHost& _host;
    std::shared_ptr<Shared::Types::Async::ITimeSource> _time;
    std::function<void(std::function<void()>)> _post;
    // The thread the machine was made on, the window's UI thread.
    QThread* _uiThread;
    std::shared_ptr<Alive> _alive;
    Shared::Types::Framework::EventConnection _chromeChanged;
    bool _isInitialisedChromeState = false;
    bool _isAutoDismissInProgress = false;
    bool _isSpeedResetPending = false;
    bool _isChromeRevealStrategyChangeWhileDashboardActive = false;
};

} // namespace Kestrova::Views::Workspace
