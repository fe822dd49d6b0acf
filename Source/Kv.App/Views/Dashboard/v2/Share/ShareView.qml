import QtQuick
import QtQuick.Controls
import Kestrova.Controls
import Kestrova.Themes

// Invites by address with a role, a share link for a role, and the way to
// the link settings once the document has a link. Addresses and errors are
// shown as plain text.
Rectangle {
    id: root
    objectName: "ShareView"
    Component.onCompleted: KvTheme.registerRoot()
    property QtObject viewModel: null
    implicitWidth: 720
    implicitHeight: 420
    color: KvTheme.colour("Theme.Colour.Surface")

    SimpleDropDownUserRoleDictionary { id: roleTemplates }

    Item {
        id: sidebarHost
        objectName: "SidebarHost"
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: implicitWidth > 0 ? implicitWidth : 192
    }

    Column {
        id: content
        anchors { left: sidebarHost.right; right: parent.right; top: parent.top; margins: 24 }
        spacing: 12

        Text {
            objectName: "InviteHeading"
            font.bold: true
            color: KvTheme.colour("Theme.Colour.Foreground")
            text: qsTr("Invite people")
        }
        ItemsTextBox {
            id: addressBox
            objectName: "AddressBox"
            width: content.width
            height: 40
            placeholderText: qsTr("Add e-mail addresses")
            text: root.viewModel ? root.viewModel.CurrentEmail : ""
            onTextChanged: if (root.viewModel && root.viewModel.CurrentEmail !== text) root.viewModel.CurrentEmail = text
        }
        Row {
            spacing: 8
            SimpleDropDown {
                objectName: "InviteRoleDropDown"
                Accessible.name: qsTr("Role of the invited")
                width: 180
                height: 32
                baseItemDataTemplate: roleTemplates.titleOnly
                flyoutDataTemplate: roleTemplates.titleAndDescription
                selectedItemIndex: root.viewModel ? root.viewModel.SelectedRoleIndex : 1
                onSelectedItemIndexChanged: if (root.viewModel && root.viewModel.SelectedRoleIndex !== selectedItemIndex) root.viewModel.SelectedRoleIndex = selectedItemIndex
            }
            ButtonEx {
                objectName: "SendButton"
                content: qsTr("Send")
                enabled: root.viewModel ? root.viewModel.SendInviteCommand.enabled : false
                isBusy: root.viewModel ? root.viewModel.Sending : false
                onClicked: root.viewModel.SendInviteCommand.execute()
            }
        }

        Rectangle { width: content.width; height: 1; color: KvTheme.colour("Theme.Colour.Border") }

        Text {
            objectName: "LinkHeading"
            font.bold: true
            color: KvTheme.colour("Theme.Colour.Foreground")
            text: qsTr("Share a link")
        }
        Row {
            spacing: 8
            SimpleDropDown {
                objectName: "LinkRoleDropDown"
                Accessible.name: qsTr("Role of those with the link")
                width: 180
                height: 32
                baseItemDataTemplate: roleTemplates.titleOnly
                flyoutDataTemplate: roleTemplates.titleAndDescription
                selectedItemIndex: root.viewModel ? root.viewModel.SelectedLinkRoleIndex : 0
                onSelectedItemIndexChanged: if (root.viewModel && root.viewModel.SelectedLinkRoleIndex !== selectedItemIndex) root.viewModel.SelectedLinkRoleIndex = selectedItemIndex
            }
            ButtonEx {
                id: copyButton
                objectName: "CopyLinkButton"
                content: qsTr("Copy link")
                enabled: root.viewModel ? root.viewModel.GenerateLinkCommand.enabled : false
                isBusy: root.viewModel ? root.viewModel.GeneratingLink : false
                onClicked: root.viewModel.GenerateLinkCommand.execute()
            }
            LinkCopiedPopup {
                objectName: "LinkCopiedNotice"
                anchors.verticalCenter: copyButton.verticalCenter
                visible: root.viewModel ? root.viewModel.LinkCopied : false
            }
        }
        ButtonEx {
            objectName: "LinkSettingsButton"
            visible: root.viewModel ? root.viewModel.ShowLinkSettings : false
            content: qsTr("Link settings")
            onClicked: root.viewModel.LinkSettingsCommand.execute()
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
