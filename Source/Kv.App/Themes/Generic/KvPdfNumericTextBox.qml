import QtQuick

// The number box's default look: the text, the steps at the right end.
Item {
    id: root
    property Item control
    implicitWidth: 80
    implicitHeight: 28

    Rectangle {
        anchors.fill: parent
        color: "#ffffff"
        border.color: "#8a8a8a"
    }
    TextInput {
        objectName: "PART_TextBox"
        // Named as the box is named where it is used.
        Accessible.role: Accessible.EditableText
        Accessible.name: root.control ? root.control.Accessible.name : ""
        anchors.left: parent.left
        anchors.right: steps.left
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 4
        selectByMouse: true
        activeFocusOnTab: true
    }
    Column {
        id: steps
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        Item {
            objectName: "PART_UpButton"
            width: 18; height: root.height / 2
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Increase")
            Accessible.onPressAction: root.control.OnUp()
            Text { anchors.centerIn: parent; text: "\u25B4" }
            TapHandler { onTapped: root.control.OnUp() }
        }
        Item {
            objectName: "PART_DownButton"
            width: 18; height: root.height / 2
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Decrease")
            Accessible.onPressAction: root.control.OnDown()
            Text { anchors.centerIn: parent; text: "\u25BE" }
            TapHandler { onTapped: root.control.OnDown() }
        }
    }
}
