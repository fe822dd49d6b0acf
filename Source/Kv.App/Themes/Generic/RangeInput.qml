import QtQuick

// The range input's default look: "value / max" as text, an edit box in
// its place while editing.
Item {
    id: root
    property Item control
    implicitWidth: 96
    implicitHeight: 28

    Rectangle {
        id: background
        anchors.fill: parent
        color: "#ffffff"
        border.color: root.control && root.control.visualFocus ? "#3a7bd5" : "#8a8a8a"
        border.width: root.control && root.control.visualFocus ? 2 : 1
    }

    Text {
        objectName: "PART_CurrentValue"
        anchors.centerIn: parent
        text: root.control ? root.control.valueText + (root.control.isMaxDisplayed ? " / " + root.control.maxText : "") : ""
    }

    TextInput {
        objectName: "PART_InputBox"
        anchors.fill: parent
        anchors.leftMargin: 4
        verticalAlignment: TextInput.AlignVCenter
        visible: false
        selectByMouse: true
    }

    Item {
        objectName: "PART_Overlay"
        anchors.left: parent.left
        anchors.right: percent.visible ? percent.left : parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        visible: root.control ? !root.control.isEditMode : true
    }

    // A press on the percent sign opens the field's choices (the zoom's fits).
    Text {
        id: percent
        objectName: "PART_Percent"
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        visible: root.control ? root.control.isPercent : false
        text: "%"
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Zoom levels")
        Accessible.onPressAction: if (root.control) root.control.PercentageTapped()
    }

    StateGroup {
        objectName: "CommonStates"
        states: [
            State { name: "Normal" },
            State { name: "Edit"; PropertyChanges { target: background; color: "#e8f0fe"; border.color: "#3a7bd5" } }
        ]
    }
}
