import QtQuick
import QtQuick.Controls
import Kestrova.Themes
import Kestrova.DocumentBuilder

// The pages grid's markup: equal cells filled left to right, one tile per
// page of the build. Tiles take taps and drags; the one drop area over the
// grid takes only drags of tiles. Everything it decides is the control's.
Item {
    id: root
    property Item control
    readonly property int zoom: control ? control.zoom : 100
    readonly property string dragKey: "_draggingItem"

    // A box whose corners are each round or square.
    component CornerBox: Item {
        id: box
        property var radii: [0, 0, 0, 0]
        property color color: "transparent"
        readonly property real r: Math.max(radii[0], radii[1], radii[2], radii[3])
        Rectangle { anchors.fill: parent; radius: box.r; color: box.color }
        Rectangle { visible: box.r > 0 && box.radii[0] === 0; x: 0; y: 0; width: box.r; height: box.r; color: box.color }
        Rectangle { visible: box.r > 0 && box.radii[1] === 0; x: box.width - box.r; y: 0; width: box.r; height: box.r; color: box.color }
        Rectangle { visible: box.r > 0 && box.radii[2] === 0; x: box.width - box.r; y: box.height - box.r; width: box.r; height: box.r; color: box.color }
        Rectangle { visible: box.r > 0 && box.radii[3] === 0; x: 0; y: box.height - box.r; width: box.r; height: box.r; color: box.color }
    }

    // The round tick of a tile's selection.
    component Tick: Rectangle {
        property string glyph
        property color fill
        property color edge
        radius: width / 2
        color: fill
        border.color: edge
        border.width: 1.5
        Text {
            anchors.centerIn: parent
            text: parent.glyph
            color: "#FFFFFF"
            font.pixelSize: parent.width * 0.7
            font.bold: true
        }
    }

    GridView {
        id: grid
        objectName: "RHSDocuments"
        anchors.fill: parent
        clip: true
        // Pointer drags belong to the tiles; the wheel and the bar scroll.
        interactive: false
        reuseItems: true
        // Rows are made as they scroll in, not ahead.
        cacheBuffer: 0
        boundsBehavior: Flickable.StopAtBounds
        cellWidth: root.control ? root.control.cellWidth : 1
        cellHeight: root.control ? root.control.cellHeight : 1
        model: root.control ? root.control.pages : null

        ScrollBar.vertical: ScrollBar {
            objectName: "VerticalScrollBar"
            policy: ScrollBar.AsNeeded
        }

        WheelHandler {
            acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
            onWheel: (event) => {
                const top = grid.originY
                const bottom = grid.originY + Math.max(0, grid.contentHeight - grid.height)
                grid.contentY = Math.max(top, Math.min(bottom, grid.contentY - event.angleDelta.y))
            }
        }

        delegate: Item {
            id: cell
            required property int index
            required property var page
            readonly property var doc: page ? page.Document : null
            readonly property var dragState: page ? page.DragState : null
            readonly property bool isBeginning: page ? page.IsBeginningOfGroup : false
            readonly property bool isEnd: page ? page.IsEndOfGroup : false
            readonly property bool isCollapsed: doc ? doc.IsGroupCollapsed : false
            readonly property int theme: doc ? doc.ColorTheme : 0
            readonly property bool showing: doc ? doc.IsShowingColors : true
            readonly property int selected: PagesGridFunctions.selectedState(
                cell.page, page ? page.IsSelected : false, isCollapsed,
                root.control ? root.control.selectionRevision : 0)
            function brush(key) { return PagesGridFunctions.brush(key, cell.theme, cell.showing) }

            width: grid.cellWidth
            height: grid.cellHeight

            // A pooled tile lets go of its handler and the fetch it ran.
            GridView.onPooled: thumbnail.imageHandler = undefined
            GridView.onReused: thumbnail.imageHandler = Qt.binding(function() {
                return cell.page ? cell.page.CreatePageThumbnailHandler : undefined
            })

            Item {
                id: tile
                objectName: "SinglePDFPage"
                Accessible.role: Accessible.ListItem
                Accessible.name: cell.page ? qsTr("Page %1 of %2").arg(cell.page.PageNumber).arg(cell.doc ? cell.doc.FileName : "") : ""
                Accessible.selected: cell.page ? cell.page.IsSelected === true : false
                Accessible.onPressAction: root.control.SinglePDFPage_PointerReleased(cell.index, false)
                x: (grid.cellWidth - width) / 2
                y: (grid.cellHeight - height) / 2
                width: PagesGridFunctions.itemWidth(root.zoom)
                height: PagesGridFunctions.itemHeight(root.zoom)
                visible: PagesGridFunctions.yesOrNoBool(cell.isBeginning, cell.isCollapsed)
                opacity: PagesGridFunctions.opacity(cell.dragState ? cell.dragState.IsDragging : false)
                transform: Translate {
                    x: cell.dragState ? cell.dragState.OffsetX : 0
                    y: cell.dragState ? cell.dragState.OffsetY : 0
                }
                ToolTip.text: cell.doc ? cell.doc.FileName : ""
                ToolTip.visible: hover.hovered && ToolTip.text !== "" && !dragHandler.active
                ToolTip.delay: 800

                HoverHandler { id: hover }

                TapHandler {
                    id: tap
                    onTapped: root.control.SinglePDFPage_PointerReleased(
                        cell.index, (tap.point.modifiers & Qt.ShiftModifier) !== 0)
                }

                DragHandler {
                    id: dragHandler
                    target: null
                    grabPermissions: PointerHandler.CanTakeOverFromAnything
                    onActiveChanged: {
                        if (active) {
                            if (!root.control.OnPageDragStart(cell.index))
                                return
                            dragVisual.follow(tile, centroid.position)
                            dragVisual.Drag.active = true
                        } else if (dragVisual.Drag.active) {
                            dragVisual.Drag.drop()
                            dragVisual.Drag.active = false
                            root.control.OnPageDropCompleted()
                        }
                    }
                    onCentroidChanged: {
                        if (active && dragVisual.Drag.active)
                            dragVisual.follow(tile, centroid.position)
                    }
                }

                // The band of the group: selected and unselected looks.
                CornerBox {
                    objectName: "SelectedState"
                    anchors.fill: parent
                    visible: cell.selected !== 0
                    radii: PagesGridFunctions.containerCornerRadius(root.zoom, cell.isBeginning, cell.isEnd, cell.isCollapsed)
                    color: cell.brush("Converters.ColorTheme.Background.Selected")
                }
                CornerBox {
                    objectName: "UnselectedState"
                    anchors.fill: parent
                    visible: cell.selected === 0
                    radii: PagesGridFunctions.containerCornerRadius(root.zoom, cell.isBeginning, cell.isEnd, cell.isCollapsed)
                    color: cell.brush("Converters.ColorTheme.Background")
                }
                // The expanded group's lane under its tiles.
                Rectangle {
                    objectName: "ExpandedGroupGlyph"
                    visible: !cell.isCollapsed
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.leftMargin: cell.isBeginning ? PagesGridFunctions.horizontalPadding(root.zoom) : 0
                    anchors.rightMargin: cell.isEnd ? PagesGridFunctions.horizontalPadding(root.zoom) : 0
                    height: 2
                    color: cell.brush("Converters.ColorTheme.ButtonBorder")
                }

                // The content area inside the container's padding.
                Item {
                    id: content
                    anchors.fill: parent
                    anchors.leftMargin: PagesGridFunctions.horizontalPadding(root.zoom)
                    anchors.rightMargin: PagesGridFunctions.horizontalPadding(root.zoom)
                    anchors.topMargin: PagesGridFunctions.verticalPadding(root.zoom)
                    anchors.bottomMargin: PagesGridFunctions.verticalPadding(root.zoom)

                    readonly property real thumbWidth: cell.page
                        ? PagesGridFunctions.thumbnailWidth(root.zoom, cell.page.PageWidth, cell.page.PageHeight) : 0
                    readonly property real thumbHeight: cell.page
                        ? PagesGridFunctions.thumbnailHeight(root.zoom, cell.page.PageWidth, cell.page.PageHeight) : 0
                    readonly property real radius: PagesGridFunctions.thumbnailRadius(root.zoom)

                    // A collapsed group shows the pages stacked behind its first.
                    Repeater {
                        model: cell.isCollapsed ? 2 : 0
                        Rectangle {
                            objectName: "CollapsedGroupGlyph"
                            required property int index
                            width: content.thumbWidth
                            height: content.thumbHeight
                            anchors.centerIn: parent
                            anchors.horizontalCenterOffset: (2 - index) * 3
                            anchors.verticalCenterOffset: -(2 - index) * 3
                            radius: content.radius
                            color: "#FFFFFF"
                            border.color: cell.brush("Converters.ColorTheme.ButtonBorder")
                        }
                    }

                    Rectangle {
                        id: frame
                        objectName: "ThumbnailFrame"
                        anchors.centerIn: parent
                        width: content.thumbWidth
                        height: content.thumbHeight
                        radius: content.radius
                        color: "#FFFFFF"
                        border.width: cell.selected !== 0 ? 2 : 1
                        border.color: cell.selected !== 0 ? cell.brush("Converters.ColorTheme.TitleBackground") : "#D0D4DA"

                        PagesGridThumbnail {
                            id: thumbnail
                            objectName: "Thumbnail"
                            anchors.fill: parent
                            anchors.margins: 1
                            imageHandler: cell.page ? cell.page.CreatePageThumbnailHandler : undefined
                            transform: [
                                Rotation {
                                    origin.x: thumbnail.width / 2
                                    origin.y: thumbnail.height / 2
                                    angle: cell.page ? PagesGridFunctions.rotationInDegrees(cell.page.Rotation) : 0
                                },
                                Scale {
                                    origin.x: thumbnail.width / 2
                                    origin.y: thumbnail.height / 2
                                    readonly property real s: cell.page
                                        ? PagesGridFunctions.scaleAdjustment(cell.page.Rotation, cell.page.PageWidth, cell.page.PageHeight) : 1
                                    xScale: s
                                    yScale: s
                                }
                            ]
                        }
                    }

                    // The file's name over the first tile of its group.
                    Rectangle {
                        objectName: "FileNameBox"
                        visible: cell.isBeginning
                        anchors.left: frame.left
                        anchors.right: frame.right
                        anchors.top: frame.top
                        height: Math.min(title.implicitHeight + 4, PagesGridFunctions.titleMaxHeight(root.zoom))
                        radius: content.radius
                        color: cell.brush("Converters.ColorTheme.TitleBackground")
                        clip: true
                        Text {
                            id: title
                            objectName: "FileNameLabel"
                            anchors.fill: parent
                            anchors.margins: 2
                            text: cell.doc ? cell.doc.FileName : ""
                            font.pixelSize: PagesGridFunctions.fontSize(root.zoom)
                            color: cell.brush("Converters.ColorTheme.FontColor")
                            wrapMode: Text.WrapAnywhere
                            elide: Text.ElideRight
                            maximumLineCount: 2
                        }
                    }

                    Column {
                        anchors.horizontalCenter: frame.horizontalCenter
                        anchors.bottom: frame.bottom
                        anchors.bottomMargin: 2
                        spacing: 2
                        Rectangle {
                            objectName: "PageRangeLabel"
                            anchors.horizontalCenter: parent.horizontalCenter
                            visible: PagesGridFunctions.andBool(cell.isBeginning, cell.isCollapsed)
                            width: rangeText.implicitWidth + 8
                            height: PagesGridFunctions.pageCountHeight(root.zoom) * 0.8
                            radius: height / 2
                            color: cell.brush("Converters.ColorTheme.PageLabel.Background")
                            Text {
                                id: rangeText
                                anchors.centerIn: parent
                                text: cell.doc ? cell.doc.PageRange : ""
                                font.pixelSize: PagesGridFunctions.fontSize(root.zoom)
                                color: cell.brush("Converters.ColorTheme.FontColor")
                            }
                        }
                        Rectangle {
                            objectName: "PageNumberLabel"
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Math.max(height, numberText.implicitWidth + 8)
                            height: PagesGridFunctions.pageCountHeight(root.zoom) * 0.8
                            radius: height / 2
                            color: cell.brush("Converters.ColorTheme.PageLabel.Background")
                            Text {
                                id: numberText
                                anchors.centerIn: parent
                                text: cell.page ? String(cell.page.PageNumber) : ""
                                font.pixelSize: PagesGridFunctions.fontSize(root.zoom)
                                color: cell.brush("Converters.ColorTheme.FontColor")
                            }
                        }
                    }
                }

                // The selection ticks, one of which shows.
                Item {
                    x: content.x + (content.width + content.thumbWidth) / 2 - width / 2
                    y: content.y + (content.height - content.thumbHeight) / 2 - height / 2
                    width: PagesGridFunctions.selectionTickSize(root.zoom)
                    height: width
                    // One of the three ticks shows: checked, unchecked or partly.
                    Tick {
                        objectName: cell.selected === 1 ? "TickChecked" : cell.selected === 2 ? "TickPartly" : "TickUnchecked"
                        anchors.fill: parent
                        glyph: cell.selected === 1 ? "\u2713" : cell.selected === 2 ? "\u2013" : ""
                        fill: cell.selected === 1 ? cell.brush("Converters.ColorTheme.TitleBackground")
                            : cell.selected === 2 ? cell.brush("Converters.ColorTheme.ButtonInside") : "#FFFFFF"
                        edge: cell.selected === 0 ? cell.brush("Converters.ColorTheme.ButtonBorder") : "#FFFFFF"
                    }
                }

                // Collapses or expands the group, at its outer ends; made only
                // for the tiles that show it.
                Loader {
                    active: PagesGridFunctions.groupArrowContainerVisibility(cell.isBeginning, cell.isEnd)
                    width: PagesGridFunctions.collapseSize(root.zoom)
                    height: width * 1.6
                    anchors.verticalCenter: parent.verticalCenter
                    x: cell.isEnd ? parent.width - width - 2 : 2
                    sourceComponent: groupArrow
                }
                Component {
                    id: groupArrow
                    ButtonEx {
                        objectName: "GroupArrowButton"
                toolTip: cell.isCollapsed ? qsTr("Expand the group") : qsTr("Collapse the group")
                        background: cell.brush("Converters.ColorTheme.ButtonBackground")
                        borderBrush: cell.brush("Converters.ColorTheme.ButtonBorder")
                        pointerOverBackground: cell.brush("Converters.ColorTheme.Button.Background.PointerOver")
                        pressedBackground: cell.brush("Converters.ColorTheme.Button.Background.PointerOver")
                        pointerOverBorderBrush: cell.brush("Converters.ColorTheme.ButtonBorder")
                        pressedBorderBrush: cell.brush("Converters.ColorTheme.ButtonBorder")
                        onClicked: if (cell.page) cell.page.ExpandCollapseGroupCommand.execute()
                        Text {
                            objectName: "EndOfGroupArrow"
                            z: 1
                            anchors.centerIn: parent
                            visible: cell.isEnd
                            text: "\u2039"
                            color: cell.brush("Converters.ColorTheme.ButtonInside")
                            font.pixelSize: parent.width
                            font.bold: true
                        }
                        Text {
                            objectName: "StartOfGroupArrow"
                            z: 1
                            anchors.centerIn: parent
                            visible: cell.isBeginning && !cell.isCollapsed
                            text: "\u203A"
                            color: cell.brush("Converters.ColorTheme.ButtonInside")
                            font.pixelSize: parent.width
                            font.bold: true
                        }
                        Text {
                            objectName: "CollapsedGroupArrow"
                            z: 1
                            anchors.centerIn: parent
                            visible: cell.isCollapsed
                            text: "\u00BB"
                            color: cell.brush("Converters.ColorTheme.ButtonInside")
                            font.pixelSize: parent.width
                            font.bold: true
                        }
                    }
                }
            }
        }
    }

    DropArea {
        objectName: "GridDropArea"
        anchors.fill: grid
        keys: [root.dragKey]
        onEntered: (drag) => {
            if (root.control.OnGridDragOver(drag.keys, drag.x, drag.y))
                drag.accept(Qt.MoveAction)
        }
        onPositionChanged: (drag) => {
            if (root.control.OnGridDragOver(drag.keys, drag.x, drag.y))
                drag.accept(Qt.MoveAction)
        }
        onDropped: (drop) => {
            if (root.control.OnGridDrop())
                drop.accept(Qt.MoveAction)
        }
    }

    // What moves with the pointer while tiles are dragged: the caption.
    Rectangle {
        id: dragVisual
        objectName: "DragVisual"
        visible: Drag.active
        z: 10
        width: caption.implicitWidth + 16
        height: caption.implicitHeight + 10
        radius: 6
        color: "#E6212730"
        Drag.keys: [root.dragKey]
        Drag.hotSpot.x: 0
        Drag.hotSpot.y: 0
        Drag.supportedActions: Qt.MoveAction
        Drag.proposedAction: Qt.MoveAction
        function follow(item, position) {
            const at = item.mapToItem(root, position)
            x = at.x
            y = at.y
        }
        Text {
            id: caption
            anchors.centerIn: parent
            text: root.control ? root.control.dragCaption : ""
            color: "#FFFFFF"
            font.pixelSize: 13
        }
    }
}
