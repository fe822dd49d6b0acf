import QtQuick

// The number box's default look: the text on a white field.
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
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        verticalAlignment: TextInput.AlignVCenter
        selectByMouse: true
        activeFocusOnTab: true
        inputMethodHints: Qt.ImhFormattedNumbersOnly
    }
}
