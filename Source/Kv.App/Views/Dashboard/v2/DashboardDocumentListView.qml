import QtQuick
import QtQuick.Controls
import Kestrova.Themes
import Kestrova.Dashboard

// The list layout's markup: the column titles, then one row per shown file.
// Everything it decides is the control's; `viewModel` is the dashboard's.
Item {
    id: root
    objectName: "RootGrid"
    property Item control
    readonly property QtObject viewModel: control ? control.viewModel : null
    readonly property bool anyFile: viewModel !== null && viewModel.IsDisplayingAnyFile
    readonly property int sortOption: viewModel !== null ? viewModel.SelectedSortOption : -1
    implicitWidth: 960
    implicitHeight: 480

    // The widths of the columns after the name, by the view's width.
    StateGroup {
        id: widthStates
        objectName: "DocumentListViewHeaderGridStates"
        state: root.width < 560 ? "HeaderTitlesCollapsing"
             : root.width < 680 ? "HeaderTitlesXSmaller"
             : root.width < 800 ? "HeaderTitlesSmaller"
             : root.width < 920 ? "HeaderTitlesSmall" : "HeaderTitlesMedium"
        states: [
            State {
                name: "HeaderTitlesCollapsing"
                PropertyChanges { target: columns; location: 0; author: 0; lastAccessed: 90; share: 0; tags: 0 }
            },
            State {
                name: "HeaderTitlesXSmaller"
                PropertyChanges { target: columns; location: 0; author: 0; lastAccessed: 100; share: 90; tags: 0 }
            },
            State {
                name: "HeaderTitlesSmaller"
                PropertyChanges { target: columns; location: 110; author: 0; lastAccessed: 110; share: 100; tags: 0 }
            },
            State {
                name: "HeaderTitlesSmall"
                PropertyChanges { target: columns; location: 120; author: 100; lastAccessed: 110; share: 100; tags: 0 }
            },
            State { name: "HeaderTitlesMedium" }
        ]
    }

    // The named column definitions after the leading name column.
    QtObject {
        id: columns
        objectName: "HeaderColumns"
        property real location: 140
        property real author: 120
        property real lastAccessed: 120
        property real share: 110
        property real tags: 170
        readonly property real gridButton: 84
    }

    // A column title that sorts by its option; pressed again, the other way.
    component SortIndicator: DashboardSortIndicator {
        selectedSortOption: root.sortOption
        sortCommand: root.viewModel ? root.viewModel.SortFileCommand : null
        implicitHeight: 32
        clip: true
    }

    Rectangle {
        anchors.fill: parent
        color: KvTheme.colour("Theme.Colour.Background")
    }

    Item {
        id: header
        objectName: "DocumentListViewHeaderGrid"
        visible: root.anyFile
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 12; rightMargin: 12 }
        height: visible ? 36 : 0

        Row {
            anchors.fill: parent
            Item {
                width: header.width - columns.location - columns.author - columns.lastAccessed - columns.share
                       - columns.tags - columns.gridButton
                height: parent.height
                SelectDeselectButton {
                    id: selectAll
                    objectName: "SelectDeselectButton"
                    anchors.verticalCenter: parent.verticalCenter
                    viewModel: root.viewModel
                    checkBoxStyle: 1
                    checkBoxSize: 16
                }
                SortIndicator {
                    objectName: "NameSortIndicator"
                    anchors { left: selectAll.right; leftMargin: 40; right: parent.right; verticalCenter: parent.verticalCenter }
                    sortOption: 0
                    title: qsTr("Name")
                }
            }
            SortIndicator {
                objectName: "LocationSortIndicator"
                width: columns.location
                visible: width > 0
                sortOption: 6
                title: qsTr("Location")
            }
            SortIndicator {
                objectName: "AuthorSortIndicator"
                width: columns.author
                visible: width > 0
                sortOption: 8
                title: qsTr("Author")
            }
            SortIndicator {
                objectName: "LastOpenedSortIndicator"
                width: columns.lastAccessed
                visible: width > 0
                sortOption: 4
                title: qsTr("Last opened")
            }
            Item {
                width: columns.share
                height: parent.height
                Text {
                    objectName: "ShareColumnTitle"
                    // Read once, as the view loads.
                    visible: root.control !== null && root.control.cloudColumnsShown && parent.width > 0
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Sharing")
                    font.pixelSize: 12
                    color: KvTheme.colour("Theme.Colour.Foreground")
                }
            }
            Item {
                width: columns.tags
                height: parent.height
                Text {
                    objectName: "TagsColumnTitle"
                    visible: root.control !== null && root.control.cloudColumnsShown && parent.width > 0
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Tags")
                    font.pixelSize: 12
                    color: KvTheme.colour("Theme.Colour.Foreground")
                }
            }
            Item {
                width: columns.gridButton
                height: parent.height
                MouseArea {
                    id: refreshButton
                    objectName: "RefreshButton"
                    anchors.right: parent.right
                    width: 32; height: 32
                    anchors.verticalCenter: parent.verticalCenter
                    enabled: root.viewModel !== null && root.viewModel.RefreshDocumentsCommand.enabled
                    onClicked: root.viewModel.RefreshDocumentsCommand.execute()
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Refresh")
                    Accessible.onPressAction: root.viewModel.RefreshDocumentsCommand.execute()
                    Text {
                        id: refreshImage
                        objectName: "RefreshButtonImage"
                        anchors.centerIn: parent
                        text: "\u21BB"
                        font.pixelSize: 18
                        color: KvTheme.colour("Theme.Colour.Foreground")
                        transform: Rotation {
                            id: refreshRotation
                            objectName: "RefreshRotation"
                            origin.x: refreshImage.width / 2
                            origin.y: refreshImage.height / 2
                        }
                    }
                    StateGroup {
                        objectName: "RefreshRotationStates"
                        state: root.viewModel !== null && root.viewModel.RefreshingDocuments ? "RefreshingDocs" : "RefreshFinished"
                        states: [
                            State { name: "RefreshingDocs" },
                            State { name: "RefreshFinished" }
                        ]
                        transitions: Transition {
                            to: "RefreshingDocs"
                            RotationAnimation {
                                target: refreshRotation
                                from: 0; to: 360; duration: 900
                                loops: Animation.Infinite
                            }
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        id: separator
        objectName: "SeperatorLine"
        visible: root.anyFile
        anchors { left: parent.left; right: parent.right; top: header.bottom }
        height: visible ? 1 : 0
        color: KvTheme.colour("Theme.Colour.Border")
    }

    ListView {
        id: list
        objectName: "DocumentListView"
        anchors { left: parent.left; right: parent.right; top: separator.bottom; bottom: parent.bottom }
        visible: root.viewModel !== null && root.viewModel.IsListViewShown
        clip: true
        focus: true
        keyNavigationEnabled: true
        boundsBehavior: Flickable.StopAtBounds
        // None while several files are chosen, else single.
        readonly property int selectionMode: root.control ? root.control.selectionMode : 1
        model: root.viewModel !== null ? root.viewModel.Files : null
        currentIndex: root.control ? root.control.selectedIndex : -1
        highlightFollowsCurrentItem: false
        reuseItems: true
        // No rows kept beyond the edges: each one there is drawn and clipped
        // every frame, and a row leaving goes straight back to the pool.
        cacheBuffer: 0
        Keys.onReturnPressed: (event) => root.control.onItemClicked(list.currentIndex, event.modifiers)
        Keys.onSpacePressed: (event) => root.control.onItemClicked(list.currentIndex, event.modifiers)

        delegate: Item {
            id: row
            objectName: "FileRow"
            required property int index
            Accessible.role: Accessible.ListItem
            Accessible.name: row.file !== null ? row.file.Name : ""
            Accessible.description: row.file !== null ? row.file.LastAccessed : ""
            Accessible.selected: row.item !== null && (row.item.IsSelected || row.item.IsMultiSelected)
            Accessible.onPressAction: root.control.onItemClicked(row.index, Qt.NoModifier)
            readonly property QtObject item: root.control ? root.control.rowAt(index, row) : null
            readonly property QtObject file: item !== null ? item.File : null
            readonly property bool online: file !== null && file.IsOnline
            readonly property real dimmed: item !== null && item.IsMultiSelected ? 0.6 : 1
            width: list.width
            height: 56
            // Bound to a new file (made or taken again from the pool): its
            // one-time values and its tags.
            function bindFile() {
                folderText.text = row.file !== null ? row.file.FileLocationFolder : "";
                root.control.attachTags(tagSlot, row.index);
            }
            onItemChanged: bindFile()
            Component.onCompleted: bindFile()

            // An opaque ground under each row: the software scene graph then
            // settles a scrolled frame's changed area row by row, where the
            // parts of every row left it a region of hundreds of rectangles.
            Rectangle {
                anchors.fill: parent
                color: KvTheme.colour("Theme.Colour.Background")
            }
            Rectangle {
                objectName: "SelectionHighlight"
                anchors.fill: parent
                visible: row.item !== null && row.item.IsSelected
                color: KvTheme.colour("Theme.Colour.Hover")
            }
            MouseArea {
                anchors.fill: parent
                onClicked: (mouse) => {
                    list.forceActiveFocus();
                    root.control.onItemClicked(row.index, mouse.modifiers);
                }
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 1
                color: KvTheme.colour("Theme.Colour.Border")
            }

            Row {
                anchors { fill: parent; leftMargin: 12; rightMargin: 12 }

                // The name column: the mark, the thumbnail and the name.
                Item {
                    width: row.width - 24 - columns.location - columns.author - columns.lastAccessed - columns.share
                           - columns.tags - columns.gridButton
                    height: row.height
                    opacity: row.dimmed
                    Rectangle {
                        id: mark
                        objectName: "MultiSelectedMark"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 16; height: 16; radius: 8
                        visible: row.item !== null && row.item.IsMultiSelected
                        color: KvTheme.colour("Theme.Colour.Accent")
                    }
                    Rectangle {
                        id: thumbnail
                        objectName: "Thumbnail"
                        x: 28
                        anchors.verticalCenter: parent.verticalCenter
                        width: row.file !== null ? row.file.ListThumbnailWidth : 0
                        height: row.file !== null ? row.file.ListThumbnailHeight : 0
                        color: "white"
                        border.color: KvTheme.colour("Theme.Colour.Border")
                        DashboardThumbnail {
                            id: thumbnailImage
                            objectName: "ThumbnailImage"
                            anchors.fill: parent
                            fit: true
                            image: row.file !== null ? row.file.ListThumbnail : null
                            visible: hasImage
                        }
                        Text {
                            objectName: "DefaultFileIcon"
                            anchors.centerIn: parent
                            visible: row.file !== null && !thumbnailImage.hasImage && !row.file.IsEncrypted
                            text: "PDF"
                            font.pixelSize: 7
                            font.bold: true
                            color: "#8a8a8a"
                        }
                        Text {
                            objectName: "LockIcon"
                            anchors.centerIn: parent
                            visible: row.file !== null && row.file.IsEncrypted
                            text: "\u2612"
                            font.pixelSize: 14
                            color: "#8a8a8a"
                            ToolTip.visible: lockHover.hovered
                            ToolTip.text: qsTr("This file is protected with a password")
                            HoverHandler { id: lockHover }
                        }
                        Rectangle {
                            objectName: "DownloadedMark"
                            visible: row.file !== null && row.file.IsDownloaded
                            x: parent.width - width / 2
                            y: parent.height - height / 2
                            width: 10; height: 10; radius: 5
                            color: KvTheme.colour("Theme.Colour.Accent")
                        }
                    }
                    Text {
                        objectName: "NameText"
                        anchors { left: thumbnail.right; leftMargin: 12; right: parent.right; verticalCenter: parent.verticalCenter }
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        text: row.file !== null ? row.file.Name : ""
                        font.pixelSize: 13
                        color: KvTheme.colour("Theme.Colour.Foreground")
                    }
                }
                Item {
                    width: columns.location
                    height: row.height
                    visible: width > 0
                    opacity: row.dimmed
                    Text {
                        id: folderText
                        objectName: "FolderText"
                        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                        visible: !row.online
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        font.pixelSize: 12
                        color: KvTheme.colour("Theme.Colour.Foreground")
                        // Taken once per file (bindFile): later changes of the folder stay out.
                    }
                    Row {
                        objectName: "CloudLocationPanel"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: row.online
                        spacing: 4
                        Text { text: "\u2601"; font.pixelSize: 12; color: KvTheme.colour("Theme.Colour.Foreground") }
                        Text { text: qsTr("Cloud"); font.pixelSize: 12; color: KvTheme.colour("Theme.Colour.Foreground") }
                    }
                }
                Text {
                    objectName: "AuthorText"
                    width: columns.author
                    visible: width > 0
                    height: row.height
                    verticalAlignment: Text.AlignVCenter
                    opacity: row.dimmed
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    text: row.file !== null ? row.file.Author : ""
                    font.pixelSize: 12
                    color: KvTheme.colour("Theme.Colour.Foreground")
                }
                Text {
                    objectName: "LastOpenedText"
                    width: columns.lastAccessed
                    visible: width > 0
                    height: row.height
                    verticalAlignment: Text.AlignVCenter
                    opacity: row.dimmed
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    text: row.file !== null ? row.file.LastAccessed : ""
                    font.pixelSize: 12
                    color: KvTheme.colour("Theme.Colour.Foreground")
                }
                Item {
                    width: columns.share
                    height: row.height
                    visible: width > 0
                    ButtonEx {
                        objectName: "ShareButton"
                        anchors.verticalCenter: parent.verticalCenter
                        height: 28
                        visible: row.online && row.file.UserCount === 0
                        content: qsTr("Share")
                        onClicked: row.item.ShareFileCommand.execute()
                    }
                    MouseArea {
                        objectName: "CollaboratorsButton"
                        anchors.verticalCenter: parent.verticalCenter
                        width: avatars.width
                        height: 28
                        visible: row.online && row.file.UserCount > 0
                        onClicked: row.item.CollaboratorsCommand.execute()
                        Accessible.role: Accessible.Button
                        Accessible.name: qsTr("Collaborators")
                        Accessible.onPressAction: row.item.CollaboratorsCommand.execute()
                        OverflowListView {
                            id: avatars
                            objectName: "CollaboratorAvatars"
                            anchors.verticalCenter: parent.verticalCenter
                            maxElements: 3
                            items: row.file !== null ? row.file.UserProfiles : []
                            itemsCount: row.file !== null ? row.file.UserCount : 0
                            itemsDataTemplate: Component {
                                Rectangle {
                                    property var dataContext
                                    width: 24; height: 24; radius: 12
                                    color: KvTheme.colour("Theme.Colour.Hover")
                                    DashboardThumbnail { anchors.fill: parent; fit: true; image: parent.dataContext }
                                }
                            }
                            overflowDataTemplate: Component {
                                Text {
                                    property var dataContext
                                    text: String(dataContext)
                                    font.pixelSize: 11
                                    color: KvTheme.colour("Theme.Colour.Foreground")
                                }
                            }
                        }
                    }
                    ButtonEx {
                        objectName: "UploadButton"
                        anchors.verticalCenter: parent.verticalCenter
                        height: 28
                        visible: row.file !== null && row.file.IsUploadFileAvailable && !row.file.IsOnline
                        isBusy: row.file !== null && row.file.IsUploadInProgress
                        content: qsTr("Upload")
                        onClicked: row.item.UploadFileCommand.execute()
                    }
                }
                Item {
                    width: columns.tags
                    height: row.height
                    visible: width > 0
                    ButtonEx {
                        objectName: "AddTagButton"
                        anchors.verticalCenter: parent.verticalCenter
                        height: 28
                        visible: row.file !== null && row.file.IsUploadFileAvailable && !(row.item.HasTag)
                        content: qsTr("Add tag")
                        onClicked: row.item.ShowTagPanelCommand.execute()
                    }
                    Item {
                        objectName: "TagsArea"
                        anchors.fill: parent
                        visible: row.item !== null && row.item.HasTag
                        Item {
                            id: tagSlot
                            objectName: "TagSlot"
                            anchors { left: parent.left; right: editTags.left; rightMargin: 4; verticalCenter: parent.verticalCenter }
                            height: 24
                        }
                        ButtonEx {
                            id: editTags
                            objectName: "EditTagsButton"
                            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                            height: 24
                            content: "\u270E"
                            toolTip: qsTr("Edit tags")
                            onClicked: row.item.ShowTagPanelCommand.execute()
                        }
                    }
                }
                Item {
                    width: columns.gridButton
                    height: row.height
                    Row {
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        spacing: 4
                        ButtonEx {
                            objectName: "RenameButton"
                            height: 28
                            visible: row.online
                            content: "\u270F"
                            toolTip: qsTr("Rename")
                            onClicked: row.item.RenameCommand.execute()
                        }
                        ButtonEx {
                            id: more
                            objectName: "MoreButton"
                            height: 28
                            content: "\u22EF"
                            toolTip: qsTr("More")
                            onClicked: flyout.open()
                        }
                    }
                    Popup {
                        id: flyout
                        objectName: "RowFlyout"
                        // Takes the keys while open: Tab moves through it, Escape closes it.
                        focus: true
                        y: parent.height
                        x: parent.width - width
                        padding: 6
                        ButtonEx {
                            objectName: "DeleteButton"
                            height: 28
                            content: qsTr("Delete")
                            onClicked: {
                                root.control.hideFlyout(this);
                                row.item.DeleteFileCommand.execute();
                            }
                        }
                    }
                }
            }
        }
    }
}
