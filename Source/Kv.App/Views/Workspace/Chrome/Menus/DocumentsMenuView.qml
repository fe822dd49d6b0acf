import QtQuick
import QtQuick.Controls
import Kestrova.Themes
import "qrc:/Kestrova/App/Views/Workspace/Chrome/Common"

// The documents side menu: the window's open documents as a grid of first
// pages or as a list, a header of window actions and, while several are
// chosen, the actions on the chosen ones. Sizes come from the code-behind
// (view); clicks, drags and menus go through it (host). A row is held, then
// dragged onto another to reorder.
Rectangle {
    id: root
    objectName: "documentsMenu"

    property QtObject viewModel: null
    property QtObject view: null
    property var rows: null
    property QtObject host: null

    readonly property bool isList: root.viewModel ? root.viewModel.IsListViewShown : false
    readonly property bool isMulti: root.viewModel ? root.viewModel.IsMultiSelectingMode : false

    function run(command) {
        if (command && command.enabled)
            command.execute()
    }
    function can(command) { return command ? command.enabled : false }
    function modifiersOf(mouse) { return mouse.modifiers }

    // A row held and then dragged: the row it starts from, and the row it
    // would land on (-1 outside the rows). A plain drag scrolls the list.
    property int dragFromIndex: -1
    property int dropIndex: -1
    function startDrag(area, index) {
        if (root.isMulti || !root.host)
            return
        area.preventStealing = true
        root.dragFromIndex = index
        root.dropIndex = index
        root.host.onDragItemsStarting(index)
    }
    function moveDrag(area, view, mouse) {
        if (root.dragFromIndex < 0)
            return
        const at = area.mapToItem(view.contentItem, mouse.x, mouse.y)
        root.dropIndex = view.indexAt(at.x, at.y)
    }
    // A drop on a row moves the dragged one there; anywhere else, or a
    // cancelled drag, moves nothing.
    function endDrag(area, dropped) {
        if (root.dragFromIndex < 0)
            return
        area.preventStealing = false
        const from = root.dragFromIndex
        const target = root.dropIndex
        root.dragFromIndex = -1
        root.dropIndex = -1
        const moved = dropped && root.host.moveDraggedRow(from, target)
        root.host.onDragItemsCompleted(target, moved)
    }

    // The rows' colours, looked up once here rather than in every row.
    readonly property color accentColour: KvTheme.colour("Theme.Colour.Accent")
    readonly property color borderColour: KvTheme.colour("Theme.Colour.Border")
    readonly property color foregroundColour: KvTheme.colour("Theme.Colour.ChromeForeground")

    color: KvTheme.colour("Theme.Colour.Surface")
    width: root.view ? root.view.CurrentMenuWidth : 160
    clip: true

    // The header: normal mode, or the chosen documents' count and actions.
    Item {
        id: header
        objectName: "DocumentsMenuHeader"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: root.isMulti ? 112 : 76

        Column {
            objectName: "NormalModePanel"
            visible: !root.isMulti
            anchors { fill: parent; margins: 6 }
            spacing: 4
            Row {
                spacing: 4
                Label {
                    objectName: "DocumentsTitle"
                    visible: root.view ? !root.view.IsMinimal : true
                    text: qsTr("Documents")
                    font.bold: true
                    color: KvTheme.colour("Theme.Colour.ChromeForeground")
                }
                Label {
                    objectName: "DocumentCount"
                    text: root.viewModel ? String(root.viewModel.DocumentCount) : ""
                    color: KvTheme.colour("Theme.Colour.ChromeForeground")
                }
            }
            Row {
                spacing: 2
                IconToolButton {
                    objectName: "AddDocumentButton"
                    label: qsTr("New document")
                    text: "+"
                    visible: !root.isMulti
                    onClicked: newDocumentMenuFlyout.open()
                }
                ToolButton {
                    objectName: "SecondAddDocumentButton"
                    text: qsTr("Add")
                    visible: root.view ? root.view.IsAddPageButtonVisible : false
                    onClicked: root.run(root.viewModel.AddDocumentCommand)
                }
                IconToolButton {
                    objectName: "MultiSelectToggle"
                    label: qsTr("Select documents")
                    text: "\u2611"
                    visible: !root.isMulti
                    onClicked: root.run(root.viewModel.ToggleMultiSelectModeCommand)
                }
                IconToolButton {
                    objectName: "GridListToggle"
                    label: root.isList ? qsTr("Show as a grid") : qsTr("Show as a list")
                    text: root.isList ? "\u25a6" : "\u2630"
                    onClicked: root.run(root.viewModel.ToggleGridListViewCommand)
                }
                IconToolButton {
                    objectName: "MoreButton"
                    label: qsTr("More")
                    text: "\u22ef"
                    onClicked: moreMenuFlyout.open()
                }
            }
        }

        Column {
            id: multiSelectMenu
            objectName: "MultiSelectMenu"
            visible: root.isMulti
            anchors { fill: parent; margins: 6 }
            spacing: 4
            Row {
                spacing: 4
                Label {
                    objectName: "SelectionCount"
                    text: root.viewModel ? String(root.viewModel.MultiSelectedCount) : "0"
                    color: KvTheme.colour("Theme.Colour.ChromeForeground")
                }
                Label {
                    visible: root.view ? !root.view.IsMinimal : true
                    text: qsTr("selected")
                    color: KvTheme.colour("Theme.Colour.ChromeForeground")
                }
            }
            Row {
                spacing: 2
                IconToolButton {
                    objectName: "SecondMultiSelectToggle"
                    label: qsTr("End the selection")
                    text: "\u2715"
                    onClicked: root.run(root.viewModel.ToggleMultiSelectModeCommand)
                }
                IconToolButton {
                    objectName: "SelectOptionsButton"
                    label: qsTr("Selection options")
                    text: "\u2630"
                    onClicked: selectOptionsFlyout.open()
                }
                IconToolButton {
                    objectName: "SelectedMoreButton"
                    label: qsTr("More for the selected")
                    text: "\u22ef"
                    onClicked: selectedItemsMoreMenuFlyout.open()
                }
            }
            Row {
                spacing: 2
                ToolButton {
                    objectName: "SaveSelectedButton"
                    text: qsTr("Save")
                    enabled: root.can(root.viewModel ? root.viewModel.SaveMultiSelectedFilesCommand : null)
                    onClicked: root.run(root.viewModel.SaveMultiSelectedFilesCommand)
                }
                ToolButton {
                    objectName: "CloseSelectedButton"
                    text: qsTr("Close")
                    visible: root.view ? root.view.IsWideOnlyButtonVisible : true
                    enabled: root.can(root.viewModel ? root.viewModel.CloseMultiSelectedFilesCommand : null)
                    onClicked: root.run(root.viewModel.CloseMultiSelectedFilesCommand)
                }
            }
        }
    }

    Slider {
        id: zoomSlider
        objectName: "ZoomSlider"
        Accessible.name: qsTr("Columns")
        anchors { left: parent.left; right: parent.right; top: header.bottom; margins: 6 }
        height: visible ? implicitHeight : 0
        from: root.view ? root.view.MinColumns : 1
        to: root.view ? Math.max(root.view.MaxColumns, 1) : 1
        stepSize: 1
        snapMode: Slider.SnapAlways
        value: root.view ? root.view.ColumnsCount : 1
        visible: !root.isList && (root.view ? root.view.MaxColumns > 1 : false)
        property real lastValue: 0
        onValueChanged: {
            const old = lastValue
            lastValue = value
            if (root.host)
                root.host.onSliderValueChanged(old, value)
        }
    }

    GridView {
        id: gridViewItems
        objectName: "gridViewItems"
        anchors { left: parent.left; right: parent.right; top: zoomSlider.bottom; bottom: parent.bottom; margins: 4 }
        visible: !root.isList
        clip: true
        model: root.rows
        cellWidth: root.view && root.view.GridItemWidth > 0 ? root.view.GridItemWidth + 16 : 156
        cellHeight: root.view && root.view.GridItemHeight > 0 ? root.view.GridItemHeight + 12 : 172
        // Rows below the view are made ahead as the menu widens, a row at a
        // time, so that the rows the next column count shows exist before
        // the step that reaches it (all of them by nine tenths of the way);
        // they are clipped away, so nothing more shows. At rest, none.
        displayMarginEnd: {
            const columns = Math.max(1, Math.floor(width / cellWidth))
            const progress = Math.min(1, Math.max(0, width / cellWidth - columns) / 0.9)
            // The grid fills part of a row past its buffer too.
            const rowsNext = Math.ceil((height + cacheBuffer) / cellHeight) + 1
            const rowsAhead = Math.ceil(rowsNext * (columns + 1) / columns)
            return Math.ceil(progress * Math.max(0, (rowsAhead - 1) * cellHeight - height - cacheBuffer))
        }
        delegate: Item {
            id: gridRow
            objectName: "DocumentsMenuGridItem_" + index
            required property int index
            required property QtObject item
            required property QtObject cell
            Accessible.role: Accessible.ListItem
            Accessible.name: gridRow.item ? gridRow.item.DisplayNameWithUnsavedIndicator : ""
            Accessible.selected: !!gridRow.item && (gridRow.item.IsMultiSelected || (!root.isMulti && root.viewModel.SelectedIndex === gridRow.index))
            Accessible.onPressAction: root.host.onItemClicked(gridRow.index, Qt.NoModifier)
            readonly property bool selected: gridViewItems.currentIndex === index
            width: gridViewItems.cellWidth
            height: gridViewItems.cellHeight

            Rectangle {
                objectName: "SelectionBorder"
                anchors.fill: parent
                anchors.margins: 2
                radius: 8
                color: "transparent"
                border.width: gridRow.item && (gridRow.item.IsMultiSelected || (!root.isMulti && root.viewModel.SelectedIndex === gridRow.index)) ? 2 : 0
                border.color: root.accentColour
            }
            Column {
                anchors { fill: parent; margins: 6 }
                spacing: 2
                PageMenuThumbnailView {
                    viewModel: gridRow.cell
                    Component.onCompleted: {
                        const part = findPart(this)
                        if (part && root.host)
                            root.host.attachThumbnail(part, gridRow.index, false)
                    }
                    function findPart(parentItem) {
                        for (let i = 0; i < parentItem.children.length; ++i) {
                            const child = parentItem.children[i]
                            if (child.objectName === "ThumbnailImage")
                                return child
                            const found = findPart(child)
                            if (found)
                                return found
                        }
                        return null
                    }
                }
                Label {
                    objectName: "GridItemTitle"
                    width: parent.width
                    text: gridRow.item ? gridRow.item.DisplayNameWithUnsavedIndicator : ""
                    maximumLineCount: gridRow.item ? gridRow.item.GetMaxLines : 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    font.pixelSize: gridRow.item ? gridRow.item.GetGridItemFontSize + 3 : 11
                    color: root.foregroundColour
                }
            }
            Rectangle {
                objectName: "PlaceholderPanel"
                visible: gridRow.item ? !gridRow.item.HasThumbnail : true
                anchors { left: parent.left; top: parent.top; margins: 6 }
                width: 24; height: 24; radius: 4
                color: root.borderColour
                ToolTip.text: gridRow.item ? gridRow.item.ThumbnailToolTip : ""
            }
            // The cloud mark and the busy wheel are made only for the rows
            // that show them.
            Loader {
                objectName: "CloudIcon"
                active: gridRow.item ? gridRow.item.IsCloud && !gridRow.item.IsError : false
                anchors { right: parent.right; bottom: parent.bottom; margins: 6 }
                sourceComponent: Label {
                    text: "\u2601"
                    Accessible.name: gridRow.item ? gridRow.item.OnlineFileToolTipTitle : ""
                    ToolTip.text: gridRow.item ? gridRow.item.OnlineFileToolTipTitle : ""
                }
            }
            Loader {
                objectName: "CloudErrorIcon"
                active: gridRow.item ? gridRow.item.IsError : false
                anchors { right: parent.right; bottom: parent.bottom; margins: 6 }
                sourceComponent: Label { text: "\u26a0"; Accessible.name: qsTr("Upload failed") }
            }
            Label {
                objectName: "PreviewUnavailableIcon"
                visible: gridRow.item ? gridRow.item.IsThumbnailUnavailable : false
                anchors.centerIn: parent
                text: "\u2298"
                color: root.foregroundColour
                Accessible.name: gridRow.item ? gridRow.item.ThumbnailToolTip : ""
            }
            Label {
                objectName: "PasswordLockedIcon"
                visible: gridRow.item ? gridRow.item.IsPasswordLocked : false
                anchors.centerIn: parent
                text: "\ud83d\udd12"
                Accessible.name: gridRow.item ? gridRow.item.ThumbnailToolTip : ""
            }
            Loader {
                objectName: "BusyPanel"
                active: gridRow.item ? gridRow.item.IsBusy : false
                anchors.centerIn: parent
                width: 32; height: 32
                sourceComponent: BusyIndicator { running: true }
            }
            Rectangle {
                objectName: "DropIndicator"
                anchors.fill: parent
                radius: 8
                color: root.accentColour
                opacity: 0.25
                visible: root.dragFromIndex >= 0 && root.dropIndex === gridRow.index && root.dragFromIndex !== gridRow.index
            }
            opacity: root.dragFromIndex === gridRow.index ? 0.5 : 1
            MouseArea {
                id: gridRowArea
                objectName: "RowClick"
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onPressAndHold: function(mouse) {
                    if (mouse.button === Qt.LeftButton)
                        root.startDrag(gridRowArea, gridRow.index)
                }
                onPositionChanged: function(mouse) { root.moveDrag(gridRowArea, gridViewItems, mouse) }
                onReleased: root.endDrag(gridRowArea, true)
                onCanceled: root.endDrag(gridRowArea, false)
                onClicked: function(mouse) {
                    if (mouse.button === Qt.RightButton) {
                        contextMenu.dataContext = gridRow.item
                        if (root.host && root.host.onContextMenuOpening(contextMenu))
                            contextMenu.popup()
                        return
                    }
                    root.host.onItemClicked(gridRow.index, mouse.modifiers)
                }
            }
            IconToolButton {
                objectName: "CloseButton"
                label: qsTr("Close %1").arg(gridRow.item ? gridRow.item.DisplayNameWithUnsavedIndicator : "")
                anchors { right: parent.right; top: parent.top; margins: gridRow.item && gridRow.item.IsCloseButtonCloser ? 2 : 6 }
                width: 24; height: 24
                text: "\u2715"
                visible: gridRow.item ? !root.isMulti : false
                onClicked: root.run(gridRow.item.CloseDocumentHostCommand)
            }
            Rectangle {
                objectName: "SelectedMark"
                visible: root.isMulti && gridRow.item ? gridRow.item.IsMultiSelected : false
                anchors { left: parent.left; top: parent.top; margins: 6 }
                width: 18; height: 18; radius: 9
                color: root.accentColour
            }
        }
    }

    ListView {
        id: lvViewItems
        objectName: "lvViewItems"
        anchors { left: parent.left; right: parent.right; top: zoomSlider.bottom; bottom: parent.bottom; margins: 4 }
        visible: root.isList
        clip: true
        spacing: 2
        model: root.rows
        delegate: Item {
            id: listRow
            objectName: "DocumentsMenuListItem_" + index
            required property int index
            required property QtObject item
            Accessible.role: Accessible.ListItem
            Accessible.name: listRow.item ? listRow.item.DisplayNameWithUnsavedIndicator : ""
            Accessible.selected: !!listRow.item && (listRow.item.IsMultiSelected || (!root.isMulti && root.viewModel.SelectedIndex === listRow.index))
            Accessible.onPressAction: root.host.onItemClicked(listRow.index, Qt.NoModifier)
            width: lvViewItems.width
            height: 56
            Rectangle {
                anchors.fill: parent
                radius: 6
                color: listRow.item && (listRow.item.IsMultiSelected || (!root.isMulti && root.viewModel.SelectedIndex === listRow.index))
                       ? root.accentColour : "transparent"
                opacity: 0.25
            }
            Row {
                anchors { fill: parent; margins: 4 }
                spacing: 6
                Rectangle {
                    objectName: "ThumbnailFrame"
                    width: 36; height: 48
                    color: "#ffffff"
                    border.color: root.borderColour
                    ToolTip.text: listRow.item ? listRow.item.ThumbnailToolTip : ""
                    // Shown behind the picture only while there is none to show.
                    Rectangle {
                        objectName: "PlaceholderPanel"
                        anchors.fill: parent
                        visible: listRow.item ? listRow.item.GetPlaceholderBackgroundVisibility : false
                        color: root.borderColour
                    }
                    Label {
                        objectName: "PreviewUnavailableIcon"
                        anchors.centerIn: parent
                        visible: listRow.item ? listRow.item.IsThumbnailUnavailable : false
                        text: "\u2298"
                        color: root.foregroundColour
                        Accessible.name: listRow.item ? listRow.item.ThumbnailToolTip : ""
                    }
                    Label {
                        objectName: "PasswordLockedIcon"
                        anchors.centerIn: parent
                        visible: listRow.item ? listRow.item.IsPasswordLocked : false
                        text: "\ud83d\udd12"
                        Accessible.name: listRow.item ? listRow.item.ThumbnailToolTip : ""
                    }
                    Item {
                        id: listThumb
                        objectName: "thumbImagePart"
                        anchors.fill: parent
                        property bool attached: false
                        Component.onCompleted: tryAttach()
                        function tryAttach() {
                            if (!attached && listRow.item && listRow.item.IsThumbCacheLoaded && root.host) {
                                attached = true
                                root.host.attachThumbnail(listThumb, listRow.index, true)
                            }
                        }
                        Connections {
                            target: listRow.item
                            function onIsThumbCacheLoadedChanged() { listThumb.tryAttach() }
                        }
                    }
                }
                Label {
                    objectName: "ListItemTitle"
                    width: parent.width - 36 - 40
                    anchors.verticalCenter: parent.verticalCenter
                    text: listRow.item ? listRow.item.DisplayNameWithUnsavedIndicator : ""
                    elide: Text.ElideRight
                    color: root.foregroundColour
                }
            }
            // The marks sit left of the close button, the wheel made only
            // while the document is busy.
            Row {
                anchors { right: parent.right; rightMargin: 36; verticalCenter: parent.verticalCenter }
                spacing: 2
                Loader {
                    objectName: "BusyPanel"
                    active: listRow.item ? listRow.item.IsBusy : false
                    visible: active
                    width: 24; height: 24
                    sourceComponent: BusyIndicator { running: true }
                }
                Label {
                    objectName: "CloudIcon"
                    visible: listRow.item ? listRow.item.IsCloud && !listRow.item.IsError : false
                    text: "\u2601"
                    color: root.foregroundColour
                    Accessible.name: listRow.item ? listRow.item.OnlineFileToolTipTitle : ""
                    ToolTip.text: listRow.item ? listRow.item.OnlineFileToolTipTitle : ""
                }
                Label {
                    objectName: "CloudErrorIcon"
                    visible: listRow.item ? listRow.item.IsError : false
                    text: "\u26a0"
                    color: root.foregroundColour
                    Accessible.name: qsTr("Upload failed")
                }
                Rectangle {
                    objectName: "SelectedMark"
                    visible: root.isMulti && listRow.item ? listRow.item.IsMultiSelected : false
                    width: 18; height: 18; radius: 9
                    color: root.accentColour
                }
                Rectangle {
                    objectName: "UnselectedMark"
                    visible: root.isMulti && listRow.item ? !listRow.item.IsMultiSelected : false
                    width: 18; height: 18; radius: 9
                    color: "transparent"
                    border.color: root.borderColour
                }
            }
            Rectangle {
                objectName: "DropIndicator"
                anchors.fill: parent
                radius: 6
                color: root.accentColour
                opacity: 0.25
                visible: root.dragFromIndex >= 0 && root.dropIndex === listRow.index && root.dragFromIndex !== listRow.index
            }
            opacity: root.dragFromIndex === listRow.index ? 0.5 : 1
            MouseArea {
                id: listRowArea
                objectName: "RowClick"
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onPressAndHold: function(mouse) {
                    if (mouse.button === Qt.LeftButton)
                        root.startDrag(listRowArea, listRow.index)
                }
                onPositionChanged: function(mouse) { root.moveDrag(listRowArea, lvViewItems, mouse) }
                onReleased: root.endDrag(listRowArea, true)
                onCanceled: root.endDrag(listRowArea, false)
                onClicked: function(mouse) {
                    if (mouse.button === Qt.RightButton) {
                        contextMenu.dataContext = listRow.item
                        if (root.host && root.host.onContextMenuOpening(contextMenu))
                            contextMenu.popup()
                        return
                    }
                    root.host.onItemClicked(listRow.index, mouse.modifiers)
                }
            }
            IconToolButton {
                objectName: "CloseButton"
                label: qsTr("Close %1").arg(listRow.item ? listRow.item.DisplayNameWithUnsavedIndicator : "")
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                text: "\u2715"
                visible: !root.isMulti
                onClicked: root.run(listRow.item.CloseDocumentHostCommand)
            }
        }
    }

    Item {
        objectName: "PagesBottomMenu"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 0
    }

    DocumentActionContextMenu {
        id: contextMenu
        objectName: "ContextMenu.DocumentActions"
        onClosed: if (root.host) root.host.onContextMenuClosing()
    }

    Popup {
        id: newDocumentMenuFlyout
        objectName: "NewDocumentMenuFlyout"
        // Takes the keys while open: Tab moves through it, Escape closes it.
        focus: true
        // Kept inside the window.
        margins: 4
        y: header.height
        // In the window's theme, as the documents manager is.
        background: Rectangle {
            color: KvTheme.colour("Theme.Colour.Surface")
            border.color: KvTheme.colour("Theme.Colour.Border")
            radius: 6
        }
        NewDocumentMenu {
            onNewTabButtonClick: root.host.onNewTabClicked()
            onNewWindowButtonClick: root.host.onNewWindowClicked()
        }
    }

    Menu {
        id: moreMenuFlyout
        objectName: "moreMenuFlyout"
        y: header.height
        onAboutToShow: if (root.host && !root.host.onContextMenuOpening(moreMenuFlyout)) moreMenuFlyout.close()
        onClosed: if (root.host) root.host.onContextMenuClosing()
        MenuItem { objectName: "MoreAddDocument"; text: qsTr("Add document"); onTriggered: root.run(root.viewModel.AddDocumentCommand) }
        MenuItem { objectName: "MoreBuildDocument"; text: qsTr("Build document"); onTriggered: root.run(root.viewModel.BuildDocumentCommand) }
        MenuItem { objectName: "MoreCloseAll"; text: qsTr("Close all"); onTriggered: root.run(root.viewModel.CloseAllDocumentsCommand) }
    }

    Menu {
        id: selectOptionsFlyout
        objectName: "SelectOptionsFlyout"
        y: header.height
        MenuItem { objectName: "SelectAllButton"; text: qsTr("Select all"); onTriggered: root.run(root.viewModel.SelectAllCommand) }
        MenuItem { objectName: "SelectNoneButton"; text: qsTr("Select none"); onTriggered: root.run(root.viewModel.SelectNoneCommand) }
        MenuItem { objectName: "InvertSelectButton"; text: qsTr("Invert selection"); onTriggered: root.run(root.viewModel.InvertSelectCommand) }
    }

    Menu {
        id: selectedItemsMoreMenuFlyout
        objectName: "selectedItemsMoreMenuFlyout"
        y: header.height
        onAboutToShow: if (root.host) root.host.onMoreButtonFlyoutOpening(selectedItemsMoreMenuFlyout)
        onClosed: if (root.host) root.host.onContextMenuClosing()
        MenuItem {
            objectName: "ExportSelected"
            text: qsTr("Export")
            enabled: root.can(root.viewModel ? root.viewModel.ExportMultiSelectedCommand : null)
            onTriggered: root.run(root.viewModel.ExportMultiSelectedCommand)
        }
        MenuItem {
            objectName: "CopySelected"
            text: root.viewModel ? root.viewModel.CopyMultiSelectDocumentsDescription : ""
            enabled: root.can(root.viewModel ? root.viewModel.CopyMultiSelectedCommand : null)
            onTriggered: root.run(root.viewModel.CopyMultiSelectedCommand)
        }
        MenuItem {
            objectName: "SendSelectedToBuilder"
            text: qsTr("Send to document builder")
            enabled: root.can(root.viewModel ? root.viewModel.SendMultiSelectedToDocBuilderCommand : null)
            onTriggered: root.run(root.viewModel.SendMultiSelectedToDocBuilderCommand)
        }
        MenuItem {
            objectName: "OpenSelectedInNewWindow"
            text: qsTr("Open in new window")
            enabled: root.can(root.viewModel ? root.viewModel.OpenMultiSelectedInNewWindowCommand : null)
            onTriggered: root.run(root.viewModel.OpenMultiSelectedInNewWindowCommand)
        }
    }
}
