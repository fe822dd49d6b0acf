import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Kestrova.Themes

// The window's layer over the document: the toolbar where its dock state
// puts it, the utility and calibration bars, and, while the bar is
// dragged, the frame and the seven places it can go.
Item {
    id: root
    objectName: "ToolbarHostView"
    property QtObject host
    readonly property var vm: host ? host.viewModel : null
    readonly property string state_: host ? host.toolbarState : "None"
    readonly property rect margin: host ? host.toolbarMargin : Qt.rect(0, 0, 0, 0)
    readonly property bool dragging: host ? host.isDragging : false
    readonly property var f: host ? host.frame : ({})
    readonly property real edge: host ? host.toolbarShortEdgeSize : 50

    Item {
        id: dockedEdgeVisualRoot
        objectName: "dockedEdgeVisualRoot"
        anchors.fill: parent
    }

    Rectangle {
        objectName: "_DockedToolbarBackground"
        visible: root.host ? root.host.isDocked && !root.dragging : false
        color: KvTheme.colour("Brush.Toolbar.Background")
        x: root.state_ === "DockedRight" ? root.width - width : 0
        y: root.state_ === "DockedBottom" ? root.height - height : 0
        width: root.state_ === "DockedTop" || root.state_ === "DockedBottom" ? root.width : root.edge
        height: root.state_ === "DockedTop" || root.state_ === "DockedBottom" ? root.edge : root.height
        Rectangle {
            objectName: "_DockedToolbarBorder"
            color: KvTheme.colour("Brush.Toolbar.Border")
            width: root.state_ === "DockedTop" || root.state_ === "DockedBottom" ? parent.width : 1
            height: root.state_ === "DockedTop" || root.state_ === "DockedBottom" ? 1 : parent.height
            x: root.state_ === "DockedLeft" ? parent.width - 1 : 0
            y: root.state_ === "DockedTop" ? parent.height - 1 : 0
        }
    }

    Item {
        objectName: "calibrationBarContainer"
        visible: root.vm ? root.vm.IsCalibrationBarVisible : false
        anchors.horizontalCenter: parent.horizontalCenter
        // Above the utility bar: the top of the window is the selection
        // bar's, which it would cover.
        anchors.bottom: utilityBarContainer.top
        anchors.bottomMargin: 8
        width: implicitWidth
        height: implicitHeight
    }
    Item {
        id: utilityBarContainer
        objectName: "utilityBarContainer"
        visible: root.vm ? root.vm.IsUtilityBarVisible : false
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: root.state_ === "DockedBottom" ? root.edge + 12 : 12
        width: implicitWidth
        height: implicitHeight
    }
    Item {
        id: expander
        objectName: "utilityBarExpander"
        readonly property rect m: root.host ? root.host.utilityBarExpanderMargin : Qt.rect(0, 0, 0, 0)
        visible: root.vm ? root.vm.IsUtilityBarAvailable && !root.dragging : false
        anchors { right: parent.right; bottom: parent.bottom; rightMargin: m.width + 12; bottomMargin: m.height }
        width: 28
        height: 28
        IconButton {
            objectName: "utilityBarExpandButton"
            label: qsTr("Show the utility bar")
            anchors.fill: parent
            visible: root.vm ? !root.vm.IsUtilityBarDocked : false
            text: "\u25b4"
            onClicked: root.vm.ToggleUtilityBarCommand.execute()
        }
        IconButton {
            objectName: "utilityBarCollapseButton"
            label: qsTr("Hide the utility bar")
            anchors.fill: parent
            visible: root.vm ? root.vm.IsUtilityBarDocked : false
            text: "\u25be"
            onClicked: root.vm.ToggleUtilityBarCommand.execute()
        }
    }

    ToolbarView {
        id: toolbar
        objectName: "_Toolbar"
        visible: root.vm ? root.vm.IsToolbarVisible : false
        readonly property bool across: root.state_ === "DockedTop" || root.state_ === "DockedBottom"
        readonly property bool along: root.state_ === "DockedLeft" || root.state_ === "DockedRight"
        width: across ? Math.max(0, root.width - root.margin.x - root.margin.width) : implicitWidth
        height: along ? Math.max(0, root.height - root.margin.y - root.margin.height) : implicitHeight
        x: root.state_ === "FloatingLeft" || root.state_ === "DockedLeft" || across ? root.margin.x
           : root.state_ === "FloatingTop" ? (root.width - width) / 2
           : root.width - width - root.margin.width
        y: root.state_ === "FloatingTop" || root.state_ === "DockedTop" || along ? root.margin.y
           : root.state_ === "DockedBottom" ? root.height - height
           : (root.height - height) / 2
        opacity: root.dragging ? 0.6 : 1
    }

    // The frame between the window's edge and the document while dragging;
    // square where the bar is docked.
    Shape {
        objectName: "_DockedEdgeVisual"
        anchors.fill: parent
        visible: root.dragging
        ShapePath {
            fillColor: "#405AE284"
            strokeColor: "transparent"
            fillRule: ShapePath.OddEvenFill
            startX: 0; startY: 0
            PathLine { x: root.f.outerTopRight ? root.f.outerTopRight.x : 0; y: 0 }
            PathLine { x: root.f.outerBottomRight ? root.f.outerBottomRight.x : 0; y: root.f.outerBottomRight ? root.f.outerBottomRight.y : 0 }
            PathLine { x: 0; y: root.f.outerBottomLeft ? root.f.outerBottomLeft.y : 0 }
            PathLine { x: 0; y: 0 }
            PathMove { x: root.f.topLeftAfter ? root.f.topLeftAfter.x : 0; y: root.f.topLeftAfter ? root.f.topLeftAfter.y : 0 }
            PathLine { x: root.f.topRightBefore ? root.f.topRightBefore.x : 0; y: root.f.topRightBefore ? root.f.topRightBefore.y : 0 }
            PathArc {
                x: root.f.topRightAfter ? root.f.topRightAfter.x : 0; y: root.f.topRightAfter ? root.f.topRightAfter.y : 0
                radiusX: root.f.topRightCurve ? root.f.topRightCurve.width : 0; radiusY: root.f.topRightCurve ? root.f.topRightCurve.height : 0
            }
            PathLine { x: root.f.bottomRightBefore ? root.f.bottomRightBefore.x : 0; y: root.f.bottomRightBefore ? root.f.bottomRightBefore.y : 0 }
            PathArc {
                x: root.f.bottomRightAfter ? root.f.bottomRightAfter.x : 0; y: root.f.bottomRightAfter ? root.f.bottomRightAfter.y : 0
                radiusX: root.f.bottomRightCurve ? root.f.bottomRightCurve.width : 0; radiusY: root.f.bottomRightCurve ? root.f.bottomRightCurve.height : 0
            }
            PathLine { x: root.f.bottomLeftBefore ? root.f.bottomLeftBefore.x : 0; y: root.f.bottomLeftBefore ? root.f.bottomLeftBefore.y : 0 }
            PathArc {
                x: root.f.bottomLeftAfter ? root.f.bottomLeftAfter.x : 0; y: root.f.bottomLeftAfter ? root.f.bottomLeftAfter.y : 0
                radiusX: root.f.bottomLeftCurve ? root.f.bottomLeftCurve.width : 0; radiusY: root.f.bottomLeftCurve ? root.f.bottomLeftCurve.height : 0
            }
            PathLine { x: root.f.topLeftBefore ? root.f.topLeftBefore.x : 0; y: root.f.topLeftBefore ? root.f.topLeftBefore.y : 0 }
            PathArc {
                x: root.f.topLeftAfter ? root.f.topLeftAfter.x : 0; y: root.f.topLeftAfter ? root.f.topLeftAfter.y : 0
                radiusX: root.f.topLeftCurve ? root.f.topLeftCurve.width : 0; radiusY: root.f.topLeftCurve ? root.f.topLeftCurve.height : 0
            }
        }
    }

    component DropTarget: DropArea {
        id: target
        keys: ["toolbar"]
        enabled: root.dragging
        onEntered: root.host.OnToolbarDropTargetDragEnter(objectName)
        onExited: root.host.OnToolbarDropTargetDragLeave(objectName)
        property bool floating: false
        Rectangle {
            anchors.fill: parent
            visible: root.dragging
            radius: target.floating && root.host ? root.host.floatingDropTargetCornerRadius : 0
            color: target.containsDrag ? "#605AE284" : "#20FFFFFF"
            border.color: "#5AE284"
        }
    }
    DropTarget {
        objectName: "_DockedTopToolbarDropTarget"
        x: 0; y: 0; width: root.width; height: 40
    }
    DropTarget {
        objectName: "_DockedBottomToolbarDropTarget"
        x: 0; y: root.height - 40; width: root.width; height: 40
    }
    DropTarget {
        objectName: "_DockedLeftToolbarDropTarget"
        x: 0; y: 40; width: 40; height: root.height - 80
    }
    DropTarget {
        objectName: "_DockedRightToolbarDropTarget"
        x: root.width - 40; y: 40; width: 40; height: root.height - 80
    }
    DropTarget {
        objectName: "_FloatingTopToolbarDropTarget"
        floating: true
        x: (root.width - width) / 2; y: 56; width: Math.min(320, root.width / 2); height: 56
    }
    DropTarget {
        objectName: "_FloatingLeftToolbarDropTarget"
        floating: true
        x: 56; y: (root.height - height) / 2; width: 56; height: Math.min(320, root.height / 2)
    }
    DropTarget {
        objectName: "_FloatingRightToolbarDropTarget"
        floating: true
        x: root.width - 112; y: (root.height - height) / 2; width: 56; height: Math.min(320, root.height / 2)
    }

    // What the grip drags: it follows the pointer and carries the key
    // "toolbar"; its picture hides over a target, where the bar itself
    // shows the new place.
    Item {
        id: dragProxy
        objectName: "toolbarDragProxy"
        property bool active: false
        z: 1000
        width: 48
        height: 48
        visible: active
        Drag.active: active
        Drag.keys: ["toolbar"]
        Drag.hotSpot: Qt.point(width / 2, height / 2)
        Rectangle {
            anchors.fill: parent
            visible: root.host ? root.host.previewVisible : true
            radius: 8
            color: "#80212730"
            border.color: "#5AE284"
        }
        function finish() {
            const action = Drag.drop()
            active = false
            return action
        }
    }
}
