import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// The Account page: the user's profile, read-only until edited, and whether
// they want product updates.
Rectangle {
    id: root
    objectName: "Account"
    property QtObject viewModel
    readonly property bool editable: root.viewModel ? root.viewModel.IsAuthorFormEditable : false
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

        Text {
            Accessible.role: Accessible.Heading
            Accessible.name: text
            text: qsTr("Account")
            font.pixelSize: 22
            font.bold: true
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        UserDetails {
            objectName: "AccountUserDetails"
            width: parent.width
            viewModel: root.viewModel
            canEdit: root.editable
            title: qsTr("Your details")
        }
        Switch {
            objectName: "RequestUpdatesSwitch"
            enabled: root.editable
            text: qsTr("Send me product updates")
            checked: root.viewModel ? root.viewModel.RequestUpdates : false
            onToggled: root.viewModel.RequestUpdates = checked
        }
        Row {
            spacing: 10
            ButtonEx {
                objectName: "EditButton"
                visible: !root.editable
                content: qsTr("Edit")
                onClicked: root.viewModel.CommandEditAuthorDetails.execute()
            }
            ButtonEx {
                objectName: "SubmitButton"
                visible: root.editable
                enabled: root.viewModel ? root.viewModel.CommandSubmitAuthorUpdate.enabled : false
                content: qsTr("Save")
                onClicked: root.viewModel.CommandSubmitAuthorUpdate.execute()
            }
            ButtonEx {
                objectName: "CancelButton"
                visible: root.editable
                content: qsTr("Cancel")
                onClicked: root.viewModel.CommandCancelAuthorUpdate.execute()
            }
        }
    }
}
