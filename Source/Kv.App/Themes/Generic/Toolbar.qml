import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Controls
import Kestrova.Themes

// The strip's default look: the grip, the fixed tools, the favourites
// between their chevrons, and the bin shown while a favourite is dragged.
Item {
    id: root
    property Item control
    readonly property bool horizontal: control ? control.isHorizontalOrientation : false
    readonly property int itemSize: 48
    // Without the room the host gives, six favourites show.
    readonly property int visibleFavourites: 6
    // The favourites take what the grip, the fixed tools, the chevrons and
    // the add button leave of the host's room, in whole slots.
    readonly property real room: control ? control.room : 0
    readonly property real fixedLength: 8 + 14 + staticList.count * itemSize + 2 * 16 + itemSize + 2 * layout.rowSpacing
                                        + (control && control.binVisible ? itemSize + layout.rowSpacing : 0)
    readonly property int fittingFavourites: room > 0 ? Math.max(1, Math.floor((room - fixedLength) / itemSize))
                                                      : visibleFavourites
    implicitWidth: frame.implicitWidth
    implicitHeight: frame.implicitHeight

    // The favourite under drag: its picture, above the strip's clipped list,
    // follows the pointer and carries the drag to the drop areas.
    Item {
        id: favouriteDrag
        objectName: "favouriteDragProxy"
        z: 100
        width: root.itemSize
        height: root.itemSize
        visible: Drag.active
        property string toolToken: ""
        Drag.dragType: Drag.Internal
        Drag.keys: [root.control ? root.control.toolMimeType : ""]
        Drag.hotSpot: Qt.point(width / 2, height / 2)
        Image { id: favouriteDragImage; anchors.fill: parent }
        function follow(scenePoint) {
            const at = parent.mapFromItem(null, scenePoint.x, scenePoint.y)
            x = at.x - width / 2
            y = at.y - height / 2
        }
        function begin(slot, token, scenePoint) {
            toolToken = token
            if (token === "")
                return
            slot.grabToImage(function(result) { favouriteDragImage.source = result.url },
                             Qt.size(width, height))
            follow(scenePoint)
            Drag.mimeData = { [root.control.toolMimeType]: token }
            Drag.active = true
        }
        function end() {
            if (Drag.active)
                Drag.drop()
            Drag.active = false
            toolToken = ""
        }
    }

    // The dragged tool's token: a drag from another window brings it as
    // mime data, one within the window on the dragged picture.
    function tokenOf(drag) {
        const data = control ? drag.getDataAsString(control.toolMimeType) : ""
        return data || (drag.source && drag.source.toolToken ? drag.source.toolToken : "")
    }

    component StripDelegate: ToolbarItem {
        id: delegate
        required property int index
        required property var model
        property bool isStatic: false
        width: root.itemSize
        height: root.itemSize
        tool: model.toolType
        stroke: model.stroke
        fill: model.fill
        fillOpacity: model.fillOpacity
        isToolLocked: model.isToolLocked
        displayNumber: model.displayNumber
        isHorizontal: root.horizontal
        // Icons are shapes, which the software renderer does not clip:
        // favourites scrolled out of the list are hidden instead.
        readonly property Item view: ListView.view
        visible: !view || (root.horizontal
                           ? x + width > view.contentX + 1 && x < view.contentX + view.width - 1
                           : y + height > view.contentY + 1 && y < view.contentY + view.height - 1)
        // A slot its list makes later, or moves, shows whether it is the
        // picked tool: the strip marks only the slots it finds when the
        // selection changes.
        Component.onCompleted: if (root.control) root.control.OnItemShownAt(delegate, isStatic, index)
        onIndexChanged: if (root.control) root.control.OnItemShownAt(delegate, isStatic, index)
        onToolLockToggled: (locked) => root.control.SetToolLockedAt(isStatic, index, locked)
        // A screen reader's press is a tap.
        Accessible.onPressAction: root.control.OnItemClickAt(isStatic, index)
        Keys.onReturnPressed: root.control.OnItemKeyChosenAt(isStatic, index)
        Keys.onEnterPressed: root.control.OnItemKeyChosenAt(isStatic, index)
        Keys.onSpacePressed: root.control.OnItemKeyChosenAt(isStatic, index)
        Keys.onRightPressed: root.control.MoveFocus(isStatic, index, 1)
        Keys.onDownPressed: root.control.MoveFocus(isStatic, index, 1)
        Keys.onLeftPressed: root.control.MoveFocus(isStatic, index, -1)
        Keys.onUpPressed: root.control.MoveFocus(isStatic, index, -1)
        TapHandler {
            onTapped: {
                delegate.forceActiveFocus()
                root.control.OnItemClickAt(delegate.isStatic, delegate.index)
            }
        }
        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border.color: KvTheme.colour("Brush.Toolbar.Focus")
            visible: delegate.activeFocus
            radius: 4
        }
    }

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 8
        color: KvTheme.colour("Brush.Toolbar.Background")
        implicitWidth: layout.implicitWidth + 8
        implicitHeight: layout.implicitHeight + 8

        GridLayout {
            id: layout
            anchors.centerIn: parent
            flow: root.horizontal ? GridLayout.LeftToRight : GridLayout.TopToBottom
            rows: root.horizontal ? 1 : -1
            columns: root.horizontal ? -1 : 1
            rowSpacing: 2
            columnSpacing: 2

            Rectangle {
                objectName: "PART_DragGrid"
                Accessible.role: Accessible.Grip
                Accessible.name: qsTr("Move the toolbar")
                Layout.preferredWidth: root.horizontal ? 14 : root.itemSize
                Layout.preferredHeight: root.horizontal ? root.itemSize : 14
                color: "transparent"
                Column {
                    anchors.centerIn: parent
                    spacing: 2
                    Repeater {
                        model: 3
                        Rectangle { width: 10; height: 2; color: KvTheme.colour("Brush.Toolbar.Muted") }
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: containsMouse ? Qt.OpenHandCursor : Qt.ArrowCursor
                    onPressed: root.control.OnGripPressed()
                }
            }

            GridLayout {
                id: content
                objectName: "PART_ContentGrid"
                flow: layout.flow
                rows: layout.rows
                columns: layout.columns
                rowSpacing: 0
                columnSpacing: 0

                ListView {
                    id: staticList
                    objectName: "PART_StaticToolListView"
                    orientation: root.horizontal ? ListView.Horizontal : ListView.Vertical
                    interactive: false
                    model: root.control ? root.control.staticToolsModel : null
                    Layout.preferredWidth: root.horizontal ? count * root.itemSize : root.itemSize
                    Layout.preferredHeight: root.horizontal ? root.itemSize : count * root.itemSize
                    delegate: StripDelegate { isStatic: true }
                }

                ToolbarScrollChevron {
                    objectName: "PART_ChevronTopOrLeft"
                    orientation: root.horizontal ? 2 : 0
                    Layout.preferredWidth: root.horizontal ? 16 : root.itemSize
                    Layout.preferredHeight: root.horizontal ? root.itemSize : 16
                    activeChevronColour: KvTheme.colour("Brush.Toolbar.Foreground")
                    inactiveChevronColour: KvTheme.colour("Brush.Toolbar.Muted")
                    pointerOverColour: "#5AE284"
                    pointerDownColour: "#466666"
                    backgroundFadeColour: KvTheme.colour("Brush.Toolbar.Background")
                }

                ListView {
                    id: favourites
                    objectName: "PART_ToolListView"
                    orientation: root.horizontal ? ListView.Horizontal : ListView.Vertical
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: root.control ? root.control.toolsModel : null
                    readonly property int shown: Math.max(1, Math.min(count, root.fittingFavourites))
                    Layout.preferredWidth: root.horizontal ? shown * root.itemSize : root.itemSize
                    Layout.preferredHeight: root.horizontal ? root.itemSize : shown * root.itemSize
                    onContentXChanged: root.control.OnToolListViewChanged()
                    onContentYChanged: root.control.OnToolListViewChanged()
                    delegate: StripDelegate {
                        id: favourite
                        DragHandler {
                            id: dragHandler
                            // The slot stays in its list; its picture follows the pointer.
                            target: null
                            onCentroidChanged: if (active) favouriteDrag.follow(centroid.scenePosition)
                            onActiveChanged: {
                                if (active) {
                                    favouriteDrag.begin(favourite, root.control.OnDragItemsStartingAt(favourite.index),
                                                        centroid.scenePosition)
                                } else {
                                    // A drop on the bin takes this slot out of the list,
                                    // and its names with it: both are held first.
                                    const strip = root.control
                                    const proxy = favouriteDrag
                                    proxy.end()
                                    strip.OnDragItemsCompleted()
                                }
                            }
                        }
                    }
                    DropArea {
                        anchors.fill: parent
                        keys: [root.control ? root.control.toolMimeType : ""]
                        onDropped: (drop) => {
                            // An in-window drag carries its token on its source.
                            root.control.OnToolListDropToken(root.tokenOf(drop), Qt.point(drop.x, drop.y))
                            drop.acceptProposedAction()
                        }
                    }
                }

                ToolbarScrollChevron {
                    objectName: "PART_ChevronBottomOrRight"
                    orientation: root.horizontal ? 3 : 1
                    Layout.preferredWidth: root.horizontal ? 16 : root.itemSize
                    Layout.preferredHeight: root.horizontal ? root.itemSize : 16
                    activeChevronColour: KvTheme.colour("Brush.Toolbar.Foreground")
                    inactiveChevronColour: KvTheme.colour("Brush.Toolbar.Muted")
                    pointerOverColour: "#5AE284"
                    pointerDownColour: "#466666"
                    backgroundFadeColour: KvTheme.colour("Brush.Toolbar.Background")
                }
            }

            Rectangle {
                id: addButton
                objectName: "AddButton"
                Layout.preferredWidth: root.itemSize
                Layout.preferredHeight: root.itemSize
                color: "transparent"
                border.color: KvTheme.colour("Brush.Toolbar.Focus")
                border.width: activeFocus ? 1 : 0
                radius: 4
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Add a tool")
                Accessible.onPressAction: root.control.ExecuteAdd()
                Keys.onReturnPressed: root.control.ExecuteAdd()
                Keys.onEnterPressed: root.control.ExecuteAdd()
                Keys.onSpacePressed: root.control.ExecuteAdd()
                ToolTip.text: Accessible.name
                ToolTip.visible: addHover.hovered
                ToolTip.delay: 500
                HoverHandler { id: addHover }
                Text { anchors.centerIn: parent; text: "+"; color: KvTheme.colour("Brush.Toolbar.Foreground"); font.pixelSize: 22 }
                TapHandler { onTapped: root.control.ExecuteAdd() }
            }

            DropArea {
                id: bin
                objectName: "PART_Bin"
                visible: root.control ? root.control.binVisible : false
                // Shown only while a favourite is dragged: a screen reader
                // names where to let it go.
                Accessible.role: Accessible.Pane
                Accessible.name: qsTr("Remove from the toolbar")
                Layout.preferredWidth: root.itemSize
                Layout.preferredHeight: root.itemSize
                keys: [root.control ? root.control.toolMimeType : ""]
                onEntered: (drag) => root.control.OnBinDragEnter(root.tokenOf(drag))
                onExited: root.control.OnBinDragLeave(bin.drag.source && bin.drag.source.toolToken ? bin.drag.source.toolToken : "")
                onDropped: (drop) => {
                    root.control.OnBinDropToken(root.tokenOf(drop))
                    drop.acceptProposedAction()
                }
                Rectangle {
                    id: binFace
                    anchors.fill: parent
                    anchors.margins: 4
                    radius: 6
                    color: KvTheme.colour("Brush.Toolbar.Well")
                    border.color: KvTheme.colour("Brush.Toolbar.Muted")
                    Text { anchors.centerIn: parent; text: "\u2715"; color: KvTheme.colour("Brush.Toolbar.Foreground"); font.pixelSize: 18 }
                }
            }
        }
    }

    StateGroup {
        objectName: "Location"
        states: [State { name: "FloatingLeftOrRight" }, State { name: "DockedLeftOrRight" },
                 State { name: "FloatingTop" }, State { name: "DockedTopOrBottom" }]
    }
    StateGroup {
        objectName: "Bin"
        states: [State { name: "BinShownHorizontal" }, State { name: "BinShownVertical" },
                 State { name: "BinHiddenHorizontal" }, State { name: "BinHiddenVertical" }]
    }
    StateGroup {
        objectName: "BinOrientation"
        states: [State { name: "BinOrientationHorizontal" }, State { name: "BinOrientationVertical" }]
    }
    StateGroup {
        objectName: "BinPointer"
        states: [State { name: "BinPointerOver"; PropertyChanges { target: binFace; color: "#466666" } },
                 State { name: "BinPointerNotOver" }]
    }
}
