import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// The side menu beside the left side bar: the menu's element in
// "menuViewContainer", the splitter at its right edge that drags the
// menu's width, and the dock and undock buttons. Widths and the shown menu
// are the code-behind's (view, host).
Item {
    id: root
    objectName: "LeftSideMenuView"

    property QtObject viewModel: null
    property QtObject view: null
    property QtObject host: null
    // The width of a menu without a width of its own.
    property real legacyMenuWidth: 280
    readonly property real menuWidth: root.view ? Math.min(root.view.GridSplitterColumnWidth,
                                                           root.view.MaxMenuWidth > 0 ? root.view.MaxMenuWidth : 100000) : 0

    implicitWidth: menuWidth
    width: menuWidth

    Rectangle {
        objectName: "menuViewBackground"
        anchors.fill: parent
        color: KvTheme.colour("Theme.Colour.Surface")
        radius: root.viewModel && root.viewModel.IsMenuDocked ? 0 : 8
    }

    Item {
        id: menuViewContainer
        objectName: "menuViewContainer"
        anchors.fill: parent
        clip: true
    }

    IconToolButton {
        objectName: "DockButton"
        label: qsTr("Dock the menu")
        anchors { right: parent.right; bottom: parent.bottom; margins: 4 }
        visible: root.viewModel ? !root.viewModel.IsDocked : false
        text: "\u21e4"
        onClicked: if (root.viewModel) root.viewModel.ToggleDockCommand.execute()
    }
    IconToolButton {
        objectName: "UndockButton"
        label: qsTr("Undock the menu")
        anchors { right: parent.right; bottom: parent.bottom; margins: 4 }
        visible: root.viewModel ? root.viewModel.IsDocked : false
        text: "\u21e5"
        onClicked: if (root.viewModel) root.viewModel.ToggleDockCommand.execute()
    }

    Item {
        id: splitter
        objectName: "GridSplitterControl"
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        width: 8
        visible: root.viewModel ? root.viewModel.IsMenuResizable : false
        property real startWidth: 0

        Rectangle {
            id: dragBar
            objectName: "GridSpitterElement"
            anchors.centerIn: parent
            width: 4; height: 48; radius: 2
            visible: false
            color: KvTheme.colour("Theme.Colour.Border")
            TapHandler {
                objectName: "DragBarDoubleTap"
                onDoubleTapped: if (root.host) root.host.onDragBarDoubleTapped()
            }
        }
        HoverHandler {
            onHoveredChanged: {
                if (!root.host)
                    return
                if (hovered)
                    root.host.onSplitterPointerEntered()
                else
                    root.host.onSplitterPointerExited()
            }
        }
        DragHandler {
            id: splitterDrag
            objectName: "SplitterDrag"
            target: null
            xAxis.enabled: true
            yAxis.enabled: false
            onActiveChanged: {
                if (!root.host)
                    return
                if (active) {
                    splitter.startWidth = root.view.GridSplitterColumnWidth
                    root.host.onManipulationStarted()
                } else {
                    root.host.onManipulationCompleted()
                }
            }
            onTranslationChanged: {
                if (active && root.host)
                    root.host.setSplitterWidth(Math.max(0, splitter.startWidth + translation.x))
            }
        }
    }
}
