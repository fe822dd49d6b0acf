import QtQuick
import QtQuick.Controls
import Kestrova.Themes
import "../../Dashboard/v2/KeyboardShortcuts"

// The Help page: the support site, the keyboard shortcuts and the log files.
Rectangle {
    id: root
    objectName: "Help"
    property QtObject viewModel
    implicitWidth: 640
    implicitHeight: column.implicitHeight + 48
    color: KvTheme.colour("Theme.Colour.Surface")

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 24
        spacing: 14

        Heading { text: qsTr("Help") }
        Heading { level: 2; text: qsTr("Request help") }
        Text {
            objectName: "NeedHelpContent"
            width: parent.width
            wrapMode: Text.Wrap
            text: qsTr("Need help? Our support team answers every request.")
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        ButtonEx {
            objectName: "HelpButton"
            content: qsTr("Contact support")
            onClicked: root.viewModel.CommandHelp.execute()
        }
        Row {
            spacing: 10
            Heading {
                anchors.verticalCenter: parent.verticalCenter
                level: 2
                text: qsTr("Keyboard shortcuts")
            }
            KeyCaptions {
                objectName: "ShortcutToShortcuts"
                anchors.verticalCenter: parent.verticalCenter
                keys: root.viewModel ? root.viewModel.ShortcutToShortcuts : []
            }
            ButtonEx {
                objectName: "ShowShortcutsButton"
                Accessible.name: qsTr("Show the keyboard shortcuts")
                content: qsTr("Show")
                onClicked: root.viewModel.CommandShowShortcuts.execute()
            }
        }
        Text {
            objectName: "KeyboardShortcutsDescription"
            width: parent.width
            wrapMode: Text.Wrap
            text: qsTr("See and change the keys of every command")
            color: KvTheme.colour("Theme.Colour.SecondaryForeground")
        }
        Heading { level: 2; text: qsTr("Privacy") }
        Text {
            objectName: "PrivacyContent"
            width: parent.width
            wrapMode: Text.Wrap
            text: qsTr("Your documents stay on this computer unless you sign in. Usage and error reports are sent only when you turn them on in Miscellaneous.")
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        Heading { level: 2; text: qsTr("Log files") }
        ButtonEx {
            objectName: "LogsButton"
            content: qsTr("Open the log folder")
            onClicked: root.viewModel.CommandNavigateToLogs.execute()
        }
    }
}
