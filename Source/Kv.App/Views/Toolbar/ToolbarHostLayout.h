#pragma once

#include "Kv.DataModel/Enumerations/Enums.h"

#include <QMarginsF>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace Kestrova::Views::Toolbar {

// The toolbar host's arithmetic, free of any view: where the bar sits for a
// dock state and the window's chrome, the frame shown while it is dragged,
// the utility bar's expander and the start of the utility settings.
namespace ToolbarHostLayout {

using ToolbarDockState = Enumerations::ToolbarDockState;
using ChromeItemVisualState = Enumerations::ChromeItemVisualState;
using ChromeRevealStrategy = Enumerations::ChromeRevealStrategy;
using UtilityFeaturesDisplayLocation = Enumerations::UtilityFeaturesDisplayLocation;
using ToolSelectorType = Enumerations::ToolSelectorType;

constexpr double ToolbarMarginLeftIndentForExpander = 42;
constexpr double ToolbarMarginVerticalLeader = 45;

// Margins are left, top, right, bottom.
struct Margins
{
    QMarginsF FloatingLeft{20, 0, 0, 0};
    QMarginsF FloatingRight{0, 0, 20, 0};
    QMarginsF FloatingTop{0, 20, 0, 0};
    QMarginsF DockedVerticalDefault{0, ToolbarMarginVerticalLeader, 0, 0};
    QMarginsF DockedVerticalIndentedTop;
    QMarginsF DockedTopIndentedLeftAndRight;
    QMarginsF DockedTopIndentedRightOnly;
    QMarginsF DockedTopIndentedLeftOnly{ToolbarMarginLeftIndentForExpander, 0, 0, 0};
    QMarginsF UtilityBarBottom;
    QMarginsF UtilityBarBottomOpenWithToolbarDockedBottom;
    QMarginsF UtilityBarBottomClosedWithToolbarDockedBottom;
    QMarginsF UtilityBarBottomWithToolbarDockedRight;
};

// The theme's numbers the margins are made of.
struct ThemeNumbers
{
    double TitleBarHeight = 32;
    QMarginsF UtilityBarBottom{0, 0, 0, 12};
    QMarginsF UtilityBarBottomOpenWithToolbarDockedBottom{0, 0, 0, 72};
    QMarginsF UtilityBarBottomClosedWithToolbarDockedBottom{0, 0, 0, 64};
    QMarginsF UtilityBarBottomWithToolbarDockedRight{0, 0, 64, 12};
    double ToolbarShortEdgeWithBorder = 50;
    double FloatingDropTargetCornerRadius = 8;
};

// systemOverlayRightInset is the width the system's caption buttons take.
Margins MakeMargins(double systemOverlayRightInset, const ThemeNumbers& theme);

struct Chrome
{
    ChromeItemVisualState TitleBar = ChromeItemVisualState::Docked;
    ChromeItemVisualState LeftSideBar = ChromeItemVisualState::Dismissed;
    ChromeItemVisualState LeftSideMenu = ChromeItemVisualState::Dismissed;
    ChromeRevealStrategy RevealStrategy = ChromeRevealStrategy::Standard_Toggle;
    bool IsMaximised = false;
    bool IsOperatingSystemTitleBarVisible = true;
};

QMarginsF ToolbarMargin(ToolbarDockState state, const Chrome& chrome, const Margins& margins);

// The expander's margin; none when the utilities do not sit on the bar.
std::optional<QMarginsF> UtilityBarExpanderMargin(ToolbarDockState state, UtilityFeaturesDisplayLocation location,
                                                  ChromeItemVisualState utilityBar, const Margins& margins);

// The frame drawn around the window while the bar is dragged: an outer
// rectangle W x H and an inner one inset by the bar's short edge b, its
// corners rounded by r except where the bar is docked.
struct DockedEdgeFrame
{
    QPointF OuterTopRight, OuterBottomRight, OuterBottomLeft;
    QPointF TopLeftBeforeCurve, TopLeftAfterCurve, TopRightBeforeCurve, TopRightAfterCurve;
    QPointF BottomRightBeforeCurve, BottomRightAfterCurve, BottomLeftBeforeCurve, BottomLeftAfterCurve;
    QSizeF TopLeftCurve, TopRightCurve, BottomRightCurve, BottomLeftCurve;
};
DockedEdgeFrame Frame(ToolbarDockState state, double width, double height, double shortEdge, double radius);

// The orientation the toolbar view shows: "Left", "Right", "Top" or
// "Bottom"; Dragging and None keep the previous one.
QString OrientationState(ToolbarDockState state, const QString& previous);

// The dock state a drop target stands for (by its name); Dragging for any
// other element.
ToolbarDockState DockStateOfDropTarget(const QString& name);

// The dock state once the selector is known: hidden bars park at None, a
// visible bar left at None (and not being dragged) goes back to the last
// visible state.
struct NormalisedDockState
{
    ToolbarDockState State;
    bool IsDocked;
};
NormalisedDockState Normalise(ToolbarDockState state, ToolSelectorType selector, bool isDragging,
                              ToolbarDockState lastVisible);

bool IsToolbarSelector(ToolSelectorType selector);

// The utilities' place and the bar's state at a window's first load, from
// both settings as they were before either is written.
struct UtilityStart
{
    UtilityFeaturesDisplayLocation Location;
    ChromeItemVisualState BarState;
};
UtilityStart StartOfUtilities(std::optional<bool> lastSessionIsDocked, std::optional<int> storedLocation,
                              bool hasTouch);

} // namespace ToolbarHostLayout

} // namespace Kestrova::Views::Toolbar
