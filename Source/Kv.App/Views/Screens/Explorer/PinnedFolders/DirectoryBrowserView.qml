import QtQuick
import QtQuick.Controls
import Kestrova.Themes
import Kestrova.Dashboard

// One folder's sub-folders and files, the selected file's details beside
// them. A double tap opens a file once its entry is ready.
Rectangle {
    id: root
    objectName: "DirectoryBrowserView"
    Component.onCompleted: KvTheme.registerRoot()
    property QtObject viewModel: null
    implicitWidth: 720
    implicitHeight: 480
    color: KvTheme.colour("Theme.Colour.Background")

    function openSelectedFile() {
        const file = root.viewModel ? root.viewModel.SelectedFile : null
        if (file && file.CommandOpen && file.CommandOpen.enabled)
            file.CommandOpen.execute()
    }

    component EntryName: Text {
        property string entryName
        text: entryName
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: KvTheme.colour("Theme.Colour.Foreground")
    }

    Component {
        id: folderTemplate
        EntryName {
            objectName: "FolderEntryName"
            entryName: parent ? parent.entryName : ""
            font.bold: true
        }
    }
    Component {
        id: fileTemplate
        EntryName {
            objectName: "FileEntryName"
            entryName: parent ? parent.entryName : ""
        }
    }

    Column {
        objectName: "UnavailablePanel"
        visible: root.viewModel !== null && root.viewModel.IsUnavailable
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 12
        Text {
            width: parent.width
            text: qsTr("This folder cannot be found. It may have been moved or deleted.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        ButtonEx {
            objectName: "UnavailableUnpinButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.viewModel !== null && root.viewModel.HasOption
            content: root.viewModel ? root.viewModel.OptionLabel : ""
            onClicked: root.viewModel.OptionCommand.execute()
        }
    }

    ListView {
        id: entries
        objectName: "DirectoryEntries"
        visible: !(root.viewModel !== null && root.viewModel.IsUnavailable)
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: details.visible ? parent.width - details.width - 1 : parent.width
        clip: true
        model: root.viewModel ? root.viewModel.Items : null
        currentIndex: root.viewModel ? root.viewModel.SelectedIndex : -1
        delegate: Rectangle {
            id: row
            objectName: "DirectoryEntry_" + index
            width: entries.width
            height: 40
            readonly property string entryName: model.name !== undefined && model.name !== null ? model.name : ""
            Accessible.role: Accessible.ListItem
            Accessible.name: model.isFolder ? qsTr("Folder %1").arg(row.entryName) : row.entryName
            Accessible.selected: index === entries.currentIndex
            Accessible.onPressAction: root.viewModel.SelectedIndex = index
            color: index === entries.currentIndex ? KvTheme.colour("Theme.Colour.Hover")
                 : hover.hovered ? KvTheme.colour("Theme.Colour.Hover") : "transparent"
            HoverHandler { id: hover }
            ToolTip.text: row.entryName
            ToolTip.visible: hover.hovered && row.entryName.length > 0
            ToolTip.delay: 800
            // A file's first page once its picture is made, its mark before.
            DashboardThumbnail {
                id: thumbnail
                objectName: "EntryThumbnail"
                anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
                width: 28
                height: 34
                fit: true
                visible: hasImage
                image: model.isFolder ? null : model.thumbnail
                Accessible.role: Accessible.Graphic
                Accessible.name: qsTr("First page of %1").arg(row.entryName)
                Accessible.ignored: !hasImage
            }
            Text {
                anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                visible: !thumbnail.hasImage
                text: model.isFolder ? "\u25B8" : "\u25A1"
                color: KvTheme.colour("Theme.Colour.SecondaryForeground")
            }
            Loader {
                readonly property string entryName: row.entryName
                anchors { left: parent.left; leftMargin: 36; right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                sourceComponent: model.isFolder ? folderTemplate : fileTemplate
            }
            TapHandler {
                onTapped: root.viewModel.SelectedIndex = index
                onDoubleTapped: {
                    root.viewModel.SelectedIndex = index
                    root.openSelectedFile()
                }
            }
        }
    }

    Rectangle {
        visible: details.visible
        anchors { right: details.left; top: parent.top; bottom: parent.bottom }
        width: 1
        color: KvTheme.colour("Theme.Colour.Border")
    }

    DirectoryBrowserFileItemView {
        id: details
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        width: 280
        viewModel: root.viewModel ? root.viewModel.SelectedFile : null
        visible: viewModel !== null
    }
}
