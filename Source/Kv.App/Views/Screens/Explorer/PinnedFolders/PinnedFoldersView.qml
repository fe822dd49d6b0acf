import QtQuick
import Kestrova.Themes

// The pinned-folders screen: the pinned folders on the left, the selected
// one's browser on the right. No code of its own.
Rectangle {
    id: root
    objectName: "PinnedFoldersView"
    Component.onCompleted: KvTheme.registerRoot()
    property QtObject viewModel: null
    implicitWidth: 960
    implicitHeight: 600
    color: KvTheme.colour("Theme.Colour.Background")

    ListView {
        id: folders
        objectName: "PinnedFolders"
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: 240
        clip: true
        model: root.viewModel ? root.viewModel.Folders : null
        currentIndex: root.viewModel ? root.viewModel.SelectedIndex : -1
        delegate: Rectangle {
            objectName: "PinnedFolder_" + index
            width: folders.width
            height: 48
            Accessible.role: Accessible.ListItem
            Accessible.name: model.name
            Accessible.description: model.path
            Accessible.selected: index === folders.currentIndex
            Accessible.onPressAction: root.viewModel.SelectedIndex = index
            color: index === folders.currentIndex ? KvTheme.colour("Theme.Colour.Hover") : "transparent"
            Column {
                anchors { left: parent.left; leftMargin: 16; right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                Text {
                    width: parent.width
                    text: model.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: KvTheme.colour("Theme.Colour.Foreground")
                }
                Text {
                    width: parent.width
                    text: model.path
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    font.pixelSize: 11
                    color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                }
            }
            TapHandler { onTapped: root.viewModel.SelectedIndex = index }
        }
    }

    Rectangle {
        anchors { left: folders.right; top: parent.top; bottom: parent.bottom }
        width: 1
        color: KvTheme.colour("Theme.Colour.Border")
    }

    DirectoryBrowserView {
        anchors { left: folders.right; leftMargin: 1; right: parent.right; top: parent.top; bottom: parent.bottom }
        viewModel: root.viewModel ? root.viewModel.SelectedFolder : null
    }
}
