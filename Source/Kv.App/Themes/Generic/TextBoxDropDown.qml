import QtQuick
import QtQuick.Templates as T

// The drop-down text box's default look: the text with its placeholder,
// the search, clear and drop-down buttons at the right end of the border,
// and the flyout the control opens under the border.
Item {
    id: root
    property Item control
    implicitWidth: 320
    implicitHeight: 36

    component Glyph: Item {
        id: button
        property string glyph
        property string label
        signal clicked()
        width: 28
        height: root.height
        Accessible.role: Accessible.Button
        Accessible.name: label
        Accessible.onPressAction: button.clicked()
        Text { anchors.centerIn: parent; text: button.glyph; color: "#3e4554" }
        TapHandler { onTapped: button.clicked() }
    }

    Rectangle {
        objectName: "PART_Border"
        anchors.fill: parent
        color: "#ffffff"
        border.color: "#8a8a8a"
        radius: 4

        TextInput {
            id: input
            objectName: "PART_TextBox"
            // Named as the box is named where it is used, else by its placeholder.
            Accessible.role: Accessible.EditableText
            Accessible.name: !root.control ? "" : root.control.Accessible.name !== "" ? root.control.Accessible.name
                                                 : root.control.placeholderText
            anchors.left: parent.left
            anchors.right: buttons.left
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 8
            selectByMouse: true
            activeFocusOnTab: true
            clip: true
        }
        Text {
            anchors.fill: input
            verticalAlignment: Text.AlignVCenter
            visible: input.text.length === 0
            color: "#8a8a8a"
            text: root.control && root.control.placeholderText ? root.control.placeholderText : ""
        }
        Row {
            id: buttons
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            Glyph { objectName: "PART_SearchButton"; glyph: "\u2315"; label: qsTr("Search") }
            Glyph { objectName: "PART_ClearButton"; glyph: "\u2715"; label: qsTr("Clear") }
            Glyph { objectName: "PART_DropDownButton"; glyph: "\u25be"; label: qsTr("Show the list") }
        }
    }

    T.Popup {
        id: flyout
        objectName: "PART_Flyout"
        property real minimumWidth: 0
        property color backgroundColor: "white"
        property real cornerRadius: 0
        width: Math.max(minimumWidth, root.width)
        padding: 12
        background: Rectangle { color: flyout.backgroundColor; radius: flyout.cornerRadius; border.color: "#d0d0d0" }
        contentItem: Loader {
            sourceComponent: root.control ? root.control.flyoutTemplate : null
        }
    }
}
