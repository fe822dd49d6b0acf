import QtQuick
import QtQuick.Controls
import Kestrova.Controls
import Kestrova.Themes

// The addresses and the role to share a local document with once it is
// uploaded; the send button closes the page.
Rectangle {
    id: root
    objectName: "UploadAndShareView"
    Component.onCompleted: KvTheme.registerRoot()
    property QtObject viewModel: null
    implicitWidth: 720
    implicitHeight: 320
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
            font.bold: true
            color: KvTheme.colour("Theme.Colour.Foreground")
            text: qsTr("Upload and share")
        }
        ItemsTextBox {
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
                objectName: "RoleDropDown"
                width: 180
                height: 32
                baseItemDataTemplate: roleTemplates.titleOnly
                flyoutDataTemplate: roleTemplates.titleAndDescription
                selectedItemIndex: root.viewModel ? root.viewModel.SelectedRoleIndex : 1
                onSelectedItemIndexChanged: if (root.viewModel && root.viewModel.SelectedRoleIndex !== selectedItemIndex) root.viewModel.SelectedRoleIndex = selectedItemIndex
            }
            ButtonEx {
                objectName: "SendButton"
                content: qsTr("Upload and send")
                enabled: root.viewModel ? root.viewModel.SendInviteCommand.enabled : false
                onClicked: root.viewModel.SendInviteCommand.execute()
            }
        }
    }
}
