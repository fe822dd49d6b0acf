import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// The pages side menu: the shown document's pages as a grid of thumbnails,
// a header with the document's name and, while several are chosen, the
// actions on them. Sizes come from the code-behind (view); clicks and the
// page's menu go through it (host).
Rectangle {
    id: root
    objectName: "pagesMenu"

    property QtObject viewModel: null
    property QtObject view: null
    property var rows: null
    property QtObject host: null

    readonly property bool isMulti: root.viewModel ? root.viewModel.IsMultiSelectingMode : false

    function run(command) {
        if (command && command.enabled)
            command.execute()
    }
    function can(command) { return command ? command.enabled : false }

    color: KvTheme.colour("Theme.Colour.Surface")
    width: root.view ? root.view.CurrentMenuWidth : 200
    clip: true

    Item {
        id: header
        objectName: "PagesMenuHeader"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: root.isMulti ? 84 : 56

        Column {
            objectName: "NormalModePanel"
            visible: !root.isMulti
            anchors { fill: parent; margins: 6 }
            spacing: 2
            Label {
                objectName: "PagesTitle"
                width: parent.width
                text: root.viewModel && root.viewModel.DocumentName.length > 0 ? root.viewModel.DocumentName : qsTr("Pages")
                elide: Text.ElideRight
                font.bold: true
                color: KvTheme.colour("Theme.Colour.ChromeForeground")
            }
            Row {
                spacing: 4
                Label {
                    objectName: "PageCount"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.viewModel ? qsTr("%1 pages").arg(root.viewModel.PageCount) : ""
                    color: KvTheme.colour("Theme.Colour.ChromeForeground")
                }
                IconToolButton {
                    objectName: "MultiSelectToggle"
                    label: qsTr("Select pages")
                    text: "\u2611"
                    onClicked: root.run(root.viewModel.ToggleMultiSelectModeCommand)
                }
            }
        }

        Column {
            objectName: "MultiSelectMenu"
            visible: root.isMulti
            anchors { fill: parent; margins: 6 }
            spacing: 2
            Row {
                spacing: 4
                Label {
                    objectName: "SelectionCount"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.viewModel ? qsTr("%1 selected").arg(root.viewModel.MultiSelectedCount) : ""
                    color: KvTheme.colour("Theme.Colour.ChromeForeground")
                }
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
            }
            Row {
                spacing: 2
                IconToolButton {
                    objectName: "RotateSelectedCounterClockwise"
                    label: qsTr("Rotate left")
                    text: "\u21ba"
                    enabled: root.can(root.viewModel ? root.viewModel.RotateSelectedCounterClockwiseCommand : null)
                    onClicked: root.run(root.viewModel.RotateSelectedCounterClockwiseCommand)
                }
                IconToolButton {
                    objectName: "RotateSelectedClockwise"
                    label: qsTr("Rotate right")
                    text: "\u21bb"
                    enabled: root.can(root.viewModel ? root.viewModel.RotateSelectedClockwiseCommand : null)
                    onClicked: root.run(root.viewModel.RotateSelectedClockwiseCommand)
                }
                ToolButton {
                    objectName: "CopySelected"
                    text: qsTr("Copy")
                    enabled: root.can(root.viewModel ? root.viewModel.CopySelectedCommand : null)
                    onClicked: root.run(root.viewModel.CopySelectedCommand)
                }
                ToolButton {
                    objectName: "DeleteSelected"
                    text: qsTr("Delete")
                    enabled: root.can(root.viewModel ? root.viewModel.DeleteSelectedCommand : null)
                    onClicked: root.run(root.viewModel.DeleteSelectedCommand)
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
        visible: root.view ? root.view.MaxColumns > 1 : false
        property real lastValue: 0
        onValueChanged: {
            const old = lastValue
            lastValue = value
            if (root.host)
                root.host.onSliderValueChanged(old, value)
        }
    }

    GridView {
        id: pagesGridView
        objectName: "pagesGridView"
        anchors { left: parent.left; right: parent.right; top: zoomSlider.bottom; bottom: parent.bottom; margins: 4 }
        clip: true
        model: root.rows
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        cellWidth: root.view && root.view.GridItemWidth > 0 ? root.view.GridItemWidth + 12 : 120
        cellHeight: root.view && root.view.GridItemHeight > 0 ? root.view.GridItemHeight + 30 : 170
        // A stop of the Tab order: the arrows walk the pages from the one
        // shown, Enter or Space goes to the page walked to.
        activeFocusOnTab: true
        keyNavigationEnabled: true
        currentIndex: -1
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Pages")
        onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0
        Keys.onReturnPressed: if (currentIndex >= 0 && root.host) root.host.onItemClicked(currentIndex, Qt.NoModifier)
        Keys.onEnterPressed: if (currentIndex >= 0 && root.host) root.host.onItemClicked(currentIndex, Qt.NoModifier)
        Keys.onSpacePressed: if (currentIndex >= 0 && root.host) root.host.onItemClicked(currentIndex, Qt.NoModifier)
        delegate: Item {
            id: pageRow
            objectName: "PagesMenuItem_" + index
            required property int index
            required property QtObject item
            required property QtObject cell
            // The page shown is where the keys start, until they walk.
            readonly property bool isShown: !!pageRow.item && pageRow.item.IsSelected === true
            onIsShownChanged: if (isShown && !pagesGridView.activeFocus) pagesGridView.currentIndex = index
            Component.onCompleted: if (isShown && !pagesGridView.activeFocus) pagesGridView.currentIndex = index
            Accessible.role: Accessible.ListItem
            Accessible.name: pageRow.item ? pageRow.item.Title : ""
            Accessible.selected: !!pageRow.item && (pageRow.item.IsMultiSelected || (!root.isMulti && pageRow.item.IsSelected))
            Accessible.onPressAction: root.host.onItemClicked(pageRow.index, Qt.NoModifier)
            width: pagesGridView.cellWidth
            height: pagesGridView.cellHeight

            Rectangle {
                objectName: "SelectionBorder"
                anchors.fill: parent
                anchors.margins: 2
                radius: 6
                color: "transparent"
                // The page walked to with the keys shows a ring of its own.
                readonly property bool walkedTo: pageRow.GridView.isCurrentItem && pagesGridView.activeFocus
                border.width: pageRow.item && (pageRow.item.IsMultiSelected || (!root.isMulti && pageRow.item.IsSelected)) || walkedTo ? 2 : 0
                border.color: walkedTo ? KvTheme.colour("Theme.Colour.Foreground") : KvTheme.colour("Theme.Colour.Accent")
            }
            Column {
                anchors { fill: parent; margins: 6 }
                spacing: 2
                Loader {
                    id: cellLoader
                    objectName: "thumbnailCellLoader"
                    source: "qrc:/Kestrova/App/Views/Workspace/Chrome/Menus/PageMenuThumbnailView.qml"
                    onLoaded: {
                        item.viewModel = Qt.binding(function() { return pageRow.cell })
                        const part = findPart(item)
                        if (part && root.host)
                            root.host.attachThumbnail(part, pageRow.index)
                    }
                    // The page label and scale lines, in the room the cell
                    // keeps for them under its image.
                    Column {
                        objectName: "PageLabelLines"
                        z: 1
                        y: pageRow.cell ? pageRow.cell.ThumbnailOffsetY + pageRow.cell.ThumbnailHeight + 2 : 0
                        width: cellLoader.width
                        Label {
                            objectName: "PageLabelLine"
                            width: parent.width
                            height: 12
                            visible: text.length > 0
                            text: pageRow.item ? pageRow.item.PageLabelTitle : ""
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                            font.pixelSize: 10
                            color: KvTheme.colour("Theme.Colour.ChromeForeground")
                        }
                        Label {
                            objectName: "PageScaleLine"
                            Accessible.name: qsTr("Scale %1").arg(text)
                            width: parent.width
                            height: 12
                            visible: text.length > 0
                            text: pageRow.item ? pageRow.item.MeasureRatioLabel : ""
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                            font.pixelSize: 10
                            color: KvTheme.colour("Theme.Colour.ChromeForeground")
                        }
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
                    objectName: "PageTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    // The label has its own line in the cell.
                    text: pageRow.item ? qsTr("Page %1").arg(pageRow.item.PageNumber) : ""
                    elide: Text.ElideRight
                    font.pixelSize: 11
                    color: KvTheme.colour("Theme.Colour.ChromeForeground")
                }
            }
            MouseArea {
                objectName: "PageClick"
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onClicked: function(mouse) {
                    if (mouse.button === Qt.RightButton) {
                        pageOptionsFlyout.pageIndex = pageRow.index
                        pageOptionsFlyout.parent = pageRow
                        if (root.host && root.host.preparePageOptions(pageRow.index, pageOptionsFlyout, pageOptionsFlyout.contentItem))
                            pageOptionsFlyout.open()
                        return
                    }
                    root.host.onItemClicked(pageRow.index, mouse.modifiers)
                }
            }
        }
    }

    Popup {
        id: pageOptionsFlyout
        objectName: "PageOptionsFlyout"
        // Takes the keys while open: Tab moves through it, Escape closes it.
        focus: true
        // Kept inside the window.
        margins: 4
        property int pageIndex: -1
        // The page's menu, put in by the code-behind, draws its own surface
        // and gives the popup its size.
        padding: 0
        background: null
        width: 240; height: 320
        x: 8; y: 8
    }

    Menu {
        id: selectOptionsFlyout
        objectName: "SelectOptionsFlyout"
        y: header.height
        MenuItem { objectName: "SelectAllButton"; text: qsTr("Select all"); onTriggered: root.run(root.viewModel.SelectAllCommand) }
        MenuItem { objectName: "SelectNoneButton"; text: qsTr("Select none"); onTriggered: root.run(root.viewModel.SelectNoneCommand) }
        MenuItem { objectName: "InvertSelectButton"; text: qsTr("Invert selection"); onTriggered: root.run(root.viewModel.InvertSelectCommand) }
    }
}
