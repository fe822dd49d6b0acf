import QtQuick
import QtQuick.Templates as T

// The closed box with its glyph; the flyout lists the rows under it.
Item {
    id: root
    property Item control
    implicitWidth: 160
    implicitHeight: 32

    StateGroup {
        objectName: "FlyoutStates"
        states: [
            State { name: "FlyoutClosed" },
            State { name: "FlyoutOpen" }
        ]
    }

    Rectangle {
        objectName: "PART_Root"
        anchors.fill: parent
        color: "#ffffff"
        border.color: "#8a8a8a"
        Text {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: "\u25be"
            color: root.control && root.control.glyphForeground.a > 0 ? root.control.glyphForeground : "#333333"
        }
        MouseArea {
            anchors.fill: parent
            onClicked: root.control.ShowFlyout()
        }
    }

    T.Popup {
        objectName: "PART_Flyout"
        y: root.height
        width: root.width
        height: Math.min(list.contentHeight, 320)
        background: Rectangle { color: "#ffffff"; border.color: "#8a8a8a" }
        contentItem: ListView {
            id: list
            objectName: "PART_FlyoutList"
            clip: true
            model: root.control ? root.control.items : []
            currentIndex: -1
            delegate: Item {
                required property var modelData
                required property int index
                readonly property var row: modelData
                width: ListView.view ? ListView.view.width : 0
                height: modelData.isSeparator ? 1 : 32
                enabled: !modelData.isSeparator
                Rectangle {
                    anchors.fill: parent
                    color: parent.modelData.isSeparator ? "#c8c8c8" : (parent.modelData.isSelected ? "#dde8f8" : "transparent")
                }
                Text {
                    visible: !parent.modelData.isSeparator
                    anchors.verticalCenter: parent.verticalCenter
                    x: 8
                    text: parent.modelData.isSeparator ? "" : String(parent.modelData.flyoutItem)
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: list.currentIndex = parent.index
                }
            }
        }
    }
}
