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
    // A long description wraps: none of it is cut off.
    implicitHeight: Math.max(32, description.implicitHeight + 8)
    width: parent ? parent.width : implicitWidth
    // In edit mode a button a tap, Enter, Space or a screen reader presses.
    activeFocusOnTab: root.editMode
    Accessible.role: root.editMode ? Accessible.Button : Accessible.StaticText
    Accessible.name: root.editMode ? qsTr("Change the keys of %1").arg(root.row.ActionDescription || "")
                                   : (root.row.ActionDescription || "")
    // The keys are drawn as captions, which a screen reader cannot see.
    Accessible.description: keys.spoken
    Accessible.onPressAction: if (root.editMode) root.editRequested(root.row.Shortcut)
    Keys.onReturnPressed: if (root.editMode) root.editRequested(root.row.Shortcut)
    Keys.onEnterPressed: if (root.editMode) root.editRequested(root.row.Shortcut)
    Keys.onSpacePressed: if (root.editMode) root.editRequested(root.row.Shortcut)

    Rectangle {
        anchors.fill: parent
        radius: 4
        visible: root.editMode
        color: area.containsMouse ? KvTheme.colour("Theme.Colour.Hover") : "transparent"
        border.color: root.activeFocus ? KvTheme.colour("Theme.Colour.Accent") : KvTheme.colour("Theme.Colour.Border")
        border.width: root.activeFocus ? 2 : 1
    }
    Text {
        id: description
        anchors.left: parent.left
        anchors.leftMargin: 6
        anchors.right: keys.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: root.row.ActionDescription || ""
        wrapMode: Text.WordWrap
        color: KvTheme.colour("Theme.Colour.Foreground")
        font.pixelSize: 13
    }
    KeyCaptions {
        id: keys
        objectName: "RowKeys"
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
