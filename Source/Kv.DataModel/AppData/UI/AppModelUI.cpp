/*
 * Loads a window's interface state from the settings and writes it back as tools, menus and the
 * toolbar change. The constructor reads the stored values and listens to the settings for a new
 * toolbox side and to the chrome for overlayed panels. Dock state and toolbox side drive each
 * other: SetToolbarDockState and the end of a drag write the side, and a changed side comes back
 * through FollowToolboxSide. Comparing before writing stops that loop. Analytics arrives later,
 * through FinaliseConstruction.
 */
#include "Kv.DataModel/AppData/UI/AppModelUI.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"

#include "Kv.Shared.Canvas.Model/UI/Pointer/ICanvasPointerState.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <optional>

namespace Kestrova::AppData::UI {

using Enumerations::ChromeItemVisualState;
using DockState = Enumerations::ToolbarDockState;
using Shared::Diagnostics::ArgumentNullException;
namespace Keys = Settings::Keys;

namespace {

// Dragging is a passing state and is not saved. A number from the settings that matches no
// enumerator is also refused, since it reaches the final return.
bool IsStoredDockState(DockState state)
{
    switch (state) {
    case DockState::FloatingLeft:
    case DockState::FloatingRight:
    case DockState::FloatingTop:
    case DockState::DockedRight:
    case DockState::DockedLeft:
    case DockState::DockedTop:
    case DockState::DockedBottom:
    case DockState::None:
        return true;
    case DockState::Dragging:
        break;
    }
    return false;
}

// None may be stored, as a hidden toolbar, but must not replace the last visible state.
bool IsVisibleDockState(DockState state)
{
    return IsStoredDockState(state) && state != DockState::None;
}

// The favourites toolbox side: the toolbar at the left or the right edge,
// floating or docked, stands on the side the setting names.
DockState OnSide(DockState state, Enumerations::LegacyFavsSide side)
{
    const bool left = side == Enumerations::LegacyFavsSide::Left;
    switch (state) {
    case DockState::FloatingLeft:
    case DockState::FloatingRight:
        return left ? DockState::FloatingLeft : DockState::FloatingRight;
    case DockState::DockedLeft:
    case DockState::DockedRight:
        return left ? DockState::DockedLeft : DockState::DockedRight;
    // Top, bottom, hidden and dragging states belong to neither side and pass through unchanged.
    default:
        return state;
    }
}

// Empty for a state without a side, which tells the callers to leave the side setting alone.
std::optional<Enumerations::LegacyFavsSide> SideOf(DockState state)
{
    switch (state) {
    case DockState::FloatingLeft:
    case DockState::DockedLeft:
        return Enumerations::LegacyFavsSide::Left;
    case DockState::FloatingRight:
    case DockState::DockedRight:
        return Enumerations::LegacyFavsSide::Right;
    default:
        return std::nullopt;
    }
}

} // namespace

AppModelUI::AppModelUI(std::shared_ptr<Settings::AppSettings> appSettings, std::shared_ptr<DocumentHostDisplay> display,
                       std::shared_ptr<ActiveScreenState> screen, std::shared_ptr<Chrome::AppChromeState> chrome,
                       std::shared_ptr<Shared::Canvas::Model::UI::Pointer::ICanvasPointerState> pointer,
                       std::shared_ptr<IToolbarState> toolbar, const std::vector<std::shared_ptr<KvPdfTool>>& staticTools)
    : _settings(std::move(appSettings))
    , _display(std::move(display))
    , _screen(std::move(screen))
    , _chrome(std::move(chrome))
    , _pointer(std::move(pointer))
    , _toolbar(std::move(toolbar))
{
    if (!_settings)
        throw ArgumentNullException(QStringLiteral("appSettings"));
    if (!_screen)
        throw ArgumentNullException(QStringLiteral("screen"));
    if (!_pointer)
        throw ArgumentNullException(QStringLiteral("pointer"));
    if (!_chrome)
        throw ArgumentNullException(QStringLiteral("chrome"));
    if (!_display)
        throw ArgumentNullException(QStringLiteral("display"));
    if (!_toolbar)
        throw ArgumentNullException(QStringLiteral("toolbar"));
    // The display receives this object while the tool and the stored values are not loaded yet;
    // the fields still have their defaults here.
    _display->FinaliseConstruction(*this);
    // Set without SetValue, so nothing is announced and the previous tool stays null, which
    // SetCurrentTool relies on to spot the first choice.
    if (!staticTools.empty())
        _currentTool = staticTools.front();
    if (const auto stored = static_cast<DockState>(_settings->Get(Keys::ToolbarDockState)); IsStoredDockState(stored))
        _toolbarDockState = stored;
    // Needs the dock state loaded above. It runs before the subscription below, so its own writes
    // do not call the handler.
    FollowToolboxSide();
    _settingsChanges = _settings->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == QLatin1String(Keys::FavouritesToolboxSide.Property))
            FollowToolboxSide();
    });
    // Direct assignment keeps loading from writing the settings again or reporting a selector
    // change to analytics.
    _activeToolSelector = static_cast<Enumerations::ToolSelectorType>(_settings->Get(Keys::ActiveToolSelector));
    _isShowToolIcon = _settings->Get(Keys::ShowToolIcon);
    _isSnappingEnabled = _settings->Get(Keys::UseAnnotationSnapping);
    _chromeChanges = _chrome->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == QLatin1String("LeftSideMenuState") || name == QLatin1String("LeftSideBarState"))
            UpdateLightDismiss();
    });
}

AppModelUI::~AppModelUI() = default;

void AppModelUI::FinaliseConstruction(std::shared_ptr<Services::IAnalytics> analytics)
{
    if (!analytics)
        throw ArgumentNullException(QStringLiteral("analyticsController"));
    _analytics = std::move(analytics);
}

void AppModelUI::SetIsPageContextMenuOpen(bool value)
{
    // Done on each call, even when the open flag keeps its value.
    _pointer->SetIsOverPage(false);
    SetValue(_isPageContextMenuOpen, value, [this](bool open) { _pointer->SetPageContextMenuOpen(open); },
             "IsPageContextMenuOpen");
    SetIsPageContextMenuRefired(false);
}

void AppModelUI::SetCurrentTool(std::shared_ptr<KvPdfTool> tool)
{
    // Tools are compared by pointer, so an equal tool held in another object counts as a new
    // choice. Ignoring null means a window that has a tool never loses it.
    if (!tool || tool == _currentTool)
        return;
    // The first choice of the window is also the previous tool.
    SetValue(_previousTool, _previousTool ? _currentTool : tool, "PreviousTool");
    // Comes after the previous tool is taken, because it overwrites the value that one needs.
    // Starting with A, choosing B gives previous B and current B; choosing C then gives previous B
    // and current C; choosing D gives previous C.
    SetValue(_currentTool, std::move(tool), "CurrentTool");
    if (_analytics)
        _analytics->TrackToolSelection(*_currentTool);
}

void AppModelUI::SetIsShowToolIcon(bool value)
{
    SetValue(_isShowToolIcon, value, "IsShowToolIcon");
    _settings->Set(Keys::ShowToolIcon, value);
}

void AppModelUI::SetIsSnappingEnabled(bool value)
{
    SetValue(_isSnappingEnabled, value, "IsSnappingEnabled");
    _settings->Set(Keys::UseAnnotationSnapping, value);
}

void AppModelUI::SetActiveToolSelector(Enumerations::ToolSelectorType selector)
{
    SetValue(
        _activeToolSelector, selector,
        [this](Enumerations::ToolSelectorType changed) {
            const bool toolbar = changed == Enumerations::ToolSelectorType::Toolbar;
            _settings->Set(Keys::IsToolsBladeDefault, toolbar);
            if (_analytics) {
                _analytics->TrackToolMenuState();
                _analytics->TrackToolMenuStateChange(toolbar);
            }
        },
        "ActiveToolSelector");
    // Outside the callback, so the selector is stored on every call, while the blade default and
    // the analytics follow real changes.
    _settings->Set(Keys::ActiveToolSelector, static_cast<int32_t>(selector));
}

void AppModelUI::SetIsToolbarDragging(bool dragging)
{
    SetValue(_isToolbarDragging, dragging, "IsToolbarDragging");
    // Ending a drag saves what SetToolbarDockState held back during it. With the toolbar at
    // DockedRight, DockedRight becomes the last visible state and Right the toolbox side. If the
    // state is still Dragging, neither is written.
    if (!dragging && IsVisibleDockState(_toolbarDockState))
        _settings->Set(Keys::LastVisibleToolbarDockState, static_cast<int32_t>(_toolbarDockState));
    if (const auto side = SideOf(_toolbarDockState); side && !dragging
        && _settings->Get(Keys::FavouritesToolboxSide) != static_cast<int32_t>(*side))
        _settings->Set(Keys::FavouritesToolboxSide, static_cast<int32_t>(*side));
}

void AppModelUI::SetToolbarDockState(DockState state)
{
    // The field changes before the side setting is written, so FollowToolboxSide, when told of
    // that write, finds the toolbar already in place and does not move it again.
    SetValue(_toolbarDockState, state, "ToolbarDockState");
    if (IsStoredDockState(state))
        _settings->Set(Keys::ToolbarDockState, static_cast<int32_t>(state));
    // Hiding the toolbar stores None above but leaves the last visible state as it was.
    if (!_isToolbarDragging && IsVisibleDockState(state))
        _settings->Set(Keys::LastVisibleToolbarDockState, static_cast<int32_t>(state));
    // A toolbar dragged to the other side changes the side the settings show.
    if (const auto side = SideOf(state); side && !_isToolbarDragging
        && _settings->Get(Keys::FavouritesToolboxSide) != static_cast<int32_t>(*side))
        _settings->Set(Keys::FavouritesToolboxSide, static_cast<int32_t>(*side));
}

// Moves the last visible state and the current one separately, so a hidden toolbar follows too:
// with None now, DockedLeft last visible and the side set to Right, the toolbar stays hidden and
// the last visible state becomes DockedRight.
void AppModelUI::FollowToolboxSide()
{
    const auto side = static_cast<Enumerations::LegacyFavsSide>(_settings->Get(Keys::FavouritesToolboxSide));
    const auto lastVisible = static_cast<DockState>(_settings->Get(Keys::LastVisibleToolbarDockState));
    if (const auto moved = OnSide(lastVisible, side); moved != lastVisible && IsVisibleDockState(moved))
        _settings->Set(Keys::LastVisibleToolbarDockState, static_cast<int32_t>(moved));
    if (const auto moved = OnSide(_toolbarDockState, side); moved != _toolbarDockState)
        SetToolbarDockState(moved);
}

void AppModelUI::SetIsToolbarMenuOpen(bool open)
{
    SetValue(_isToolbarMenuOpen, open, "IsToolbarMenuOpen");
    UpdateLightDismiss();
}

// Recomputed from all three sources, so closing the toolbar menu keeps the flag set while a side
// bar or side menu is still overlayed. A docked panel does not count.
void AppModelUI::UpdateLightDismiss()
{
    SetIsLightDismissMenuPresent(_isToolbarMenuOpen || _chrome->LeftSideBarState() == ChromeItemVisualState::Overlayed ||
                                 _chrome->LeftSideMenuState() == ChromeItemVisualState::Overlayed);
}

} // namespace Kestrova::AppData::UI
