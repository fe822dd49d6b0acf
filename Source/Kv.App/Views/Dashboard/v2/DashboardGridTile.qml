import QtQuick
import QtQuick.Controls
import Kestrova.Themes
import Kestrova.Dashboard

// One file of the home screen's grid: its thumbnail (or white with the
// default icon), name, last opened date and marks; hover, selection and
// multi-selection show on it. Clicks go to the view, which reads their keys.
Item {
    id: tile
    objectName: "DashboardGridTile"
    // The file item's bridge and the code-behind.
    property QtObject item: null
    property QtObject view: null
    property QtObject viewModel: null
    property var source: null
    // Takes the keyboard when a tile is clicked: arrows, Enter and Escape.
    property Item keyTarget: null
    readonly property QtObject file: item ? item.File : null
    readonly property bool multiSelect: viewModel !== null && viewModel.IsMultiSelect
    width: 200
    height: 232
    Accessible.role: Accessible.ListItem
    Accessible.name: tile.file ? tile.file.Name : ""
    Accessible.description: tile.file ? tile.file.LastAccessed : ""
    Accessible.selected: tile.item !== null && (tile.item.IsSelected || tile.item.IsMultiSelected)
    Accessible.onPressAction: if (tile.view) tile.view.itemClicked(tile.source, Qt.NoModifier)

    // The selected tile holds the keyboard while the grid has it: the keys
    // reach the grid through it, and a screen reader follows the selection.
    readonly property bool isCurrent: item !== null && item.IsSelected === true
    function takeKeys() {
        if (isCurrent && visible && keyTarget && keyTarget.activeFocus && !activeFocus)
            tile.forceActiveFocus(Qt.OtherFocusReason)
    }
    onIsCurrentChanged: takeKeys()
    Connections {
        target: tile.keyTarget
        function onActiveFocusChanged() { tile.takeKeys() }
    }

    Rectangle {
        id: card
        objectName: "TileCard"
        anchors.fill: parent
        anchors.margins: 6
        radius: 6
        color: KvTheme.colour("Theme.Colour.Surface")
        border.width: tile.item && (tile.item.IsSelected || tile.item.IsMultiSelected) ? 2 : 1
        border.color: tile.item && (tile.item.IsSelected || tile.item.IsMultiSelected)
                      ? KvTheme.colour("Theme.Colour.Accent") : KvTheme.colour("Theme.Colour.Border")
        // A multi-selected tile's content is lowered, so its check mark stands out.
        opacity: tile.item && tile.item.IsMultiSelected ? 0.6 : 1.0

        Item {
            id: thumbnailArea
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 1 }
            height: 150
        }
        // One blurred picture per thumbnail size, shared by every tile of it.
        Image {
            objectName: "ThumbnailShadow"
            anchors.centerIn: thumbnail
            anchors.verticalCenterOffset: 2
            // The sizes are read in this one binding: a second property could
            // lag a change behind and ask for a shadow of no height.
            source: {
                const w = Math.round(thumbnail.width), h = Math.round(thumbnail.height)
                return w >= 1 && h >= 1 ? "image://shadow/" + w + "/" + h + "/2/6/50000000" : ""
            }
            visible: source != ""
        }
        DashboardThumbnail {
            id: thumbnail
            objectName: "Thumbnail"
            anchors.centerIn: thumbnailArea
            width: Math.min(thumbnailArea.width - 16, tile.file ? tile.file.GridThumbnailWidth : 0)
            height: Math.min(thumbnailArea.height - 16, tile.file ? tile.file.GridThumbnailHeight : 0)
            image: tile.file ? tile.file.GridThumbnail : null
        }
        Text {
            objectName: "DefaultIcon"
            anchors.centerIn: thumbnail
            visible: !thumbnail.hasImage && !(tile.file && tile.file.IsEncrypted)
            text: "\ue24d"
            font.family: "Material Icons"
            font.pixelSize: 48
            color: "#9e9e9e"
        }
        // The rare parts are made only for the tiles that show them: every
        // item a tile makes, shown or not, costs its share of the frame in
        // which the grid scrolls it in.
        Loader {
            anchors.centerIn: thumbnail
            active: tile.file !== null && tile.file.IsEncrypted
            sourceComponent: Text {
                objectName: "LockMark"
                text: "\ue897"
                font.family: "Material Icons"
                font.pixelSize: 40
                color: "#616161"
            }
        }
        Rectangle {
            objectName: "SelectedFilePanel"
            anchors.fill: thumbnail
            visible: tile.file !== null && tile.file.IsSelected
            color: "#334a90e2"
        }
        Loader {
            anchors { left: parent.left; top: parent.top; margins: 6 }
            active: tile.multiSelect || (tile.item !== null && tile.item.IsHovered)
            sourceComponent: FileMultiSelectCheckBox {
                objectName: "FileMultiSelectCheckBox"
                viewModel: tile.viewModel
                fileViewItem: tile.item
                onPassedThrough: function(modifiers) { if (tile.view) tile.view.itemClicked(tile.source, modifiers) }
            }
        }

        Column {
            anchors { left: parent.left; right: parent.right; top: thumbnailArea.bottom; margins: 8 }
            spacing: 2
            Text {
                id: name
                objectName: "FileName"
                width: parent.width
                text: tile.file ? tile.file.Name : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 14
                font.bold: true
                color: KvTheme.colour("Theme.Colour.Foreground")
                ToolTip.visible: nameHover.hovered && name.truncated
                ToolTip.text: name.text
                HoverHandler { id: nameHover }
            }
            Text {
                objectName: "LastOpened"
                width: parent.width
                text: tile.file ? tile.file.LastAccessed : ""
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: KvTheme.colour("Theme.Colour.SecondaryForeground")
            }
            // A cloud file's marks and its tags button, made for the first
            // cloud file the tile shows and kept hidden for the others: a
            // tile shows file after file as the grid scrolls.
            Loader {
                readonly property bool shown: tile.file !== null && tile.file.IsOnline
                active: false
                visible: shown
                onShownChanged: if (shown) active = true
                Component.onCompleted: if (shown) active = true
                sourceComponent: Row {
                    spacing: 6
                    Text {
                        objectName: "CloudMark"
                        text: "\ue2bd"
                        font.family: "Material Icons"
                        font.pixelSize: 16
                        color: "#616161"
                    }
                    Text {
                        objectName: "DownloadedMark"
                        visible: tile.file !== null && tile.file.IsDownloaded
                        text: "\ue2c0"
                        font.family: "Material Icons"
                        font.pixelSize: 16
                        color: "#616161"
                    }
                    // The collaborators: a few avatars, then the count of the rest.
                    OverflowListView {
                        objectName: "CollaboratorAvatars"
                        visible: tile.file !== null && tile.file.UserCount > 0
                        maxElements: 3
                        items: tile.file !== null ? tile.file.UserProfiles : []
                        itemsCount: tile.file !== null ? tile.file.UserCount : 0
                        itemsDataTemplate: Component {
                            Rectangle {
                                property var dataContext
                                width: 20; height: 20; radius: 10
                                color: KvTheme.colour("Theme.Colour.Hover")
                                DashboardThumbnail { anchors.fill: parent; fit: true; image: parent.dataContext }
                            }
                        }
                        overflowDataTemplate: Component {
                            Text {
                                objectName: "UserCount"
                                property var dataContext
                                text: String(dataContext)
                                textFormat: Text.PlainText
                                font.pixelSize: 12
                                color: "#616161"
                            }
                        }
                    }
                    // The number of the file's tags; only while it has one.
                    Button {
                        objectName: "TagsButton"
                        visible: tile.file !== null && tile.file.HasTag
                        flat: true
                        height: 20
                        text: tile.file ? String(tile.file.TagsCount) : ""
                        Accessible.name: qsTr("Tags: %1").arg(text)
                        onClicked: if (tile.item) tile.item.ShowTagPanelCommand.execute()
                    }
                }
            }
        }
    }

    // The file the pointer is over: a tile filled with another file under a
    // still pointer moves the hover from the old file to the new.
    property var hoveredSource: null
    function syncHover() {
        const next = tileArea.containsMouse ? tile.source : null
        if (next === tile.hoveredSource)
            return
        if (tile.hoveredSource !== null && tile.view)
            tile.view.itemHovered(tile.hoveredSource, false)
        tile.hoveredSource = next
        if (next !== null && tile.view)
            tile.view.itemHovered(next, true)
    }
    onSourceChanged: if (tile.hoveredSource !== null || tileArea.containsMouse) syncHover()

    MouseArea {
        id: tileArea
        objectName: "TileArea"
        anchors.fill: parent
        z: -1
        hoverEnabled: true
        onContainsMouseChanged: tile.syncHover()
        onClicked: function(mouse) {
            if (tile.keyTarget) {
                // The click picks its own tile: the grid's pick of a first
                // file is for a focus the keyboard brings.
                const marks = tile.keyTarget.focusByPointer !== undefined
                if (marks)
                    tile.keyTarget.focusByPointer = true
                tile.keyTarget.forceActiveFocus()
                if (marks)
                    tile.keyTarget.focusByPointer = false
            }
            if (tile.view)
                tile.view.itemClicked(tile.source, mouse.modifiers)
        }
    }
}
