import QtQuick
import QtQuick.Controls
import Kestrova.Sharing
import Kestrova.Themes

// The reader and collaborator links, each copied and revoked on its own
// row, and the signed-in user. Links, names and addresses are plain text.
Rectangle {
    id: root
    objectName: "ShareLinkSettingsView"
    Component.onCompleted: KvTheme.registerRoot()
    property QtObject viewModel: null
    implicitWidth: 720
    implicitHeight: 420
    color: KvTheme.colour("Theme.Colour.Surface")

    component LinkRow: Column {
        id: row
        property string heading
        property string link
        property bool copied
        property QtObject copyCommand
        property QtObject revokeCommand
        property string prefix
        width: parent ? parent.width : 0
        spacing: 6
        visible: link.length > 0
        Text { font.bold: true; color: KvTheme.colour("Theme.Colour.Foreground"); text: row.heading }
        Text {
            objectName: row.prefix + "LinkText"
            width: row.width
            elide: Text.ElideMiddle
            textFormat: Text.PlainText
            color: KvTheme.colour("Theme.Colour.SecondaryForeground")
            text: row.link
        }
        Row {
            spacing: 8
            ButtonEx {
                objectName: row.prefix + "CopyButton"
                content: qsTr("Copy")
                enabled: row.copyCommand ? row.copyCommand.enabled : false
                onClicked: row.copyCommand.execute()
            }
            ButtonEx {
                objectName: row.prefix + "RevokeButton"
                content: qsTr("Revoke")
                enabled: row.revokeCommand ? row.revokeCommand.enabled : false
                onClicked: row.revokeCommand.execute()
            }
            LinkCopiedPopup { objectName: row.prefix + "CopiedNotice"; visible: row.copied }
        }
    }

    Item {
        id: sidebarHost
        objectName: "SidebarHost"
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: implicitWidth > 0 ? implicitWidth : 192
    }

    Column {
        id: content
        anchors { left: sidebarHost.right; right: parent.right; top: parent.top; margins: 24 }
        spacing: 16

        LinkRow {
            objectName: "ReaderLinkRow"
            prefix: "Reader"
            heading: qsTr("Reader link")
            link: root.viewModel ? root.viewModel.ReaderLink : ""
            copied: root.viewModel ? root.viewModel.ReaderLinkCopied : false
            copyCommand: root.viewModel ? root.viewModel.CopyReaderLink : null
            revokeCommand: root.viewModel ? root.viewModel.RevokeReaderLinkCommand : null
        }
        LinkRow {
            objectName: "CollaboratorLinkRow"
            prefix: "Collaborator"
            heading: qsTr("Collaborator link")
            link: root.viewModel ? root.viewModel.CollaboratorLink : ""
            copied: root.viewModel ? root.viewModel.CollaboratorLinkCopied : false
            copyCommand: root.viewModel ? root.viewModel.CopyCollaboratorLink : null
            revokeCommand: root.viewModel ? root.viewModel.RevokeCollaboratorLinkCommand : null
        }

        Rectangle { width: content.width; height: 1; color: KvTheme.colour("Theme.Colour.Border") }

        Row {
            spacing: 12
            ProfilePicture {
                objectName: "UserPicture"
                width: 40; height: 40
                picture: root.viewModel ? root.viewModel.UserProfile : undefined
            }
            Column {
                objectName: "UserPanel"
                spacing: 2
                Text {
                    objectName: "UserName"
                    textFormat: Text.PlainText
                    font.bold: true
                    color: KvTheme.colour("Theme.Colour.Foreground")
                    Component.onCompleted: text = root.viewModel ? root.viewModel.UserName : ""
                }
                Text {
                    objectName: "UserEmail"
                    textFormat: Text.PlainText
                    color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                    Component.onCompleted: text = root.viewModel ? root.viewModel.UserEmail : ""
                }
                Text {
                    objectName: "UserRoleText"
                    color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                    Component.onCompleted: text = root.viewModel ? root.viewModel.UserRoleText : ""
                }
            }
        }
        Text {
            objectName: "ErrorText"
            width: content.width
            visible: text.length > 0
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            color: KvTheme.colour("Theme.Colour.Error")
            text: root.viewModel ? root.viewModel.ErrorText : ""
        }
    }
}
