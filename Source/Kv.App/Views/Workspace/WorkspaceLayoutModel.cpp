/*
 * Holds the sizes the workspace's layout binds to: bar sizes, menu heights and width, and the
 * canvas margins. The update methods store a new value before raising its name, so a binding that
 * reads back sees the new state. The canvas offset, drag region and title bar colours are worked
 * out from their arguments alone, and a caller passes the offset to SetCanvasOffsetThickness to
 * publish it.
 */
#include "Kv.App/Views/Workspace/WorkspaceLayoutModel.h"

#include <algorithm>

namespace Kestrova::Views::Workspace {

namespace {

// The names raised together when the menu width changes. A further property computed from
// _lastMenuWidth needs its name here, or its bindings keep the old value.
const char* const MenuWidthProperties[] = {
    "LastMenuWidth",
    "LeftSideMenuWidthMinus",
    "LeftSideBarAndMenuWidthMinus",
    "LeftSideBarAndMenuWidthAndExpanderOffset",
    "ThicknessLeftSideMenuOnly",
    "ThicknessLeftSideBarAndLeftSideMenu",
    "ThicknessTitleBarAndLeftSideMenu",
    "ThicknessTitleBarAndLeftSideBarAndLeftSideMenu",
};

} // namespace

// A size that is zero, negative or not a number leaves the stored one as it was: (40, 0) changes
// only the title bar height. The stored menu heights are not worked out again here; that takes a
// call to UpdateMenuHeights afterwards.
void WorkspaceLayoutModel::SetSizeResources(double titleBarHeight, double leftSideBarWidth)
{
    bool changed = false;
    if (titleBarHeight > 0 && titleBarHeight != _titleBarHeight) {
        _titleBarHeight = titleBarHeight;
        changed = true;
    }
    if (leftSideBarWidth > 0 && leftSideBarWidth != _leftSideBarWidth) {
        _leftSideBarWidth = leftSideBarWidth;
        changed = true;
    }
    // Raised once, after both sizes are stored, so no listener sees one new and one old. The empty
    // name stands for all properties.
    if (changed)
        RaisePropertyChanged(u"");
}

void WorkspaceLayoutModel::UpdateMenuHeights(double windowHeight, bool isTitleBarDocked)
{
    // Written as a negation so that NaN is refused along with zero and negative heights.
    if (!(windowHeight > 0))
        return;
    SetValue(_menuHeightWithout, windowHeight, "MenuHeightWithoutDockedTitleBar");
    SetValue(_menuHeightWith, windowHeight - _titleBarHeight, "MenuHeightWithDockedTitleBar");
    // Must come last, since it picks one of the two heights just stored. With a window of 800 and
    // a title bar of 40 these are 800 and 760, and a docked title bar makes 760 current.
    SetValue(_menuHeightCurrent, isTitleBarDocked ? _menuHeightWith : _menuHeightWithout, "MenuHeightCurrent");
}

bool WorkspaceLayoutModel::UpdateMenuWidth(double currentMenuWidth)
{
    // A width of zero or less keeps the last real one. With 300 stored, a call with 0 gives 300
    // again, so nothing is raised and the answer is false.
    const double width = currentMenuWidth > 0 ? currentMenuWidth : _lastMenuWidth;
    if (width == _lastMenuWidth)
        return false;
    _lastMenuWidth = width;
    for (const char* name : MenuWidthProperties)
        RaisePropertyChanged(QString::fromLatin1(name));
    return true;
}

double WorkspaceLayoutModel::MaximumMenuWidth(double rootWidth, bool isLeftSideBarShown,
                                              bool isToolbarDockedLeftOrRight) const
{
    double width = rootWidth;
    if (isLeftSideBarShown)
        width -= _leftSideBarWidth;
    // The sum is formed before the subtraction, so both the toolbar's edge and the further 20 come
    // off the width.
    if (isToolbarDockedLeftOrRight)
        width -= ToolbarShortEdgeWithoutBorder + 20;
    // A root narrower than the parts taken from it gives 0, not a negative width.
    return std::max(0.0, width);
}

// The toolbar claims at most one side, and in any state not listed it claims none, leaving the
// margins at 0.
QMarginsF WorkspaceLayoutModel::CanvasOffset(Enumerations::ToolbarDockState toolbar,
                                             Enumerations::ChromeItemVisualState utilityBar,
                                             Enumerations::UtilityFeaturesDisplayLocation location)
{
    using Enumerations::ToolbarDockState;
    QMarginsF offset;
    switch (toolbar) {
    case ToolbarDockState::DockedLeft: offset.setLeft(ToolbarShortEdgeWithoutBorder); break;
    case ToolbarDockState::DockedTop: offset.setTop(ToolbarShortEdgeWithoutBorder); break;
    case ToolbarDockState::DockedRight: offset.setRight(ToolbarShortEdgeWithoutBorder); break;
    case ToolbarDockState::DockedBottom: offset.setBottom(ToolbarShortEdgeWithoutBorder); break;
    default: break;
    }
    // Added to the bottom margin instead of replacing it: with the toolbar docked at the bottom
    // too, the margin is the sum of both edges.
    if (utilityBar == Enumerations::ChromeItemVisualState::Docked &&
        location == Enumerations::UtilityFeaturesDisplayLocation::UtilityBar)
        offset.setBottom(offset.bottom() + UtilityBarShortEdge);
    return offset;
}

bool WorkspaceLayoutModel::SetCanvasOffsetThickness(QMarginsF offset)
{
    if (offset == _canvasOffset)
        return false;
    _canvasOffset = offset;
    // The sides are raised besides the whole because the binding table publishes each side as its
    // own property.
    for (const char* name : {"CanvasOffsetThickness", "CanvasOffsetLeft", "CanvasOffsetTop", "CanvasOffsetRight",
                             "CanvasOffsetBottom"})
        RaisePropertyChanged(QString::fromLatin1(name));
    return true;
}

// The system's title bar is chosen only when it is asked for and none of the dashboard, the
// builder and full screen is active. Asked for in full screen, the choice falls to the chromeless
// region if available, otherwise to the plain drag region.
WindowDragRegionChoice WorkspaceLayoutModel::ChooseDragRegion(bool isUseOperatingSystemTitleBar, bool isDashboardActive,
                                                              bool isDocBuilderActive, bool isFullScreen,
                                                              bool isChromelessWindowDragRegionAvailable)
{
    if (isUseOperatingSystemTitleBar && !isDashboardActive && !isDocBuilderActive && !isFullScreen)
        return WindowDragRegionChoice::OperatingSystemTitleBar;
    return isChromelessWindowDragRegionAvailable ? WindowDragRegionChoice::ChromelessWindowDragRegion
                                                 : WindowDragRegionChoice::WindowDragRegion;
}

TitleBarColours WorkspaceLayoutModel::ChooseTitleBarColours(bool isLightTheme, bool isTitleBarVisible)
{
    TitleBarColours colours;
    if (isLightTheme) {
        colours.BarBackground = QColor(0xf3, 0xf3, 0xf3);
        colours.BarBackgroundInactive = QColor(0xf9, 0xf9, 0xf9);
        colours.BarForeground = QColor(0x1a, 0x1a, 0x1a);
        colours.BarForegroundInactive = QColor(0x8a, 0x8a, 0x8a);
        colours.ButtonBackground = QColor(0xf3, 0xf3, 0xf3);
        colours.ButtonBackgroundHover = QColor(0xe0, 0xe0, 0xe0);
        colours.ButtonBackgroundPressed = QColor(0xcc, 0xcc, 0xcc);
        colours.ButtonForeground = QColor(0x1a, 0x1a, 0x1a);
    } else {
        colours.BarBackground = QColor(0x20, 0x20, 0x20);
        colours.BarBackgroundInactive = QColor(0x2b, 0x2b, 0x2b);
        colours.BarForeground = QColor(0xff, 0xff, 0xff);
        colours.BarForegroundInactive = QColor(0x9a, 0x9a, 0x9a);
        colours.ButtonBackground = QColor(0x20, 0x20, 0x20);
        colours.ButtonBackgroundHover = QColor(0x3a, 0x3a, 0x3a);
        colours.ButtonBackgroundPressed = QColor(0x4a, 0x4a, 0x4a);
        colours.ButtonForeground = QColor(0xff, 0xff, 0xff);
    }
    // Comes after the theme branch, so in both themes inactive buttons match the inactive bar.
    colours.ButtonBackgroundInactive = colours.BarBackgroundInactive;
    colours.ButtonForegroundInactive = colours.BarForegroundInactive;
    // The button backgrounds are filled in even when this is true; the flag alone marks them as
    // transparent.
    colours.IsButtonBackgroundTransparent = !isTitleBarVisible;
    return colours;
}

const Shared::Foundation::Qml::BindingTable<WorkspaceLayoutModel>& WorkspaceLayoutModel::Bindings()
{
    using M = WorkspaceLayoutModel;
    // Built on the first call and shared by all instances. The names must match the strings raised
    // above exactly, as nothing checks them at compile time.
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("TitleBarHeight", &M::TitleBarHeight)
                                  .Property("LeftSideBarWidth", &M::LeftSideBarWidth)
                                  .Property("MenuHeightWithoutDockedTitleBar", &M::MenuHeightWithoutDockedTitleBar)
                                  .Property("MenuHeightWithDockedTitleBar", &M::MenuHeightWithDockedTitleBar)
                                  .Property("MenuHeightCurrent", &M::MenuHeightCurrent)
                                  .Property("LastMenuWidth", &M::LastMenuWidth)
                                  .Property("LeftSideMenuWidthMinus", &M::LeftSideMenuWidthMinus)
                                  .Property("LeftSideBarAndMenuWidthMinus", &M::LeftSideBarAndMenuWidthMinus)
                                  .Property("LeftSideBarAndMenuWidthAndExpanderOffset",
                                            &M::LeftSideBarAndMenuWidthAndExpanderOffset)
                                  .Property("CanvasOffsetLeft", &M::CanvasOffsetLeft)
                                  .Property("CanvasOffsetTop", &M::CanvasOffsetTop)
                                  .Property("CanvasOffsetRight", &M::CanvasOffsetRight)
                                  .Property("CanvasOffsetBottom", &M::CanvasOffsetBottom);
    return table;
}

} // namespace Kestrova::Views::Workspace
