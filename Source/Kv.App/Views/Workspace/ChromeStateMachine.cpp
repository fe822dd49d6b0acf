/*
 * Decides whether the title bar, left side bar and left side menu are dismissed, docked or
 * overlaid, and tells the host which named visual states to show. Pointer moves, the cycle action,
 * restored settings and a delayed auto-dismiss write new values to the shared AppChromeState; its
 * change notification returns through OnChromePropertyChanged, which hands the state names to the
 * host and saves the session. Nothing is saved until RestoreLastSessionChromeDetails has run. The
 * app icon state has no branch in that handler, so it is normally written before the bars.
 * Deferred callbacks reach the object through a weak Alive handle, since they may run after it is
 * gone.
 */
#include "Kv.App/Views/Workspace/ChromeStateMachine.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QThread>

#include <array>

namespace Kestrova::Views::Workspace {

using Enumerations::ChromeItemVisualState;
using Enumerations::ChromeRevealStrategy;
using Enumerations::LeftSideMenuType;
using Enumerations::SystemAppIconVisualState;
using Enumerations::ToolbarDockState;
using Shared::Diagnostics::Logging::Logger;
namespace Keys = AppData::Settings::Keys;
using C = ChromeStateMachine::Constants;

namespace {

// Being noreturn, it lets PartIndex and AppIconStateFor end with this call and no return value. It
// is reached when an integer outside the enumeration was cast to a state.
[[noreturn]] void Unhandled(int value)
{
    throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("state"), value,
                                                           QStringLiteral("Unhandled state"));
}

// Gives the state its digit in the base-3 table index. The order has to match parts in Names(): 0
// None, 1 Dock, 2 Over. The switch has no default, so a compiler can warn about an enumerator that
// is not handled.
int PartIndex(ChromeItemVisualState state)
{
    switch (state) {
    case ChromeItemVisualState::Dismissed: return 0;
    case ChromeItemVisualState::Docked: return 1;
    case ChromeItemVisualState::Overlayed: return 2;
    }
    Unhandled(static_cast<int>(state));
}

// Docked or overlaid.
bool IsShown(ChromeItemVisualState state)
{
    return PartIndex(state) != 0;
}

// Three parts with three states each make 3 x 3 x 3 = 27 combinations. The tables share the index
// from NameIndex, so one number picks the matching name in each of them.
struct NameTables
{
    std::array<QString, 27> Base;
    std::array<QString, 27> Toggle;
    std::array<QString, 27> Compact;
    std::array<QString, 27> ExpanderToggle;
    std::array<QString, 27> ExpanderCompact;
};

// Built once, on the first call; initialisation of a function's static is thread-safe. References
// into the tables stay valid until the program ends.
const NameTables& Names()
{
    static const NameTables tables = [] {
        static const char* const parts[] = {"None", "Dock", "Over"};
        // The combinations that have a _Toggle variant of their own. One that is missing here is
        // not an error: its table entry falls back to the base name.
        const QStringList toggle = {"TopNoneLeftNoneMenuOver", "TopDockLeftDockMenuOver", "TopNoneLeftNoneMenuDock",
                                    "TopDockLeftDockMenuDock"};
        const QStringList compact = {"TopNoneLeftOverMenuNone", "TopNoneLeftOverMenuOver", "TopNoneLeftOverMenuDock",
                                     "TopNoneLeftDockMenuNone", "TopNoneLeftDockMenuOver", "TopNoneLeftDockMenuDock",
                                     "TopNoneLeftNoneMenuDock"};
        // The expander has its own lists because its variants cover other combinations.
        // TopNoneLeftNoneMenuNone, for example, has a _Toggle form for the expander but none for
        // the chrome.
        const QStringList expanderToggle = {"TopNoneLeftNoneMenuNone", "TopOverLeftOverMenuNone",
                                            "TopNoneLeftNoneMenuOver", "TopOverLeftOverMenuOver",
                                            "TopNoneLeftNoneMenuDock", "TopOverLeftOverMenuDock"};
        const QStringList expanderCompact = {"TopNoneLeftNoneMenuNone", "TopNoneLeftOverMenuNone",
                                             "TopNoneLeftDockMenuNone", "TopNoneLeftOverMenuOver",
                                             "TopNoneLeftDockMenuOver", "TopNoneLeftOverMenuDock",
                                             "TopNoneLeftDockMenuDock"};
        NameTables t;
        for (int top = 0; top < 3; ++top) {
            for (int left = 0; left < 3; ++left) {
                for (int menu = 0; menu < 3; ++menu) {
                    // Must stay the same formula as in NameIndex, or lookups return the name of
                    // another combination. Top docked, left overlaid and menu dismissed give 1 * 9
                    // + 2 * 3 + 0 = 15, TopDockLeftOverMenuNone.
                    const int i = top * 9 + left * 3 + menu;
                    const QString base = QStringLiteral("Top%1Left%2Menu%3")
                                             .arg(QLatin1String(parts[top]), QLatin1String(parts[left]),
                                                  QLatin1String(parts[menu]));
                    t.Base[i] = base;
                    t.Toggle[i] = toggle.contains(base) ? base + QStringLiteral("_Toggle") : base;
                    t.Compact[i] = compact.contains(base) ? base + QStringLiteral("_Compact") : base;
                    t.ExpanderToggle[i] = expanderToggle.contains(base) ? base + QStringLiteral("_Toggle") : base;
                    t.ExpanderCompact[i] = expanderCompact.contains(base) ? base + QStringLiteral("_Compact") : base;
                }
            }
        }
        return t;
    }();
    return tables;
}

// The argument order counts, since the top weighs most. Docked, Dismissed, Overlayed gives 9 + 0 +
// 2 = 11, which is TopDockLeftNoneMenuOver. An invalid state throws in PartIndex before it can
// index past the tables.
int NameIndex(ChromeItemVisualState top, ChromeItemVisualState left, ChromeItemVisualState menu)
{
    return PartIndex(top) * 9 + PartIndex(left) * 3 + PartIndex(menu);
}

} // namespace

// The constructing thread is remembered as the UI thread, so the object has to be created there.
// The host is kept by reference and not owned, so it must outlive this object.
ChromeStateMachine::ChromeStateMachine(std::shared_ptr<AppData::Chrome::AppChromeState> chrome,
                                       std::shared_ptr<AppData::Settings::AppSettings> settings, IChromeHost& host,
                                       std::shared_ptr<Shared::Types::Async::ITimeSource> timeSource,
                                       std::function<void(std::function<void()>)> post)
    : _chrome(std::move(chrome))
    , _settings(std::move(settings))
    , _host(host)
    , _time(std::move(timeSource))
    , _post(std::move(post))
    , _uiThread(QThread::currentThread())
    , _alive(std::make_shared<Alive>(Alive{this}))
{
    // The guards test the members because the parameters have already been moved from.
    Shared::Diagnostics::Guard::IsNotNull(_chrome, "chrome");
    Shared::Diagnostics::Guard::IsNotNull(_settings, "settings");
    Shared::Diagnostics::Guard::IsNotNull(_time, "timeSource");
    Shared::Diagnostics::Guard::IsNotNull(_post, "post");
    // Subscribed last, so a null argument throws before a handler that captures this exists.
    _chromeChanged = _chrome->PropertyChanged.Subscribe([this](const QString& name) { OnChromePropertyChanged(name); });
}

ChromeStateMachine::~ChromeStateMachine()
{
    // A weak handle alone would not cover a callback that has already locked it while the object
    // is being destroyed. Clearing Owner makes the second half of the usual test, a && a->Owner,
    // fail in that case.
    _alive->Owner = nullptr;
}

const QStringList& ChromeStateMachine::ChromeStateNames()
{
    // Written out by hand, unlike the expander's list, so a combination added to toggle or compact
    // in Names() needs its suffixed name here as well.
    static const QStringList names = {
        "TopNoneLeftNoneMenuNone",          "TopNoneLeftOverMenuNone",
        "TopNoneLeftOverMenuNone_Compact",  "TopNoneLeftOverMenuNone_Compact_Flick",
        "TopNoneLeftDockMenuNone_Compact",  "TopOverLeftNoneMenuNone",
        "TopOverLeftOverMenuNone",          "TopDockLeftNoneMenuNone",
        "TopDockLeftOverMenuNone",          "TopDockLeftDockMenuNone",
        "TopNoneLeftNoneMenuOver",          "TopNoneLeftNoneMenuOver_Toggle",
        "TopNoneLeftOverMenuOver",          "TopNoneLeftOverMenuOver_Compact",
        "TopNoneLeftOverMenuOver_Compact_Flick", "TopNoneLeftDockMenuOver_Compact",
        "TopNoneLeftDockMenuOver_Compact_Flick", "TopOverLeftNoneMenuOver",
        "TopOverLeftOverMenuOver",          "TopDockLeftNoneMenuOver",
        "TopDockLeftOverMenuOver",          "TopDockLeftDockMenuOver",
        "TopDockLeftDockMenuOver_Toggle",   "TopNoneLeftNoneMenuDock",
        "TopNoneLeftNoneMenuDock_Flick",    "TopNoneLeftNoneMenuDock_Toggle",
        "TopNoneLeftNoneMenuDock_Compact",  "TopNoneLeftOverMenuDock",
        "TopNoneLeftOverMenuDock_Flick",    "TopNoneLeftOverMenuDock_Compact",
        "TopNoneLeftDockMenuDock_Compact",  "TopNoneLeftDockMenuDock_Compact_Flick",
        "TopOverLeftNoneMenuDock",          "TopOverLeftOverMenuDock",
        "TopOverLeftOverMenuDock_Flick",    "TopDockLeftNoneMenuDock",
        "TopDockLeftNoneMenuDock_Flick",    "TopDockLeftOverMenuDock",
        "TopDockLeftOverMenuDock_Flick",    "TopDockLeftDockMenuDock",
        "TopDockLeftDockMenuDock_Flick",    "TopDockLeftDockMenuDock_Toggle",
    };
    return names;
}

const QStringList& ChromeStateMachine::AppIconStateNames()
{
    // The order is a contract: VisualStateNames picks from this list by the fixed positions 0 to
    // 4.
    static const QStringList names = {"AppIconDismissed", "AppIconDismissed_Compact", "AppIconAlignedTop",
                                      "AppIconAlignedLeft", "AppIconAlignedLeft_CompactBoth"};
    return names;
}

const QStringList& ChromeStateMachine::ExpanderStateNames()
{
    static const QStringList names = [] {
        QStringList all;
        const NameTables& t = Names();
        // Most suffixed tables' entries are plain base names again, so duplicates are skipped.
        // What remains is 27 base names, 6 with _Toggle and 7 with _Compact, 40 in all.
        for (const auto* table : {&t.Base, &t.ExpanderToggle, &t.ExpanderCompact}) {
            for (const QString& name : *table) {
                if (!all.contains(name))
                    all << name;
            }
        }
        return all;
    }();
    return names;
}

const QString& ChromeStateMachine::BaseName(VisualState titleBar, VisualState leftSideBar, VisualState leftSideMenu)
{
    return Names().Base[NameIndex(titleBar, leftSideBar, leftSideMenu)];
}

// Looks names up without touching the chrome, so the same arguments give the same result. Compact
// with the icon at the left side bar, top dismissed, left docked and menu overlaid has index 0 + 3
// + 2 = 5: chrome and expander are both TopNoneLeftDockMenuOver_Compact, and the icon is
// AppIconAlignedLeft_CompactBoth.
ChromeVisualStateNames ChromeStateMachine::VisualStateNames(Strategy strategy, SystemAppIconVisualState icon,
                                                            VisualState titleBar, VisualState leftSideBar,
                                                            VisualState leftSideMenu)
{
    const NameTables& t = Names();
    const int i = NameIndex(titleBar, leftSideBar, leftSideMenu);
    const bool compact = strategy == Strategy::Compact;
    const QStringList& icons = AppIconStateNames();
    ChromeVisualStateNames names;
    switch (icon) {
    case SystemAppIconVisualState::Dismissed: names.AppIcon = icons[compact ? 1 : 0]; break;
    case SystemAppIconVisualState::AlignedWithTitleBar: names.AppIcon = icons[2]; break;
    case SystemAppIconVisualState::AlignedWithLeftSideBar:
        // The CompactBoth form needs the side bar and the menu to be shown together, docked or
        // overlaid. With just one of them the plain left alignment is used, in Compact too.
        names.AppIcon = icons[compact && IsShown(leftSideBar) && IsShown(leftSideMenu) ? 4 : 3];
        break;
    default: break;
    }
    switch (strategy) {
    case Strategy::Standard_Toggle:
        names.Chrome = t.Toggle[i];
        names.Expander = t.ExpanderToggle[i];
        break;
    case Strategy::Compact:
        names.Chrome = t.Compact[i];
        names.Expander = t.ExpanderCompact[i];
        break;
    // Standard_CycleFirstTopAddLeftThenNone lands here: it has no variants, so chrome and expander
    // share the base name.
    default:
        names.Chrome = t.Base[i];
        names.Expander = t.Base[i];
        break;
    }
    return names;
}

// The title bar takes precedence: while it is shown the icon goes there, whatever the side bar
// does. With it dismissed the icon moves to a shown side bar, and with both gone it is dismissed
// too.
SystemAppIconVisualState ChromeStateMachine::AppIconStateFor(VisualState titleBar, VisualState leftSideBar)
{
    switch (titleBar) {
    case VisualState::Dismissed:
        return IsShown(leftSideBar) ? SystemAppIconVisualState::AlignedWithLeftSideBar
                                    : SystemAppIconVisualState::Dismissed;
    case VisualState::Docked:
    case VisualState::Overlayed: return SystemAppIconVisualState::AlignedWithTitleBar;
    }
    Unhandled(static_cast<int>(titleBar));
}

// Stored numbers are checked before the cast, so an absent or out-of-range value becomes nullopt
// and the caller picks its fallback. The test takes None as the lowest and Search as the highest
// value; a menu type placed after Search would be rejected until the bound moves.
std::optional<LeftSideMenuType> ChromeStateMachine::MenuTypeFromStored(std::optional<int32_t> stored)
{
    if (!stored || *stored < static_cast<int32_t>(LeftSideMenuType::None) ||
        *stored > static_cast<int32_t>(LeftSideMenuType::Search))
        return std::nullopt;
    return static_cast<LeftSideMenuType>(*stored);
}

bool ChromeStateMachine::IsCompact() const
{
    return _chrome->ChromeRevealStrategy() == Strategy::Compact;
}

void ChromeStateMachine::SetSystemAppIconState(VisualState titleBar, VisualState leftSideBar)
{
    _chrome->SetSystemAppIconState(AppIconStateFor(titleBar, leftSideBar));
}

void ChromeStateMachine::SynchroniseChromeVisualState(bool useTransitions)
{
    // Chrome states may be written from any thread; the view is the UI thread's.
    if (QThread::currentThread() != _uiThread) {
        // Only the transition flag is captured. The chrome states are read when the posted call
        // runs, so the view gets the values current at that moment and not those at the time of
        // posting.
        _post([alive = std::weak_ptr<Alive>(_alive), useTransitions] {
            const auto a = alive.lock();
            if (a && a->Owner)
                a->Owner->SynchroniseChromeVisualState(useTransitions);
        });
        return;
    }
    _host.GoToChromeStates(VisualStateNames(_chrome->ChromeRevealStrategy(), _chrome->SystemAppIconState(),
                                            _chrome->TitleBarState(), _chrome->LeftSideBarState(),
                                            _chrome->LeftSideMenuState()),
                           useTransitions);
}

void ChromeStateMachine::SynchroniseChromeToDefaultState()
{
    if (!IsCompact()) {
        // The icon comes before the bars here and in the other branch, because a change of a bar
        // is what makes OnChromePropertyChanged send the names, and these include the icon's.
        _chrome->SetSystemAppIconState(SystemAppIconVisualState::AlignedWithTitleBar);
        _chrome->SetTitleBarState(VisualState::Docked);
        _chrome->SetLeftSideBarState(VisualState::Docked);
        _chrome->SetLeftSideMenuType(LeftSideMenuType::None);
        _chrome->SetLeftSideMenuState(VisualState::Dismissed);
        _chrome->SetIsProximityHoldLeftSideBar(false);
    } else {
        _chrome->SetSystemAppIconState(SystemAppIconVisualState::AlignedWithLeftSideBar);
        // Forgets an earlier choice to keep the side bar docked, so the next closing step of
        // CycleChromeItemState in Compact dismisses it.
        _settings->Set(Keys::IsLeftSideBarDockedInCompactSystem, false);
        _chrome->SetTitleBarState(VisualState::Dismissed);
        _chrome->SetLeftSideBarState(VisualState::Docked);
        _chrome->SetLeftSideMenuType(LeftSideMenuType::Documents);
        _chrome->SetLeftSideMenuState(VisualState::Overlayed);
        _chrome->SetIsProximityHoldLeftSideBar(true);
        // Dismissal closes just the menu and leaves the side bar docked, unlike
        // OnLightDismissedAfterCycle, which takes both away.
        _host.StartLightDismiss([alive = std::weak_ptr<Alive>(_alive)] {
            const auto a = alive.lock();
            if (a && a->Owner)
                a->Owner->_chrome->SetLeftSideMenuState(VisualState::Dismissed);
        });
    }
    // The holds are cleared once the defaults are in place: a change to a UI element hold can
    // start a proximity pass at the current pointer position, which has to work from the new
    // states.
    _chrome->SetIsProximityHoldTitleBar(false);
    _chrome->SetIsUIElementHoldTitleBar(false);
    _chrome->SetIsUIElementHoldLeftSideBar(false);
}

// Works on local copies and writes them at the end, so the choice rests on the states as they were
// at the start. An unknown strategy writes the same values back.
void ChromeStateMachine::CycleChromeItemState()
{
    VisualState title = _chrome->TitleBarState();
    VisualState left = _chrome->LeftSideBarState();
    VisualState menu = _chrome->LeftSideMenuState();
    switch (_chrome->ChromeRevealStrategy()) {
    case Strategy::Standard_Toggle:
        // The title bar alone decides for both bars. An overlaid title bar counts as not docked,
        // so cycling pins the two in place instead of hiding them.
        if (title == VisualState::Docked) {
            title = VisualState::Dismissed;
            left = VisualState::Dismissed;
        } else {
            title = VisualState::Docked;
            left = VisualState::Docked;
        }
        break;
    case Strategy::Standard_CycleFirstTopAddLeftThenNone:
        // From nothing docked, repeated calls give top, then top and left, then nothing. An
        // overlaid bar is docked in its turn, because just Docked counts as done.
        if (title != VisualState::Docked) {
            title = VisualState::Docked;
        } else if (left != VisualState::Docked) {
            left = VisualState::Docked;
        } else {
            title = VisualState::Dismissed;
            left = VisualState::Dismissed;
        }
        break;
    case Strategy::Compact:
        title = VisualState::Dismissed;
        if (left == VisualState::Dismissed) {
            left = VisualState::Overlayed;
            menu = VisualState::Overlayed;
            // Together with the light dismiss started next, the hold freezes the side bar branch
            // of the proximity pass. Otherwise a pointer far from the left edge would dismiss what
            // was just opened.
            _chrome->SetIsProximityHoldLeftSideBar(true);
            _host.StartLightDismiss([alive = std::weak_ptr<Alive>(_alive)] {
                const auto a = alive.lock();
                if (a && a->Owner)
                    a->Owner->OnLightDismissedAfterCycle();
            });
        } else {
            // The menu closes in either case; the setting decides about the side bar. With it true
            // an open side bar ends docked, with it false the bar goes too.
            left = _settings->Get(Keys::IsLeftSideBarDockedInCompactSystem) ? VisualState::Docked
                                                                             : VisualState::Dismissed;
            menu = VisualState::Dismissed;
        }
        break;
    default: break;
    }
    // Derived from the target values, not from the chrome, which still holds the old ones at this
    // point.
    SetSystemAppIconState(title, left);
    _chrome->SetTitleBarState(title);
    _chrome->SetLeftSideBarState(left);
    _chrome->SetLeftSideMenuState(menu);
}

void ChromeStateMachine::OnLightDismissedAfterCycle()
{
    // While the strategy is Compact, dropping the hold already dismisses a menu that is not
    // docked, by way of OnChromePropertyChanged. The explicit write at the end covers the
    // remaining cases.
    _chrome->SetIsProximityHoldLeftSideBar(false);
    _settings->Set(Keys::IsLeftSideBarDockedInCompactSystem, false);
    SetSystemAppIconState(_chrome->TitleBarState(), VisualState::Dismissed);
    _chrome->SetLeftSideBarState(VisualState::Dismissed);
    _chrome->SetLeftSideMenuState(VisualState::Dismissed);
}

// Each setting is optional, and one that was not stored leaves the value set before. The writes
// here raise change notifications while tracking is still off, so they cannot overwrite stored
// values that have yet to be read.
void ChromeStateMachine::RestoreLastSessionChromeDetails()
{
    const bool compact = IsCompact();
    if (const auto title = _settings->Get(Keys::LastSessionChromeTitleBarIsDocked); title && !compact)
        _chrome->SetTitleBarState(*title ? VisualState::Docked : VisualState::Dismissed);
    if (const auto left = _settings->Get(Keys::LastSessionChromeLeftSideBarIsDocked)) {
        // In Compact the stored value goes into the setting that CycleChromeItemState consults and
        // does not move the bar at once. The title bar's stored value is passed over there
        // altogether.
        if (compact)
            _settings->Set(Keys::IsLeftSideBarDockedInCompactSystem, *left);
        else
            _chrome->SetLeftSideBarState(*left ? VisualState::Docked : VisualState::Dismissed);
    }
    if (const auto menu = _settings->Get(Keys::LastSessionChromeLeftSideMenuIsDocked)) {
        // The menu type is restored just for a docked menu, and before the state, so the menu
        // already has its type when it appears. Docking also stops a light dismiss that is
        // waiting, which would otherwise close it again.
        if (*menu) {
            const auto stored = MenuTypeFromStored(_settings->Get(Keys::LastSessionChromeMenuType));
            _chrome->SetLeftSideMenuType(stored.value_or(compact ? LeftSideMenuType::Documents : LeftSideMenuType::Pages));
            _chrome->SetLeftSideMenuState(VisualState::Docked);
        } else {
            _chrome->SetLeftSideMenuState(VisualState::Dismissed);
        }
    }
    SetSystemAppIconState(_chrome->TitleBarState(), _chrome->LeftSideBarState());
    // Opens tracking, so it comes last: from here on a change of state is written to the settings.
    _isInitialisedChromeState = true;
}

// The settings know docked or not docked and nothing between. An overlaid title bar is stored as
// false and so comes back dismissed in the next session.
void ChromeStateMachine::DoTrackLastSessionChromeDetails()
{
    if (!_isInitialisedChromeState)
        return;
    _settings->Set(Keys::LastSessionChromeTitleBarIsDocked,
                   std::optional<bool>(_chrome->TitleBarState() == VisualState::Docked));
    _settings->Set(Keys::LastSessionChromeLeftSideBarIsDocked,
                   std::optional<bool>(_chrome->LeftSideBarState() == VisualState::Docked));
    _settings->Set(Keys::LastSessionChromeLeftSideMenuIsDocked,
                   std::optional<bool>(_chrome->LeftSideMenuState() == VisualState::Docked));
    _settings->Set(Keys::LastSessionChromeMenuType,
                   std::optional<int32_t>(static_cast<int32_t>(_chrome->LeftSideMenuType())));
}

void ChromeStateMachine::SetInitialChromeState()
{
    SynchroniseChromeToDefaultState();
    // Sent explicitly, because setters that find the defaults already in place may raise no
    // change, and the view would then get no state names.
    SynchroniseChromeVisualState(true);
    _host.ChromeLayoutChanged();
    RestoreLastSessionChromeDetails();
}

// Selects by property name, so the strings must match those the chrome raises. A write to the
// chrome in here can call this method again before the outer call has ended.
void ChromeStateMachine::OnChromePropertyChanged(const QString& name)
{
    if (name == QLatin1String("TitleBarState") || name == QLatin1String("LeftSideBarState") ||
        name == QLatin1String("LeftSideMenuState")) {
        SynchroniseChromeVisualState(true);
        _host.ChromeLayoutChanged();
        // A docked menu is meant to stay, so the pending light dismiss is called off before its
        // callback can dismiss the menu.
        if (_host.IsLightDismissAwaiting() && _chrome->LeftSideMenuState() == VisualState::Docked)
            _host.StopLightDismiss();
        DoTrackLastSessionChromeDetails();
    } else if (name == QLatin1String("LeftSideMenuType")) {
        // The menu type is not part of the state names, so the layout and the stored session are
        // updated without a new visual state.
        _host.ChromeLayoutChanged();
        DoTrackLastSessionChromeDetails();
    } else if (name == QLatin1String("IsUIElementHoldTitleBar") || name == QLatin1String("IsUIElementHoldLeftSideBar")) {
        // While both holds are set the pointer has no say and the pass is skipped. Once either one
        // is off, the pass runs at the current position, so a released bar can go without waiting
        // for a pointer move.
        if (!(_chrome->IsUIElementHoldTitleBar() && _chrome->IsUIElementHoldLeftSideBar()))
            ApplyChromeProximityShowDependentFeaturesByPointerPosition(_host.PointerPosition());
    } else if (name == QLatin1String("IsProximityHoldLeftSideBar")) {
        // In Compact the menu is shown along with the side bar's hold and goes when the hold ends,
        // unless it is docked.
        if (!_chrome->IsProximityHoldLeftSideBar() && IsCompact() &&
            _chrome->LeftSideMenuState() != VisualState::Docked)
            _chrome->SetLeftSideMenuState(VisualState::Dismissed);
    } else if (name == QLatin1String("ChromeRevealStrategy")) {
        // The reset is put off while the dashboard is active and remembered for OnDashboardClosed.
        if (_host.IsDashboardActive()) {
            _isChromeRevealStrategyChangeWhileDashboardActive = true;
            return;
        }
        SynchroniseChromeToDefaultState();
        SynchroniseChromeVisualState(true);
        _host.ChromeLayoutChanged();
    }
}

void ChromeStateMachine::OnDashboardClosed()
{
    if (!_isChromeRevealStrategyChangeWhileDashboardActive)
        return;
    // Cleared before the reset, so one close handles it once. Several strategy changes behind the
    // dashboard end in a single reset, which uses the strategy in force now.
    _isChromeRevealStrategyChangeWhileDashboardActive = false;
    SynchroniseChromeToDefaultState();
    SynchroniseChromeVisualState(true);
    _host.ChromeLayoutChanged();
}

// While the toolbar is being dragged the bars are neither revealed nor hidden and the keep-alive
// is not restarted. Whether the pointer is over the side bar or menu is still updated.
void ChromeStateMachine::OnPointerMoved(QPointF position)
{
    const bool dragging = _host.ToolbarDockState() == ToolbarDockState::Dragging;
    if (!dragging)
        _host.RestartKeepAlive();
    ApplyChromeNonProximityShowDependentFeaturesByPointerPosition(position);
    if (!dragging && _chrome->IsProximityShowAvailable())
        ApplyChromeProximityShowDependentFeaturesByPointerPosition(position);
}

void ChromeStateMachine::ApplyChromeNonProximityShowDependentFeaturesByPointerPosition(QPointF position)
{
    // Only shown parts add their width. With a bar 50 wide and a menu 300 wide, x up to and
    // including 350 counts as over them. With both dismissed the width is 0, and x = 0 still
    // counts because the test includes the bound.
    const double width = (IsShown(_chrome->LeftSideBarState()) ? _host.LeftSideBarWidth() : 0.0) +
                         (IsShown(_chrome->LeftSideMenuState()) ? _host.LastMenuWidth() : 0.0);
    _chrome->SetIsPointerOverLeftSideBarOrMenu(position.x() <= width);
}

// Tests for a band around the middle of the window's height in which the left edge does not reveal
// the side bar. A docked title bar moves the band down by half that bar's height, to stay centred
// in the space left over. Both ends are exclusive, and a docked menu switches the band off.
bool ChromeStateMachine::IsInLeftVoid(double y) const
{
    if (!_chrome->IsProximityShowVoidAllowedLeftSideBar() || _chrome->LeftSideMenuState() == VisualState::Docked)
        return false;
    double top = _host.WindowHeight() * 0.5 - C::HeightOfLeftSideBarVoidBy2;
    if (_chrome->TitleBarState() == VisualState::Docked)
        top += C::ChromeTitleBarHeightByTwo;
    return top < y && y < top + C::HeightOfLeftSideBarVoid;
}

// Works out new states in locals, first for the title bar, then for the side bar and menu, then
// for the coupling in Standard_Toggle. Regions, holds and the icon are written on every call, the
// three states just when something was revealed or dismissed.
void ChromeStateMachine::ApplyChromeProximityShowDependentFeaturesByPointerPosition(QPointF position)
{
    const double x = position.x();
    const double y = position.y();
    const Strategy strategy = _chrome->ChromeRevealStrategy();
    const bool compact = strategy == Strategy::Compact;
    const bool available = _chrome->IsProximityShowAvailable();
    // During an auto-dismiss the pass still records regions and holds, which FinishAutoDismiss
    // relies on, but leaves the bars where they are.
    const bool autoDismiss = _isAutoDismissInProgress;

    const VisualState originalTitle = _chrome->TitleBarState();
    const VisualState originalLeft = _chrome->LeftSideBarState();
    const VisualState originalMenu = _chrome->LeftSideMenuState();
    const bool isLeftSideMenuOpen = IsShown(originalMenu);
    const bool isActiveModal = _host.IsModalActive();
    bool holdTitle = _chrome->IsProximityHoldTitleBar();
    bool holdLeft = _chrome->IsProximityHoldLeftSideBar();
    VisualState title = originalTitle;
    VisualState left = originalLeft;
    VisualState menu = originalMenu;
    bool inTitleRegion = false;
    bool inLeftRegion = false;
    const ToolbarDockState toolbar = _host.ToolbarDockState();
    // The corner belongs to both bars, so a pointer there can reveal the title bar although it is
    // left of the edge, and the side bar although it is above the top limit.
    const bool inCorner =
        x < C::ProximityShowRegionTopLeftCornerWidth && y < C::ProximityShowRegionTopLeftCornerHeight;

    // Compact skips this block, so the pointer does not reveal the title bar there.
    if (!compact) {
        // A modal takes away the hold and an overlaid bar; a docked bar stays.
        if (isActiveModal) {
            holdTitle = false;
            if (title == VisualState::Overlayed)
                title = VisualState::Dismissed;
        } else if (_chrome->IsUIElementHoldTitleBar()) {
            // A docked title bar gets Overlayed here as well, but going from docked to overlaid
            // counts as neither revealed nor dismissed below, so this alone is not written back.
            holdTitle = true;
            title = VisualState::Overlayed;
        } else if (title == VisualState::Dismissed) {
            const double edge = isLeftSideMenuOpen ? C::ProximityShowRegionLeftEdgeWhenTitleBarDismissedAndLeftSideMenuVisible
                                                   : C::ProximityShowRegionLeftEdgeWhenTitleBarDismissedAndLeftSideMenuDismissed;
            const double height = toolbar == ToolbarDockState::DockedTop
                                      ? C::ProximityShowRegionTitleBarHeightAndToolbarDockedTop
                                      : C::ProximityShowRegionTitleBarHeight;
            if ((x > edge && y < height) || inCorner) {
                // The region is recorded even when revealing is not available.
                inTitleRegion = true;
                if (available)
                    title = VisualState::Overlayed;
            }
        } else if (title == VisualState::Overlayed) {
            // Hiding has a height limit of its own, separate from the one for showing. Past it the
            // hold ends even during an auto-dismiss, which just keeps the bar itself in place.
            if (y > C::ProximityHideRegionTitleBarHeight) {
                if (!autoDismiss)
                    title = VisualState::Dismissed;
                holdTitle = false;
            } else {
                inTitleRegion = true;
            }
        } else if (y < C::ActualProximityRegionTitleBarHeight) {
            inTitleRegion = true;
        }
    }

    if (isActiveModal) {
        holdLeft = false;
        if (left == VisualState::Overlayed)
            left = VisualState::Dismissed;
        if (menu == VisualState::Overlayed)
            menu = VisualState::Dismissed;
    } else if (_chrome->IsUIElementHoldLeftSideBar()) {
        holdLeft = true;
        left = VisualState::Overlayed;
    } else if (left == VisualState::Dismissed) {
        // An open menu decides the edge before the toolbar's place is looked at; docked left or
        // floating left matters just with the menu dismissed.
        double edge = C::ProximityShowRegionLeftEdgeWhenLeftSideBarDismissedAndLeftSideMenuDismissed;
        if (isLeftSideMenuOpen)
            edge = C::ProximityShowRegionLeftEdgeWhenLeftSideBarDismissedAndLeftSideMenuVisible;
        else if (toolbar == ToolbarDockState::DockedLeft)
            edge = C::ProximityShowRegionLeftEdgeWhenLeftSideBarDismissedAndLeftSideMenuDismissedAndToolbarDockedLeft;
        else if (toolbar == ToolbarDockState::FloatingLeft)
            edge = C::ProximityShowRegionLeftEdgeWhenLeftSideBarDismissedAndLeftSideMenuDismissedAndToolbarFloatingLeft;
        const double top = isLeftSideMenuOpen
                               ? C::ProximityShowRegionRegionTopEdgeWhenLeftSideBarDismissedAndLeftSideMenuVisible
                               : C::ProximityShowRegionRegionTopEdgeWhenLeftSideBarDismissedAndLeftSideMenuDismissed;
        // The void overrides both ways in, so even the corner does not reveal the side bar when it
        // lies inside the band.
        if (((x <= edge && y > top) || inCorner) && !IsInLeftVoid(y)) {
            inLeftRegion = true;
            if (available) {
                left = VisualState::Overlayed;
                if (compact)
                    menu = VisualState::Overlayed;
            }
        }
    } else {
        // A side bar opened by cycling in Compact is left alone until its light dismiss has run:
        // neither the bar, the menu nor the hold changes here, and the region stays false.
        const bool frozen = compact && holdLeft && _host.IsLightDismissAwaiting();
        if (!frozen) {
            if (left == VisualState::Overlayed) {
                double threshold = C::ProximityShowRegionOverlayedLeftSideBarWidth;
                // With the menu open beside it, the side bar goes only once the pointer is beyond
                // both widths; otherwise moving onto the menu would close the two. A pointer
                // exactly at the threshold still counts as inside.
                if (compact && ((originalMenu == VisualState::Docked && autoDismiss) ||
                                (originalMenu == VisualState::Overlayed && !autoDismiss)))
                    threshold = _host.LeftSideMenuWidth() + C::ProximityShowRegionOverlayedLeftSideBarWidth;
                if (x > threshold) {
                    if (!autoDismiss) {
                        left = VisualState::Dismissed;
                        if (compact)
                            menu = VisualState::Dismissed;
                    }
                    holdLeft = false;
                } else {
                    inLeftRegion = true;
                }
            } else {
                double threshold = C::ProximityShowRegionDockedLeftSideBarWidth;
                if (compact && (originalMenu == VisualState::Docked || !autoDismiss))
                    threshold = _host.LeftSideMenuWidth() + C::ProximityShowRegionOverlayedLeftSideBarWidth;
                // Here the threshold itself is already outside. In Compact that closes an overlaid
                // menu. A docked one gets Dismissed too, but that is not counted as a dismissal
                // below, so by itself it is not written.
                if (x < threshold)
                    inLeftRegion = true;
                else if (compact)
                    menu = VisualState::Dismissed;
            }
        }
    }

    // Joins the two bars: revealing one brings the other, and a hold on one holds both. If the
    // pointer leaves the title bar's region while the side bar stays overlaid, the title bar
    // becomes overlaid again, so they leave together.
    if (strategy == Strategy::Standard_Toggle) {
        if (title == VisualState::Overlayed || left == VisualState::Overlayed) {
            title = VisualState::Overlayed;
            left = VisualState::Overlayed;
        }
        if (holdTitle || holdLeft) {
            holdTitle = true;
            holdLeft = true;
            if (!autoDismiss) {
                title = VisualState::Overlayed;
                left = VisualState::Overlayed;
            }
        }
    }

    // These come before the early return below, because FinishAutoDismiss reads the regions and
    // holds gathered while the delay runs.
    _chrome->SetIsPointerInsideProximityShowRegionTitleBar(inTitleRegion);
    _chrome->SetIsPointerInsideProximityShowRegionLeftSideBar(inLeftRegion);
    _chrome->SetIsProximityHoldTitleBar(holdTitle);
    _chrome->SetIsProximityHoldLeftSideBar(holdLeft);
    SetSystemAppIconState(title, left);

    if (_isAutoDismissInProgress)
        return;

    // Just the steps between dismissed and overlaid count. A change from or to docked does not
    // lead to a write by itself, so moving the pointer does not undo docking.
    const auto wentUp = [](VisualState from, VisualState to) {
        return from == VisualState::Dismissed && to == VisualState::Overlayed;
    };
    const auto wentAway = [](VisualState from, VisualState to) {
        return from == VisualState::Overlayed && to == VisualState::Dismissed;
    };
    const bool revealed = wentUp(originalTitle, title) || wentUp(originalLeft, left);
    bool dismissed = false;
    switch (strategy) {
    case Strategy::Standard_Toggle:
        // Both bars have to go for this strategy. One that was docked before cannot have gone
        // away, so with a docked bar the pair is not dismissed.
        dismissed = wentAway(originalTitle, title) && wentAway(originalLeft, left);
        break;
    case Strategy::Standard_CycleFirstTopAddLeftThenNone:
        dismissed = wentAway(originalTitle, title) || wentAway(originalLeft, left);
        break;
    case Strategy::Compact:
        dismissed = wentAway(originalTitle, title) || wentAway(originalLeft, left) || wentAway(originalMenu, menu);
        break;
    default: break;
    }
    // Most pointer moves end here without touching the bar states.
    if (!revealed && !dismissed)
        return;
    if (strategy == Strategy::Standard_Toggle) {
        title = revealed ? VisualState::Overlayed : VisualState::Dismissed;
        left = title;
    }
    _chrome->SetTitleBarState(title);
    _chrome->SetLeftSideBarState(left);
    _chrome->SetLeftSideMenuState(menu);
}

// A mismatch of the page numbers is logged and changes nothing else. Auto-dismiss then needs its
// setting to be on and the dashboard not to be active.
void ChromeStateMachine::OnFirstRender(int32_t workspaceActivePageNumber, int32_t documentActivePageNumber)
{
    if (workspaceActivePageNumber != documentActivePageNumber) {
        Logger::AsWarning(QStringLiteral("Page Indicator out of sync with active page number"))
            .WithProperty(QStringLiteral("ActiveDocumentActivePageNumber"), workspaceActivePageNumber)
            .WithProperty(QStringLiteral("ActivePageNumber"), documentActivePageNumber)
            .Write();
    }
    if (_settings->Get(Keys::IsAutoDismiss2Available) && !_host.IsDashboardActive())
        DoAutoDismissAfterDelay();
}

// Remembers the three states as they are now, because docked bars are overlaid straight away and
// could not be told from overlaid ones when the delay is over. It does nothing if a run is in
// progress or both bars are already gone.
void ChromeStateMachine::DoAutoDismissAfterDelay()
{
    const VisualState title = _chrome->TitleBarState();
    const VisualState left = _chrome->LeftSideBarState();
    const VisualState menu = _chrome->LeftSideMenuState();
    if (_isAutoDismissInProgress || (title == VisualState::Dismissed && left == VisualState::Dismissed))
        return;
    // Set before the bars are changed, so a proximity pass from here on cannot move them.
    _isAutoDismissInProgress = true;
    // Overlaid first, so that they can slide away.
    if (title == VisualState::Docked)
        _chrome->SetTitleBarState(VisualState::Overlayed);
    if (left == VisualState::Docked)
        _chrome->SetLeftSideBarState(VisualState::Overlayed);
    std::weak_ptr<Alive> alive = _alive;
    // The timer callback has its own copy of the post function and so does not need this object
    // when it fires. The work is then posted, because the states and the host belong to the UI
    // thread.
    _time->Schedule(C::AutoDismissStartDelay, [alive, post = _post, title, left, menu] {
        post([alive, title, left, menu] {
            const auto a = alive.lock();
            if (a && a->Owner)
                a->Owner->FinishAutoDismiss(title, left, menu);
        });
    });
}

// Only bars that were docked at the start are decided here; the others keep their current state.
// With both docked and the pointer in the title bar's region alone,
// Standard_CycleFirstTopAddLeftThenNone keeps the title bar overlaid and held and dismisses the
// side bar, while Standard_Toggle keeps both.
void ChromeStateMachine::FinishAutoDismiss(VisualState capturedTitle, VisualState capturedLeft,
                                           VisualState capturedMenu)
{
    const Strategy strategy = _chrome->ChromeRevealStrategy();
    VisualState title = _chrome->TitleBarState();
    VisualState left = _chrome->LeftSideBarState();
    VisualState menu = _chrome->LeftSideMenuState();
    const bool slowCompact =
        strategy == Strategy::Compact && left == VisualState::Overlayed && menu == VisualState::Dismissed;
    // The speed has to be in place before the states are written further down, since those writes
    // start the slides.
    _host.SetAutoDismissSpeedRatio(slowCompact ? C::AutoDismissSpeedRatioCompact : C::AutoDismissSpeedRatio);

    bool holdTitle = _chrome->IsProximityHoldTitleBar();
    bool holdLeft = _chrome->IsProximityHoldLeftSideBar();
    if (capturedTitle == VisualState::Docked) {
        if (_chrome->IsPointerInsideProximityShowRegionTitleBar()) {
            title = VisualState::Overlayed;
            holdTitle = true;
        } else {
            title = VisualState::Dismissed;
        }
    }
    if (capturedLeft == VisualState::Docked) {
        if (_chrome->IsPointerInsideProximityShowRegionLeftSideBar()) {
            left = VisualState::Overlayed;
            holdLeft = true;
        } else {
            left = VisualState::Dismissed;
        }
    }
    // An overlaid menu goes with the side bar unless a hold keeps that bar.
    if (capturedMenu == VisualState::Overlayed && !holdLeft)
        menu = VisualState::Dismissed;
    if (strategy == Strategy::Standard_Toggle && (holdTitle || holdLeft)) {
        holdTitle = true;
        holdLeft = true;
        title = VisualState::Overlayed;
        left = VisualState::Overlayed;
    }
    // Overrides the choice above: in Compact the menu takes the side bar's state, whatever it was
    // before.
    if (strategy == Strategy::Compact)
        menu = left;
    SetSystemAppIconState(title, left);
    _chrome->SetIsProximityHoldTitleBar(holdTitle);
    _chrome->SetIsProximityHoldLeftSideBar(holdLeft);
    _chrome->SetTitleBarState(title);
    _chrome->SetLeftSideBarState(left);
    _chrome->SetLeftSideMenuState(menu);
    // Cleared after the writes, so a proximity pass they set off still cannot move the bars.
    _isAutoDismissInProgress = false;
    // The slides just started run slowly; the next change runs at speed.
    _isSpeedResetPending = true;
}

// Consumes the pending mark, so the speed is reset once for each finished auto-dismiss and further
// calls do nothing.
void ChromeStateMachine::OnChromeStatesChanging()
{
    if (!_isSpeedResetPending)
        return;
    _isSpeedResetPending = false;
    // Posted and not called directly, so the change being announced is over before the speed ratio
    // is touched.
    _post([alive = std::weak_ptr<Alive>(_alive)] {
        const auto a = alive.lock();
        if (a && a->Owner)
            a->Owner->_host.SetAutoDismissSpeedRatio(C::ResetSpeedRatio);
    });
}

} // namespace Kestrova::Views::Workspace
