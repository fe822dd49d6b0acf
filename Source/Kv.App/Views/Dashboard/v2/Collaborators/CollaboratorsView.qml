import QtQuick
import QtQuick.Controls
import Kestrova.Controls
import Kestrova.Sharing
import Kestrova.Themes

// Everyone with access to the document. The owner sees a role drop-down on
// every other person's row while online; everybody else sees role texts.
// Names and addresses are plain text.
Rectangle {
    id: root
    objectName: "CollaboratorsView"
    Component.onCompleted: KvTheme.registerRoot()
    property QtObject viewModel: null
    property QtObject rows: null
    readonly property bool loading: viewModel ? viewModel.IsLoadingUsers : true
    implicitWidth: 720
    implicitHeight: 440
    color: KvTheme.colour("Theme.Colour.Surface")

    SimpleDropDownUserRoleDictionary { id: roleTemplates }

    // The removal is an action; the roles show their description.
    Component {
        id: optionTemplate
        Loader {
            id: option
            property var dataContext
            sourceComponent: dataContext && dataContext.Template === "UserRoleAction" ? actionFace : roleFace
            onLoaded: item.dataContext = option.dataContext
            onDataContextChanged: if (item) item.dataContext = option.dataContext
            Component { id: roleFace; Loader { property var dataContext; sourceComponent: roleTemplates.titleAndDescription; onLoaded: item.dataContext = dataContext; onDataContextChanged: if (item) item.dataContext = dataContext } }
            Component {
                id: actionFace
                Text {
                    objectName: "RemoveAction"
                    property var dataContext
                    color: KvTheme.colour("Theme.Colour.Error")
                    text: dataContext && dataContext.Title ? String(dataContext.Title) : ""
                }
            }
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
        anchors { left: sidebarHost.right; right: parent.right; top: parent.top; bottom: parent.bottom; margins: 24 }
        spacing: 12

        Row {
            width: content.width
            Text {
                width: content.width - inviteButton.width
                font.bold: true
                color: KvTheme.colour("Theme.Colour.Foreground")
                text: qsTr("People with access")
            }
            ButtonEx {
                id: inviteButton
                objectName: "InviteButton"
                visible: root.viewModel ? root.viewModel.IsOwner : false
                content: qsTr("Invite")
                onClicked: root.viewModel.InviteCommand.execute()
            }
        }
        BusyIndicator {
            objectName: "LoadingRing"
            visible: root.loading
            running: root.loading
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
        Flickable {
            id: people
            objectName: "PeopleList"
            width: content.width
            height: Math.max(0, content.height - y)
            visible: !root.loading
            clip: true
            contentHeight: peopleColumn.implicitHeight
            Column {
                id: peopleColumn
                width: people.width
                spacing: 8
                Repeater {
                    model: root.rows
                    delegate: Item {
                        id: rowItem
                        required property QtObject item
                        required property var roleItems
                        required property int index
                        objectName: "UserRow" + index
                        width: peopleColumn.width
                        height: 52
                        ProfilePicture {
                            id: picture
                            objectName: "ProfilePicture"
                            width: 36; height: 36
                            anchors.verticalCenter: parent.verticalCenter
                            picture: rowItem.item ? rowItem.item.ProfilePic : undefined
                        }
                        Column {
                            anchors { left: picture.right; leftMargin: 12; right: roleArea.left; verticalCenter: parent.verticalCenter }
                            Text {
                                objectName: "NameText"
                                width: parent.width
                                elide: Text.ElideRight
                                textFormat: Text.PlainText
                                color: KvTheme.colour("Theme.Colour.Foreground")
                                Component.onCompleted: text = rowItem.item ? rowItem.item.Name : ""
                            }
                            Text {
                                objectName: "EmailText"
                                width: parent.width
                                elide: Text.ElideRight
                                textFormat: Text.PlainText
                                color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                                Component.onCompleted: text = rowItem.item ? rowItem.item.Email : ""
                            }
                            Text {
                                objectName: "RowErrorText"
                                visible: text.length > 0
                                textFormat: Text.PlainText
                                color: KvTheme.colour("Theme.Colour.Error")
                                text: rowItem.item ? rowItem.item.ErrorText : ""
                            }
                        }
                        Item {
                            id: roleArea
                            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                            width: 180
                            height: 32
                            SimpleDropDown {
                                objectName: "RoleDropDown"
                                anchors.fill: parent
                                visible: rowItem.item ? rowItem.item.CanChangeUserRole : false
                                baseItemDataTemplate: roleTemplates.titleOnly
                                flyoutDataTemplate: optionTemplate
                                // After the templates, which each entry keeps when it is made.
                                Component.onCompleted: itemsSource = rowItem.roleItems
                                selectedItemIndex: rowItem.item ? rowItem.item.SelectedUserRoleIndex : 0
                                onSelectedItemIndexChanged: if (rowItem.item && rowItem.item.SelectedUserRoleIndex !== selectedItemIndex) rowItem.item.SelectedUserRoleIndex = selectedItemIndex
                            }
                            BusyIndicator {
                                objectName: "BusyRing"
                                anchors.centerIn: parent
                                height: parent.height
                                visible: rowItem.item ? rowItem.item.IsLoading : false
                                running: visible
                            }
                            Text {
                                objectName: "RoleText"
                                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                                visible: rowItem.item ? !rowItem.item.IsUserRoleEditable : true
                                color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                                text: rowItem.item ? rowItem.item.UserRoleText : ""
                            }
                        }
                    }
                }
            }
        }
    }
}
