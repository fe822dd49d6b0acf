import QtQuick
import QtQuick.Controls
import Kestrova.Controls
import Kestrova.Themes

// A strip tool: the icon in a highlight ring, the more button beside it,
// the lock mark and the number under the icon.
Item {
    id: root
    property Item control
    implicitWidth: 48
    implicitHeight: 48
    opacity: root.control && root.control.isDragging ? 0.4 : 1

    Rectangle {
        objectName: "PART_Highlight"
        anchors.centerIn: icon
        width: 42
        height: 42
        radius: 21
        color: "#302A7FFF"
        border.color: "#2A7FFF"
        border.width: 2
        visible: root.control && root.control.isSelected && root.control.toolPropertiesVisible
    }

    ToolIcon {
        id: icon
        anchors.centerIn: parent
        width: 32
        height: 32
        tool: root.control ? root.control.tool : 4
        stroke: root.control ? root.control.strokeBrush : "white"
        fill: root.control ? root.control.fill : "transparent"
        fillOpacity: root.control ? root.control.fillOpacity : 1
    }

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        font.pixelSize: 9
        color: KvTheme.colour("Brush.Toolbar.Foreground")
        text: root.control ? root.control.displayNumber : ""
        visible: root.control && root.control.toolDataVisible
    }

    Rectangle {
        objectName: "PART_ToolLock"
        anchors.left: parent.left
        anchors.top: parent.top
        width: 10
        height: 10
        radius: 2
        color: KvTheme.colour("Brush.Toolbar.Foreground")
        visible: root.control && root.control.isSelected && root.control.isToolLocked
    }

    Button {
        objectName: "PART_MoreButton"
        Accessible.name: qsTr("Tool options")
        ToolTip.text: Accessible.name
        ToolTip.visible: hovered
        ToolTip.delay: 500
        width: 16
        height: 16
        padding: 0
        x: root.control && root.control.isHorizontal ? (parent.width - width) / 2 : parent.width - width
        y: root.control && root.control.isHorizontal ? parent.height - height : (parent.height - height) / 2
        text: "\u2026"
        font.pixelSize: 10
        focusPolicy: Qt.NoFocus
        highlighted: root.control && root.control.isMoreSelected
        visible: root.control && root.control.isSelected && root.control.toolPropertiesVisible
        onClicked: root.control.ExecuteMore()
    }

    StateGroup {
        objectName: "Selection"
        states: [State { name: "Normal" }, State { name: "Selected" }]
    }
    StateGroup {
        objectName: "Orientation"
        states: [State { name: "Horizontal" }, State { name: "Vertical" }]
    }
    StateGroup {
        objectName: "More"
        states: [State { name: "PenSelected" }, State { name: "MoreSelectedHorizontal" },
                 State { name: "MoreSelectedVertical" }]
    }
    StateGroup {
        objectName: "Dragging"
        states: [State { name: "NotDragging" }, State { name: "Dragging" }]
    }
    StateGroup {
        objectName: "Lock"
        states: [State { name: "ToolUnlocked" }, State { name: "ToolLocked" }]
    }
}
