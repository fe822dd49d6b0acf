import QtQuick
import QtQuick.Controls
import Kestrova.Themes
import "qrc:/Kestrova/App/Views/Screens/Explorer/PinnedFolders"

// The file explorer: the pinned folders on the left, the selected folder's
// browser on the right.
Rectangle {
    id: root
    objectName: "ExplorerView"
    property QtObject viewModel
    readonly property QtObject folders: viewModel ? viewModel.PinnedFolders : null
    readonly property QtObject selectedFolder: folders ? folders.SelectedFolder : null
    implicitWidth: 960
    implicitHeight: 640
    color: KvTheme.colour("Theme.Colour.Background")
    // The screen by its title: its Close is told apart from the window's.
    Accessible.role: Accessible.Grouping
    Accessible.name: folders ? folders.Name : ""

    Rectangle {
        id: header
        objectName: "ExplorerHeader"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56
        color: KvTheme.colour("Theme.Colour.Surface")
        border.color: KvTheme.colour("Theme.Colour.Border")
        Text {
            Accessible.role: Accessible.Heading
            Accessible.name: text
            anchors { left: parent.left; leftMargin: 20; verticalCenter: parent.verticalCenter }
            text: root.folders ? root.folders.Name : ""
            font.pixelSize: 20
            font.bold: true
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        Row {
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            spacing: 8
            ButtonEx {
                objectName: "ExplorerAddFolderButton"
                content: qsTr("Pin a folder")
                onClicked: root.folders.CommandAddDirectory.execute()
            }
            ButtonEx {
                objectName: "ExplorerOpenFileButton"
                content: qsTr("Open file")
                enabled: root.viewModel ? root.viewModel.CommandOpenFile.enabled : true
                onClicked: root.viewModel.CommandOpenFile.execute()
            }
            ButtonEx {
                objectName: "ExplorerHelpButton"
                content: qsTr("Help")
                onClicked: root.viewModel.CommandShowHelp.execute()
            }
            ButtonEx {
                objectName: "ExplorerSettingsButton"
                content: qsTr("Settings")
                onClicked: root.viewModel.CommandShowSettings.execute()
            }
            ButtonEx {
                objectName: "ExplorerCloseButton"
                content: qsTr("Close")
                onClicked: root.viewModel.CommandExit.execute()
            }
        }
    }

    ListView {
        id: folderList
        objectName: "PinnedFolderList"
        anchors { left: parent.left; top: header.bottom; bottom: parent.bottom }
        width: 260
        clip: true
        model: root.folders ? root.folders.Folders : null
        currentIndex: root.folders ? root.folders.SelectedIndex : -1
        delegate: Rectangle {
            objectName: "PinnedFolderEntry_" + index
            width: folderList.width
            height: 52
            readonly property bool selected: index === folderList.currentIndex
            Accessible.role: Accessible.ListItem
            Accessible.name: model.name
            Accessible.description: model.path
            Accessible.selected: selected
            Accessible.onPressAction: root.folders.SelectedIndex = index
            color: selected ? KvTheme.colour("Theme.Colour.Hover") : "transparent"
            Column {
                anchors { left: parent.left; leftMargin: 16; right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                Text {
                    width: parent.width
                    elide: Text.ElideRight
                    text: model.name
                    font.bold: parent.parent.selected
                    color: KvTheme.colour("Theme.Colour.Foreground")
                }
                Text {
                    width: parent.width
                    elide: Text.ElideMiddle
                    text: model.path
                    font.pixelSize: 11
                    color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.folders.SelectedIndex = index
            }
        }
    }

    Rectangle {
        anchors { left: folderList.right; top: header.bottom; bottom: parent.bottom }
        width: 1
        color: KvTheme.colour("Theme.Colour.Border")
    }

    DirectoryBrowserView {
        anchors { left: folderList.right; leftMargin: 1; right: parent.right; top: header.bottom; bottom: parent.bottom }
        viewModel: root.selectedFolder
    }
}
