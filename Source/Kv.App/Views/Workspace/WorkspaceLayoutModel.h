#pragma once

#include "Kv.DataModel/Enumerations/Enums.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"

#include <QColor>
#include <QMarginsF>

namespace Kestrova::Views::Workspace {

// The ten colours of a window title bar.
struct TitleBarColours
{
    QColor BarBackground;
    QColor BarBackgroundInactive;
    QColor BarForeground;
    QColor BarForegroundInactive;
    QColor ButtonBackground;
    QColor ButtonBackgroundInactive;
    QColor ButtonBackgroundHover;
    QColor ButtonBackgroundPressed;
    QColor ButtonForeground;
    QColor ButtonForegroundInactive;
    // The caption buttons show through when no title bar of ours is visible.
    bool IsButtonBackgroundTransparent = false;

    bool operator==(const TitleBarColours&) const = default;
};

// Which element the window is dragged by.
enum class WindowDragRegionChoice
{
    // The system's title bar: no custom drag element.
    OperatingSystemTitleBar = 0,
    WindowDragRegion = 1,
    ChromelessWindowDragRegion = 2,
};

// The workspace view's layout values, kept in step with the chrome, the
// window size and the left side menu, for the markup's bindings and state
// changes. Plain values: no view is needed to compute or test them.
class WorkspaceLayoutModel final : public Shared::Foundation::NotifyBase2
{
public:
    static constexpr double DefaultTitleBarHeight = 45;
    static constexpr double DefaultLeftSideBarWidth = 42;
    static constexpr double LeftSideMenuOpenExpanderOffset = 10;
    static constexpr double ToolbarShortEdgeWithoutBorder = 41;
    static constexpr double UtilityBarShortEdge = 41;
    static constexpr double DefaultMenuWidth = 192;
    static constexpr double DefaultMenuHeight = 300;

    double TitleBarHeight() const { return _titleBarHeight; }
    double LeftSideBarWidth() const { return _leftSideBarWidth; }
    // From the theme's resources on load; non-positive values keep the defaults.
    void SetSizeResources(double titleBarHeight, double leftSideBarWidth);

    double MenuHeightWithoutDockedTitleBar() const { return _menuHeightWithout; }
    double MenuHeightWithDockedTitleBar() const { return _menuHeightWith; }
    double MenuHeightCurrent() const { return _menuHeightCurrent; }
    // The window's height; nothing happens for 0 or less.
    void UpdateMenuHeights(double windowHeight, bool isTitleBarDocked);

    double LastMenuWidth() const { return _lastMenuWidth; }
    double LeftSideMenuWidthMinus() const { return -_lastMenuWidth; }
    double LeftSideBarAndMenuWidthMinus() const { return -(_lastMenuWidth + _leftSideBarWidth); }
    double LeftSideBarAndMenuWidthAndExpanderOffset() const
    {
        return _lastMenuWidth + _leftSideBarWidth + LeftSideMenuOpenExpanderOffset;
    }
    QMarginsF ThicknessLeftSideMenuOnly() const { return {_lastMenuWidth, 0, 0, 0}; }
    QMarginsF ThicknessLeftSideBarAndLeftSideMenu() const { return {_lastMenuWidth + _leftSideBarWidth, 0, 0, 0}; }
    QMarginsF ThicknessTitleBarAndLeftSideMenu() const { return {_lastMenuWidth, _titleBarHeight, 0, 0}; }
    QMarginsF ThicknessTitleBarAndLeftSideBarAndLeftSideMenu() const
    {
        return {_lastMenuWidth + _leftSideBarWidth, _titleBarHeight, 0, 0};
    }
    // The side menu's current width; 0 or less keeps the last one. True when
    // the width changed.
    bool UpdateMenuWidth(double currentMenuWidth);

    // The widest the side menu may be in a window of that width.
    double MaximumMenuWidth(double rootWidth, bool isLeftSideBarShown, bool isToolbarDockedLeftOrRight) const;

    // Room kept free around the document: the docked toolbar's side, and the
    // bottom for a docked utility bar that shows the utility features.
    static QMarginsF CanvasOffset(::Kestrova::Enumerations::ToolbarDockState toolbar,
                                  ::Kestrova::Enumerations::ChromeItemVisualState utilityBar,
                                  ::Kestrova::Enumerations::UtilityFeaturesDisplayLocation location);
    QMarginsF CanvasOffsetThickness() const { return _canvasOffset; }
    double CanvasOffsetLeft() const { return _canvasOffset.left(); }
    double CanvasOffsetTop() const { return _canvasOffset.top(); }
    double CanvasOffsetRight() const { return _canvasOffset.right(); }
    double CanvasOffsetBottom() const { return _canvasOffset.bottom(); }
    // True when the offset changed.
    bool SetCanvasOffsetThickness(QMarginsF offset);

    static WindowDragRegionChoice ChooseDragRegion(bool isUseOperatingSystemTitleBar, bool isDashboardActive,
                                                   bool isDocBuilderActive, bool isFullScreen,
                                                   bool isChromelessWindowDragRegionAvailable);
    // The light or the dark set; the caption buttons' inactive colours are
    // the bar's inactive ones.
    static TitleBarColours ChooseTitleBarColours(bool isLightTheme, bool isTitleBarVisible);

    static const Shared::Foundation::Qml::BindingTable<WorkspaceLayoutModel>& Bindings();

private:
    double _titleBarHeight = DefaultTitleBarHeight;
    double _leftSideBarWidth = DefaultLeftSideBarWidth;
    double _menuHeightWithout = DefaultMenuHeight;
    double _menuHeightWith = DefaultMenuHeight;
    double _menuHeightCurrent = DefaultMenuHeight;
    double _lastMenuWidth = DefaultMenuWidth;
    QMarginsF _canvasOffset;
};

} // namespace Kestrova::Views::Workspace
