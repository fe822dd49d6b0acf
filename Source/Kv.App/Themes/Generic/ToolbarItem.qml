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
        // Every picked tool shows it, Pan and the other tools without options too.
        visible: root.control && root.control.isSelected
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

    // The picked tool's lock: on, the tool stays picked after each use.
    Button {
        id: lock
        objectName: "PART_ToolLock"
        readonly property bool locked: root.control ? root.control.isToolLocked : false
        Accessible.name: qsTr("Keep %1 picked").arg(root.control ? root.control.toolName : "")
        ToolTip.text: Accessible.name
        ToolTip.visible: hovered
        ToolTip.delay: 500
        anchors.left: parent.left
        anchors.top: parent.top
        width: 16
        height: 16
        padding: 0
        checkable: true
        checked: locked
        focusPolicy: Qt.NoFocus
        visible: root.control && root.control.isSelected
        // The strip's binding from the tool puts the state back.
        onToggled: {
            checked = Qt.binding(() => lock.locked)
            root.control.ToggleToolLock()
        }
        background: Item {}
        contentItem: Item {
            // A padlock: the shackle closed while locked, open while not.
            Rectangle {
                x: 4; y: lock.locked ? 1 : -1
                width: 8; height: 8; radius: 4
                color: "transparent"
                border.color: lock.hovered ? KvTheme.colour("Brush.Toolbar.Focus") : KvTheme.colour("Brush.Toolbar.Foreground")
                border.width: 2
            }
            Rectangle {
                x: 2; y: 6
                width: 12; height: 9; radius: 2
                color: lock.locked ? KvTheme.colour("Brush.Toolbar.Foreground") : KvTheme.colour("Brush.Toolbar.Background")
                border.color: lock.hovered ? KvTheme.colour("Brush.Toolbar.Focus") : KvTheme.colour("Brush.Toolbar.Foreground")
                border.width: 1.5
            }
        }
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
