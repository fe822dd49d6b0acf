import QtQuick
import QtQuick.Controls
import Kestrova.Themes
import Kestrova.Controls

// The page grid under its toolbar. The control keeps the selection, the
// toolbar state and the page order; this file shows them.
Item {
    id: root
    Component.onCompleted: KvTheme.registerRoot()
    objectName: "_This"
    property Item control

    // Toolbar buttons as wide as their text.
    component ToolButton: IconButton {
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: 30
        padding: 8
        font.pixelSize: 13
    }

    function scrollToOffset(y) {
        const to = Math.max(0, Math.min(y, Math.max(0, grid.contentHeight - grid.height)))
        // Already there: an animation from here to here would only hold
        // contentY against a scroll made while it runs.
        if (Math.abs(to - grid.contentY) < 0.5) {
            scroll.stop()
            return
        }
        scroll.to = to
        scroll.restart()
    }

    NumberAnimation { id: scroll; target: grid; property: "contentY"; duration: 200; easing.type: Easing.OutCubic }

    StateGroup {
        objectName: "ThemeVSGroup"
        states: [
            State { name: "DocBuilder"; PropertyChanges { target: rootGrid; color: KvTheme.colour("Theme.Colour.Background") } },
            State { name: "PageManager"; PropertyChanges { target: rootGrid; color: KvTheme.colour("Theme.Colour.Chrome") } }
        ]
    }

    StateGroup {
        objectName: "ToolbarVisualStates"
        state: "EditMode"
        states: [
            State { name: "EditMode"; PropertyChanges { target: editTools; visible: true } },
            State { name: "BrowseMode"; PropertyChanges { target: editTools; visible: false } },
            State { name: "Collapsed"; PropertyChanges { target: toolbar; visible: false; height: 0 } },
            State {
                name: "SelectionMenu"
                PropertyChanges { target: editTools; visible: false }
                PropertyChanges { target: selectionMenu; visible: true }
            },
            State {
                name: "RangeSelectFirstTip"
                PropertyChanges { target: editTools; visible: false }
                PropertyChanges { target: rangeFirst; visible: true }
            },
            State {
                name: "RangeSelectSecondTip"
                PropertyChanges { target: editTools; visible: false }
                PropertyChanges { target: rangeSecond; visible: true }
            }
        ]
    }

    Rectangle {
        id: rootGrid
        objectName: "_RootGrid"
        anchors.fill: parent
        color: KvTheme.colour("Theme.Colour.Background")

        Rectangle {
            id: toolbar
            objectName: "_Toolbar"
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 44
            color: KvTheme.colour("Theme.Colour.Surface")

            Rectangle {
                objectName: "_ToolbarBorderLine"
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 1
                color: KvTheme.colour("Theme.Colour.Border")
            }

            Row {
                anchors { left: parent.left; verticalCenter: parent.verticalCenter; leftMargin: 6 }
                spacing: 4

                ToolButton {
                    objectName: "_EditToggle"
                    checkable: true
                    checked: root.control ? root.control.isEditModeEnabled : false
                    visible: root.control ? root.control.canToggleEditMode : false
                    text: qsTr("Edit")
                    onClicked: { root.control.EditToggleClicked(checked); checked = Qt.binding(() => root.control.isEditModeEnabled) }
                }

                Item {
                    id: editTools
                    objectName: "_EditTools"
                    width: editRow.width; height: editRow.height

                    Row {
                        id: editRow
                        spacing: 4
                        Rectangle { objectName: "_EditButtonsRectangle"; width: 1; height: 28; color: KvTheme.colour("Theme.Colour.Border") }
                        ToolButton { objectName: "_SelectMenuButton"; text: qsTr("Select"); onClicked: root.control.ToggleSelectionMenu() }
                        ToolButton { objectName: "_RotateCCW"; label: qsTr("Rotate left"); text: "\u21BA"; enabled: root.control ? root.control.hasSelection : false; onClicked: root.control.RotateSelectedPagesCounterClockwise() }
                        ToolButton { objectName: "_RotateCW"; label: qsTr("Rotate right"); text: "\u21BB"; enabled: root.control ? root.control.hasSelection : false; onClicked: root.control.RotateSelectedPagesClockwise() }
                        ToolButton { objectName: "_Duplicate"; text: qsTr("Duplicate"); enabled: root.control ? root.control.hasSelection : false; onClicked: root.control.DuplicateSelectedPages() }
                        ToolButton { objectName: "_Delete"; text: qsTr("Delete"); enabled: root.control ? root.control.hasSelection : false; onClicked: root.control.DeleteSelectedPages() }
                        ToolButton { objectName: "_Merge"; text: qsTr("Merge"); visible: root.control ? root.control.canMergeDocs : false; onClicked: root.control.MergeDocument() }
                        Rectangle { objectName: "_GapFillerRectangle"; width: 8; height: 28; color: "transparent" }
                    }
                }

                Row {
                    id: selectionMenu
                    objectName: "_SelectionMenu"
                    visible: false
                    spacing: 4
                    ToolButton { objectName: "_SelectAllButton"; text: qsTr("All"); onClicked: root.control.SelectAll() }
                    ToolButton { objectName: "_SelectNoneButton"; text: qsTr("None"); onClicked: root.control.SelectNone() }
                    ToolButton { objectName: "_SelectInvertButton"; text: qsTr("Invert"); onClicked: root.control.SelectInvert() }
                    ToolButton {
                        objectName: "_SelectRangeToggle"
                        checkable: true
                        checked: root.control ? root.control.isRangeSelectChecked : false
                        text: qsTr("Range")
                        onClicked: { root.control.isRangeSelectChecked = checked; checked = Qt.binding(() => root.control.isRangeSelectChecked) }
                    }
                    Text { anchors.verticalCenter: parent.verticalCenter; text: root.control ? String(root.control.selectedCount) : "0" }
                }

                Row {
                    id: rangeFirst
                    objectName: "_RangeSelectFirst"
                    visible: false
                    spacing: 6
                    Text { anchors.verticalCenter: parent.verticalCenter; text: qsTr("Tap the first page of the range") }
                    ToolButton { objectName: "_RangeCancel"; text: qsTr("Cancel"); onClicked: root.control.ShowSelectionMenu() }
                }

                Row {
                    id: rangeSecond
                    objectName: "_RangeSelectSecond"
                    visible: false
                    spacing: 6
                    Text { anchors.verticalCenter: parent.verticalCenter; text: qsTr("Tap the last page of the range") }
                    ToolButton { objectName: "_RangeCancel2"; text: qsTr("Cancel"); onClicked: root.control.ShowSelectionMenu() }
                }
            }

            Item {
                objectName: "_Tools"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: 6 }
                width: zoomArea.width; height: zoomArea.height

                Row {
                    id: zoomArea
                    visible: root.control ? root.control.canZoomPages : false
                    spacing: 4
                    Rectangle { objectName: "_SizeSliderRectangle"; width: 1; height: 28; color: KvTheme.colour("Theme.Colour.Border") }
                    Text { objectName: "_PageSizeIcon"; anchors.verticalCenter: parent.verticalCenter; text: "\u25A1"; font.pixelSize: 16 }
                    Slider {
                        objectName: "_Slider"
                        Accessible.name: qsTr("Page size")
                        width: 120
                        from: 50; to: 200; value: 100
                        onMoved: root.control.ZoomTo(value)
                    }
                }
            }
        }

        Component {
            id: pageOptions
            Popup {
                id: flyout
                objectName: "PageOptionsFlyout"
                // Takes the keys while open: Tab moves through it, Escape closes it.
                focus: true
                // Kept inside the window.
                margins: 4
                property int pageIndex: -1
                width: 240; height: 320
                onAboutToShow: root.control.PreparePageOptions(pageIndex, flyout, flyout.contentItem)
                onClosed: flyout.destroy()
            }
        }

        // The grid as rows of a list view, which keeps the rows scrolling
        // out and fills them with the pages scrolling in: a grid view would
        // make every tile anew.
        ListView {
            id: grid
            objectName: "_PagesListView"
            anchors { left: parent.left; right: parent.right; top: toolbar.bottom; bottom: parent.bottom; margins: 6 }
            clip: true
            reuseItems: true
            property real cellWidth: 160
            property real cellHeight: 175
            readonly property int columns: Math.max(1, Math.floor(width / cellWidth))
            readonly property int itemCount: rows.entryCount
            model: GridRows {
                id: rows
                source: root.control ? root.control.pagesModel : null
                columns: grid.columns
            }
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            delegate: Row {
                id: gridRow
                required property int first
                // Out of the pool it shows nothing and follows no page.
                property bool pooled: false
                visible: !pooled
                height: grid.cellHeight
                ListView.onPooled: {
                    pooled = true
                    for (let i = 0; i < cells.count; ++i)
                        cells.itemAt(i).pool()
                }
                ListView.onReused: pooled = false

                Repeater {
                    id: cells
                    model: grid.columns

                    Item {
                        id: cell
                        objectName: "Cell"
                        required property int index
                        readonly property int pageIndex: gridRow.first + index
                        readonly property var page: entry.values
                        width: grid.cellWidth
                        height: grid.cellHeight
                        visible: entry.valid

                        // A tile leaving the view drops its fetch; a fast
                        // scroll passes tiles that never ask for a picture.
                        function pool() {
                            if (tileLoader.item)
                                tileLoader.item.OnPooled()
                        }

                        ModelRow {
                            id: entry
                            model: rows.source
                            keyRole: "key"
                            row: gridRow.pooled ? -1 : cell.pageIndex
                            onEntryChanged: {
                                if (tileLoader.item)
                                    tileLoader.item.OnDataContextChanged()
                            }
                        }

                        // Made between frames, a few in each: the rows of a
                        // screen scrolled to the first time show their tiles
                        // a frame or two on, long before their pictures.
                        Loader {
                            id: tileLoader
                            anchors.fill: parent
                            asynchronous: true
                            sourceComponent: ImageListItem {
                                objectName: "Tile"
                                Accessible.name: cell.page.pageNumber !== undefined ? qsTr("Page %1").arg(cell.page.pageNumber) : ""
                                title: cell.page.pageNumber !== undefined ? String(cell.page.pageNumber) : ""
                                description: cell.page.description || ""
                                isSelected: cell.page.isSelected === true
                                imageRotation: cell.page.rotationInDegrees || 0
                                imageSize: cell.page.imageSize !== undefined ? cell.page.imageSize : Qt.size(-1, -1)
                                imageHandler: cell.page.imageHandler
                                showDelay: 40
                                allowOptions: root.control ? root.control.isThumbMenuEnabled : false
                                optionsFlyout: allowOptions ? opener : null
                            }
                        }

                        Rectangle {
                            visible: cell.page.isHero === true
                            objectName: "HeroMark"
                            anchors { left: parent.left; top: parent.top; margins: 8 }
                            width: 10; height: 10; radius: 5
                            color: "#f0a020"
                        }

                        // The menu is made when it opens: a popup in every
                        // tile would be most of making the tiles.
                        QtObject {
                            id: opener
                            function open() { pageOptions.createObject(tileLoader, { pageIndex: cell.pageIndex }).open() }
                        }
                    }
                }
            }
        }
    }
}
