import QtQuick

// The text box's default look: the text on a background element, the
// delete buttons and the action button at the right end, the suffix state.
Item {
    id: root
    property Item control
    implicitWidth: 200
    implicitHeight: 32

    Rectangle {
        objectName: "BackgroundElement"
        anchors.fill: parent
        color: root.control ? root.control.background : "#ffffff"
        border.color: "#8a8a8a"
    }
    TextInput {
        objectName: "PART_TextBox"
        // Named as the box is named where it is used.
        Accessible.role: Accessible.EditableText
        Accessible.name: root.control ? root.control.Accessible.name : ""
        anchors.left: parent.left
        anchors.right: buttons.left
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 4
        selectByMouse: true
        activeFocusOnTab: true
    }
    Text {
        id: suffix
        objectName: "SuffixText"
        anchors.right: buttons.left
        anchors.verticalCenter: parent.verticalCenter
        visible: false
        text: root.control && root.control.suffix ? root.control.suffix : ""
    }
    Row {
        id: buttons
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        Item {
            objectName: "DeleteButton"
            width: 24; height: root.height
            Text { anchors.centerIn: parent; text: "\u00D7" }
        }
        Item {
            objectName: "DeleteButton2"
            width: 24; height: root.height
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Clear")
            Accessible.onPressAction: if (root.control) root.control.OnDeleteButton2Click()
            Text { anchors.centerIn: parent; text: "\u232B" }
        }
        Item {
            objectName: "ActionButton"
            width: 28; height: root.height
            Accessible.role: Accessible.Button
            Accessible.name: root.control && root.control.actionButtonIconToolTip ? root.control.actionButtonIconToolTip : qsTr("Done")
            Accessible.onPressAction: if (root.control && root.control.isActionButtonEnabled) root.control.OnActionButtonClick()
            Text { anchors.centerIn: parent; text: "\u2713" }
            StateGroup {
                objectName: "CommonStates"
                state: "Normal"
                states: [ State { name: "Normal" }, State { name: "Pressed" } ]
            }
        }
    }
    StateGroup {
        objectName: "SuffixStates"
        states: [
            State { name: "NoSuffix" },
            State { name: "HasSuffix"; PropertyChanges { target: suffix; visible: true } }
        ]
    }
}
