import QtQuick
import Kestrova.Themes

// One row of the list: the command's description and its keys; in edit
// mode the row is a button that opens the editor for it.
Item {
    id: root
    property var row: ({})
    property bool editMode: false
    signal editRequested(var shortcut)
    objectName: "ShortcutRow"
    implicitWidth: 300
    implicitHeight: 32
    width: parent ? parent.width : implicitWidth

    Rectangle {
        anchors.fill: parent
        radius: 4
        visible: root.editMode
        color: area.containsMouse ? KvTheme.colour("Theme.Colour.Hover") : "transparent"
        border.color: KvTheme.colour("Theme.Colour.Border")
    }
    Text {
        anchors.left: parent.left
        anchors.leftMargin: 6
        anchors.right: keys.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: root.row.ActionDescription || ""
        elide: Text.ElideRight
        color: KvTheme.colour("Theme.Colour.Foreground")
        font.pixelSize: 13
    }
    KeyCaptions {
        id: keys
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        keys: root.row.Keys || []
    }
    MouseArea {
        id: area
        objectName: "EditShortcutButton"
        anchors.fill: parent
        enabled: root.editMode
        visible: root.editMode
        hoverEnabled: true
        onClicked: root.editRequested(root.row.Shortcut)
    }
}
