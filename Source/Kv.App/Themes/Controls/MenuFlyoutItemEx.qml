import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// A menu item that shows customToolTip beside its right edge while the
// pointer is over it, fading in after a pause and out at once.
MenuItem {
    id: item
    property Item customToolTip: null
    readonly property MenuFlyoutItemExToolTip toolTipHost: MenuFlyoutItemExToolTip { item: item }
    hoverEnabled: true
    onHoveredChanged: hovered ? toolTipHost.FadeIn() : toolTipHost.FadeOut()
}
