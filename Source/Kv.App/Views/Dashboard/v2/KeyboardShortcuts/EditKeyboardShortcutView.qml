import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// The editor of one shortcut: the command, the keys pressed so far, a hint
// for a combination without a main key, a warning naming the command that
// already uses it, and close, reset and update.
Rectangle {
    id: root
    objectName: "EditKeyboardShortcutView"
    property QtObject viewModel
    readonly property var selected: viewModel && viewModel.SelectedShortcut ? viewModel.SelectedShortcut : ({})
    implicitWidth: 460
    implicitHeight: column.implicitHeight + 40
    radius: 8
    color: KvTheme.colour("Theme.Colour.Surface")
    border.color: KvTheme.colour("Theme.Colour.Border")

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 20
        spacing: 14

        Item {
            width: parent.width
            height: 32
            Text {
                Accessible.role: Accessible.Heading
                Accessible.name: text
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Change shortcut")
                font.pixelSize: 18
                font.bold: true
                color: KvTheme.colour("Theme.Colour.Foreground")
            }
            ButtonEx {
                objectName: "CloseButton"
                toolTip: qsTr("Close")
                anchors.right: parent.right
                content: "\u2715"
                onClicked: root.viewModel.CloseCommand.execute()
            }
        }
        Text {
            objectName: "ActionDescription"
            text: root.selected.ActionDescription || ""
            font.pixelSize: 15
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        Text {
            text: qsTr("Press the keys of the new shortcut.")
            color: KvTheme.colour("Theme.Colour.SecondaryForeground")
        }
        Rectangle {
            width: parent.width
            height: 48
            radius: 6
            color: "#2b313a"
            KeyCaptions {
                objectName: "KeyRepeater"
                anchors.centerIn: parent
                keys: root.selected.Keys || []
            }
        }
        Rectangle {
            objectName: "HintPanel"
            width: parent.width
            height: hint.implicitHeight + 16
            radius: 4
            visible: root.viewModel ? !root.viewModel.IsShortcutKeyValid : false
            color: "#33ffffff"
            Text {
                id: hint
                anchors.fill: parent
                anchors.margins: 8
                wrapMode: Text.Wrap
                text: qsTr("Add a key to the modifiers: a shortcut needs a key besides Ctrl, Shift and Alt.")
                color: KvTheme.colour("Theme.Colour.Foreground")
            }
        }
        Rectangle {
            objectName: "WarningPanel"
            width: parent.width
            height: warning.implicitHeight + 16
            radius: 4
            visible: root.viewModel ? root.viewModel.IsShortcutKeyInUse : false
            color: "#55d9534f"
            Text {
                id: warning
                objectName: "InUseDescription"
                anchors.fill: parent
                anchors.margins: 8
                wrapMode: Text.Wrap
                text: root.viewModel ? root.viewModel.ShortcutKeyInUseDescription : ""
                color: KvTheme.colour("Theme.Colour.Foreground")
            }
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            ButtonEx {
                objectName: "ResetButton"
                content: qsTr("Reset")
                onClicked: root.viewModel.ResetCommand.execute()
            }
            ButtonEx {
                objectName: "UpdateButton"
                content: qsTr("Update")
                enabled: root.viewModel ? root.viewModel.UpdateCommand.enabled : false
                onClicked: root.viewModel.UpdateCommand.execute()
            }
        }
    }
}
