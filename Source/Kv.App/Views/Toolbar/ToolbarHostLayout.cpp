/*
 * Works out the toolbar's geometry and states from plain values, with no stored state, so each
 * function's result depends on its arguments alone. MakeMargins builds the margin set from the
 * theme and the window's right inset, and ToolbarMargin and UtilityBarExpanderMargin choose from
 * that set by dock state. The rest compute the frame's corner points, map states and drop target
 * names, and settle the dock state and the utilities' starting values.
 */
#include "Kv.App/Views/Toolbar/ToolbarHostLayout.h"

namespace Kestrova::Views::Toolbar::ToolbarHostLayout {

namespace {

bool IsDockedState(ToolbarDockState s)
{
    return s == ToolbarDockState::DockedRight || s == ToolbarDockState::DockedLeft ||
           s == ToolbarDockState::DockedTop || s == ToolbarDockState::DockedBottom;
}

// The tests run from special to general, so their order matters: Compact first, then a maximised
// window with a docked title bar, then any maximised window, then a docked title bar alone.
QMarginsF DockedTopMargin(const Chrome& c, const Margins& m)
{
    const QMarginsF none;
    const bool titleDocked = c.TitleBar == ChromeItemVisualState::Docked;
    const bool sideBarDocked = c.LeftSideBar == ChromeItemVisualState::Docked;
    const bool menuDocked = c.LeftSideMenu == ChromeItemVisualState::Docked;
    if (c.RevealStrategy == ChromeRevealStrategy::Compact) {
        // Here any state but Dismissed counts as shown, whereas the branches below require the
        // side bar to be Docked.
        const bool sideBarShown = c.LeftSideBar != ChromeItemVisualState::Dismissed;
        if (c.IsMaximised)
            return sideBarShown ? m.DockedTopIndentedRightOnly : m.DockedTopIndentedLeftAndRight;
        return sideBarShown ? none : m.DockedTopIndentedLeftOnly;
    }
    if (c.IsMaximised && titleDocked) {
        if (sideBarDocked || menuDocked)
            return none;
        return c.RevealStrategy == ChromeRevealStrategy::Standard_Toggle ? m.DockedTopIndentedLeftAndRight
                                                                         : m.DockedTopIndentedLeftOnly;
    }
    // The title bar is not docked on this path, as the case above has already returned. Only the
    // side menu is consulted, not the side bar.
    if (c.IsMaximised)
        return menuDocked ? m.DockedTopIndentedRightOnly : m.DockedTopIndentedLeftAndRight;
    if (titleDocked) {
        if (sideBarDocked)
            return none;
        return menuDocked ? none : m.DockedTopIndentedLeftOnly;
    }
    if (c.IsOperatingSystemTitleBarVisible)
        return m.DockedTopIndentedLeftOnly;
    return menuDocked ? m.DockedTopIndentedRightOnly : m.DockedTopIndentedLeftAndRight;
}

} // namespace

Margins MakeMargins(double systemOverlayRightInset, const ThemeNumbers& theme)
{
    Margins m;
    m.DockedVerticalIndentedTop = QMarginsF(0, theme.TitleBarHeight + ToolbarMarginVerticalLeader, 0, 0);
    // QMarginsF takes left, top, right, bottom, so the inset less 10 is the right margin: an inset
    // of 150 gives 140. Fields not assigned in this function keep the defaults of Margins.
    m.DockedTopIndentedLeftAndRight =
        QMarginsF(ToolbarMarginLeftIndentForExpander, 0, systemOverlayRightInset - 10, 0);
    m.DockedTopIndentedRightOnly = QMarginsF(0, 0, systemOverlayRightInset - 10, 0);
    m.UtilityBarBottom = theme.UtilityBarBottom;
    m.UtilityBarBottomOpenWithToolbarDockedBottom = theme.UtilityBarBottomOpenWithToolbarDockedBottom;
    m.UtilityBarBottomClosedWithToolbarDockedBottom = theme.UtilityBarBottomClosedWithToolbarDockedBottom;
    m.UtilityBarBottomWithToolbarDockedRight = theme.UtilityBarBottomWithToolbarDockedRight;
    return m;
}

QMarginsF ToolbarMargin(ToolbarDockState state, const Chrome& chrome, const Margins& m)
{
    switch (state) {
    case ToolbarDockState::FloatingLeft:
        return m.FloatingLeft;
    case ToolbarDockState::FloatingTop:
        return m.FloatingTop;
    case ToolbarDockState::DockedRight:
        return chrome.TitleBar == ChromeItemVisualState::Docked ? m.DockedVerticalDefault
                                                                : m.DockedVerticalIndentedTop;
    case ToolbarDockState::DockedLeft:
        // Either docked element on the left is enough to drop the margin to zero.
        return chrome.LeftSideBar == ChromeItemVisualState::Docked ||
                       chrome.LeftSideMenu == ChromeItemVisualState::Docked
                   ? QMarginsF()
                   : m.DockedVerticalDefault;
    case ToolbarDockState::DockedTop:
        return DockedTopMargin(chrome, m);
    case ToolbarDockState::DockedBottom:
        return QMarginsF();
    // Covers FloatingRight as well as Dragging and None, so a toolbar with no settled place gets
    // the right-hand floating margin.
    default:
        return m.FloatingRight;
    }
}

std::optional<QMarginsF> UtilityBarExpanderMargin(ToolbarDockState state, UtilityFeaturesDisplayLocation location,
                                                  ChromeItemVisualState utilityBar, const Margins& m)
{
    // An empty result means that no expander margin applies, which differs from a margin of zero.
    if (location != UtilityFeaturesDisplayLocation::UtilityBar)
        return std::nullopt;
    const bool dismissed = utilityBar == ChromeItemVisualState::Dismissed;
    // The right-docked margin applies only while the utility bar is dismissed; with the bar open,
    // DockedRight falls through to the general bottom margin.
    if (dismissed && state == ToolbarDockState::DockedRight)
        return m.UtilityBarBottomWithToolbarDockedRight;
    if (state == ToolbarDockState::DockedBottom)
        return dismissed ? m.UtilityBarBottomClosedWithToolbarDockedBottom : m.UtilityBarBottomOpenWithToolbarDockedBottom;
    return m.UtilityBarBottom;
}

// Corners on the docked edge are square and the others have radius r. Each corner has a point
// before and after its curve, going clockwise and inset by the border b. With w 200, h 48, b 1 and
// r 8, docked at the top, the top left corner has both points at (1, 1), while the bottom right
// curve runs from (199, 39) to (191, 47).
DockedEdgeFrame Frame(ToolbarDockState s, double w, double h, double b, double r)
{
    const bool top = s == ToolbarDockState::DockedTop, bottom = s == ToolbarDockState::DockedBottom;
    const bool left = s == ToolbarDockState::DockedLeft, right = s == ToolbarDockState::DockedRight;
    const bool squareTopLeft = top || left, squareTopRight = top || right;
    const bool squareBottomRight = bottom || right, squareBottomLeft = bottom || left;
    const QSizeF rounded(r, r), square(0, 0);
    DockedEdgeFrame f;
    f.OuterTopRight = QPointF(w, 0);
    f.OuterBottomRight = QPointF(w, h);
    f.OuterBottomLeft = QPointF(0, h);
    // A square corner has a zero-size curve and equal before and after points, so the outline
    // keeps the same sequence of segments in every state.
    f.TopLeftCurve = squareTopLeft ? square : rounded;
    f.TopRightCurve = squareTopRight ? square : rounded;
    f.BottomRightCurve = squareBottomRight ? square : rounded;
    f.BottomLeftCurve = squareBottomLeft ? square : rounded;
    f.TopLeftBeforeCurve = squareTopLeft ? QPointF(b, b) : QPointF(b, b + r);
    f.TopLeftAfterCurve = squareTopLeft ? QPointF(b, b) : QPointF(b + r, b);
    f.TopRightBeforeCurve = squareTopRight ? QPointF(w - b, b) : QPointF(w - b - r, b);
    f.TopRightAfterCurve = squareTopRight ? QPointF(w - b, b) : QPointF(w - b, b + r);
    f.BottomRightBeforeCurve = squareBottomRight ? QPointF(w - b, h - b) : QPointF(w - b, h - b - r);
    f.BottomRightAfterCurve = squareBottomRight ? QPointF(w - b, h - b) : QPointF(w - b - r, h - b);
    f.BottomLeftBeforeCurve = squareBottomLeft ? QPointF(b, h - b) : QPointF(b + r, h - b);
    f.BottomLeftAfterCurve = squareBottomLeft ? QPointF(b, h - b) : QPointF(b, h - b - r);
    return f;
}

QString OrientationState(ToolbarDockState state, const QString& previous)
{
    switch (state) {
    case ToolbarDockState::FloatingLeft:
    case ToolbarDockState::DockedLeft:
        return QStringLiteral("Left");
    case ToolbarDockState::FloatingRight:
    case ToolbarDockState::DockedRight:
        return QStringLiteral("Right");
    case ToolbarDockState::FloatingTop:
    case ToolbarDockState::DockedTop:
        return QStringLiteral("Top");
    case ToolbarDockState::DockedBottom:
        return QStringLiteral("Bottom");
    case ToolbarDockState::Dragging:
    case ToolbarDockState::None:
        // These two states name no side, so the toolbar keeps the orientation it had, for example
        // "Left" while it is dragged away from the left edge.
        return previous;
    }
    return QStringLiteral("Right");
}

ToolbarDockState DockStateOfDropTarget(const QString& name)
{
    static const std::pair<const char*, ToolbarDockState> targets[] = {
        {"_FloatingLeftToolbarDropTarget", ToolbarDockState::FloatingLeft},
        {"_FloatingRightToolbarDropTarget", ToolbarDockState::FloatingRight},
        {"_FloatingTopToolbarDropTarget", ToolbarDockState::FloatingTop},
        {"_DockedLeftToolbarDropTarget", ToolbarDockState::DockedLeft},
        {"_DockedRightToolbarDropTarget", ToolbarDockState::DockedRight},
        {"_DockedTopToolbarDropTarget", ToolbarDockState::DockedTop},
        {"_DockedBottomToolbarDropTarget", ToolbarDockState::DockedBottom},
    };
    // The comparison is exact and case-sensitive. A name that matches no target leaves the toolbar
    // in the Dragging state.
    for (const auto& [target, state] : targets) {
        if (name == QLatin1String(target))
            return state;
    }
    return ToolbarDockState::Dragging;
}

bool IsToolbarSelector(ToolSelectorType selector)
{
    return selector == ToolSelectorType::Toolbar || selector == ToolSelectorType::RadialMenuAndToolbar;
}

NormalisedDockState Normalise(ToolbarDockState state, ToolSelectorType selector, bool isDragging,
                              ToolbarDockState lastVisible)
{
    if (!IsToolbarSelector(selector))
        return {ToolbarDockState::None, false};
    // The flag describes the state as passed in, before None is replaced: None with a last visible
    // state of DockedRight returns DockedRight and false.
    const bool docked = IsDockedState(state);
    // During a drag None is kept, so the last visible place is not restored in the middle of the
    // gesture.
    if (!isDragging && state == ToolbarDockState::None)
        state = lastVisible;
    return {state, docked};
}

UtilityStart StartOfUtilities(std::optional<bool> lastSessionIsDocked, std::optional<int> storedLocation,
                              bool hasTouch)
{
    // With no record of an earlier session the utilities start docked.
    const bool docked = lastSessionIsDocked.value_or(true);
    UtilityFeaturesDisplayLocation location = hasTouch ? UtilityFeaturesDisplayLocation::FloatingOverlays
                                                       : UtilityFeaturesDisplayLocation::UtilityBar;
    // Only 0 and 1 are accepted before the cast. Any other stored number, such as 7, is ignored
    // and the default chosen by touch support stays.
    if (storedLocation && (*storedLocation == 0 || *storedLocation == 1))
        location = static_cast<UtilityFeaturesDisplayLocation>(*storedLocation);
    return {location, docked ? ChromeItemVisualState::Docked : ChromeItemVisualState::Dismissed};
}

} // namespace Kestrova::Views::Toolbar::ToolbarHostLayout
