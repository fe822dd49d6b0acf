import QtQuick
import QtQuick.Controls
import Kestrova.Controls
import Kestrova.Themes

// A window's toolbar: the strip of its orientation, the flyout with the
// catalogue or the style panel, and the balloon with the toolbar's tips.
Item {
    id: root
    objectName: "MyRoot"
    property QtObject view
    readonly property var vm: view ? view.viewModel : null
    readonly property string orientation: view ? view.orientationState : "Right"
    readonly property Item strip: vm && vm.IsHorizontalOrientation ? horizontalToolbar : verticalToolbar
    enabled: vm ? vm.IsEnabled : false
    implicitWidth: strip.implicitWidth
    implicitHeight: strip.implicitHeight

    ToolStrip {
        id: verticalToolbar
        objectName: "_verticalToolbar"
        // The window's height less the edge margins: all the favourites
        // show while they fit.
        room: root.parent ? root.parent.height - 20 : 0
        visible: root.vm ? root.vm.IsVerticalOrientation : true
        width: implicitWidth
        height: Math.min(implicitHeight, root.height)
        anchors.verticalCenter: parent.verticalCenter
    }
    ToolStrip {
        id: horizontalToolbar
        objectName: "_horizontalToolbar"
        room: root.parent ? root.parent.width - 20 : 0
        visible: root.vm ? root.vm.IsHorizontalOrientation : false
        width: Math.min(implicitWidth, root.width)
        height: implicitHeight
        anchors.horizontalCenter: parent.horizontalCenter
    }

    // A tip's action: a link a tap, Enter, Space or a screen reader runs.
    component TipLink: Text {
        id: link
        signal activated()
        color: "#5AE284"
        font.underline: activeFocus
        activeFocusOnTab: true
        Accessible.role: Accessible.Link
        Accessible.name: text
        Accessible.onPressAction: link.activated()
        Keys.onReturnPressed: link.activated()
        Keys.onEnterPressed: link.activated()
        Keys.onSpacePressed: link.activated()
        TapHandler { onTapped: link.activated() }
    }

    component CatalogueEntry: Rectangle {
        id: entry
        objectName: "catalogueEntry"
        required property var modelData
        readonly property int key: modelData.key
        readonly property var toolType: modelData.toolType
        readonly property bool changeMode: root.vm ? root.vm.IsChangeTool : false
        width: 96
        height: 88
        radius: 6
        color: hover.hovered ? KvTheme.colour("Brush.Toolbar.Hover") : KvTheme.colour("Brush.Toolbar.Background")
        HoverHandler { id: hover }
        TapHandler {
            onDoubleTapped: root.view.OnGridViewItemDoubleTapped(entry.key)
        }
        // In change mode each kind shows in the colours of the tool being
        // changed.
        readonly property QtObject changeFace: changeMode && root.view && root.view.changeFace.shown
                                               ? root.view.changeFace : null
        ToolIcon {
            id: icon
            objectName: "catalogueEntryIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 6
            width: 40
            height: 40
            tool: entry.toolType
            stroke: entry.changeFace ? entry.changeFace.stroke : entry.modelData.stroke
            fill: entry.changeFace ? entry.changeFace.fill : entry.modelData.fill
            fillOpacity: entry.changeFace ? entry.changeFace.fillOpacity : entry.modelData.fillOpacity
        }
        Text {
            objectName: "catalogueEntryName"
            anchors { left: parent.left; right: parent.right; top: icon.bottom; topMargin: 2 }
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: entry.modelData.name
            color: KvTheme.colour("Brush.Toolbar.Foreground")
            font.pixelSize: 11
        }
        IconButton {
            objectName: entry.changeMode ? "catalogueChangeButton" : "catalogueAddButton"
            label: entry.changeMode ? qsTr("Change to %1").arg(entry.modelData.name) : qsTr("Add %1").arg(entry.modelData.name)
            anchors { right: parent.right; bottom: parent.bottom; margins: 2 }
            width: 24
            height: 20
            text: entry.changeMode ? "\u21c4" : "+"
            onClicked: root.view.ExecuteEntry(entry.key, entry.changeMode)
        }
        Rectangle {
            id: handle
            objectName: "catalogueDragHandle"
            visible: !entry.changeMode
            // Drags the tool onto the strip; the add button does the same by a press.
            Accessible.role: Accessible.Grip
            Accessible.name: qsTr("Drag %1 to the toolbar").arg(entry.modelData.name)
            anchors { left: parent.left; bottom: parent.bottom; margins: 2 }
            width: 24
            height: 20
            radius: 3
            color: KvTheme.colour("Brush.Toolbar.Well")
            Text { anchors.centerIn: parent; text: "\u2630"; color: KvTheme.colour("Brush.Toolbar.Muted"); font.pixelSize: 12 }
            MouseArea {
                id: handleArea
                anchors.fill: parent
                drag.target: catalogueDrag
                drag.threshold: 4
                // The picture stays centred under the pointer: the drop lands
                // where the user lets go, however fast the first move was.
                drag.smoothed: false
                onPressed: (mouse) => {
                    const at = mapToItem(catalogueDrag.parent, mouse.x, mouse.y)
                    catalogueDrag.x = at.x - catalogueDrag.width / 2
                    catalogueDrag.y = at.y - catalogueDrag.height / 2
                    catalogueDrag.entry = entry
                }
                drag.onActiveChanged: {
                    if (drag.active)
                        catalogueDrag.begin(entry)
                    else
                        catalogueDrag.end()
                }
            }
        }
    }

    // The catalogue entry under drag: a 35 x 35 picture of it, carrying the
    // favourite's token to the strip's list.
    Item {
        id: catalogueDrag
        objectName: "catalogueDragProxy"
        parent: root
        z: 100
        width: 35
        height: 35
        visible: Drag.active
        property Item entry
        property string toolToken: ""
        Drag.keys: [root.view ? root.view.toolMimeType : ""]
        Drag.hotSpot: Qt.point(width / 2, height / 2)
        Image { id: dragImage; anchors.fill: parent }
        function begin(source) {
            toolToken = root.view.OnGridDragStarted(source.key)
            if (toolToken === "")
                return
            source.grabToImage(function(result) { dragImage.source = result.url }, Qt.size(35, 35))
            Drag.active = true
        }
        function end() {
            if (Drag.active)
                Drag.drop()
            Drag.active = false
            root.view.OnGridDragEnded(toolToken)
            toolToken = ""
        }
    }

    // The flyout beside the strip.
    Rectangle {
        id: editContent
        objectName: "_editContent"
        // Its keys are its own while it has the focus: Escape closes it alone.
        readonly property bool isPopup: true
        visible: root.vm ? root.vm.IsFlyoutOpen : false
        width: 440
        height: Math.min(480, Math.max(200, root.parent ? root.parent.height - 40 : 480))
        color: KvTheme.colour("Brush.Toolbar.Panel")
        border.color: KvTheme.colour("Brush.Toolbar.Border")
        radius: 8
        x: root.orientation === "Left" ? root.strip.width + 8
           : root.orientation === "Right" ? -width - 8 : Math.max(0, (root.width - width) / 2)
        y: root.orientation === "Top" ? root.strip.height + 8
           : root.orientation === "Bottom" ? -height - 8 : 0
        Keys.onEscapePressed: if (root.vm) root.vm.CloseCommand.execute()
        // A closed flyout keeps no keys: they go back to the document.
        onVisibleChanged: if (!visible && search.activeFocus) search.focus = false

        Item {
            id: addPanel
            objectName: "addToolPanel"
            anchors.fill: parent
            anchors.margins: 10
            visible: root.vm ? root.vm.IsAddToolOpen : false
            readonly property bool searching: root.vm ? root.vm.SearchResults !== "" : false
            // The pages of tools are made the first time the panel opens and
            // kept: they cost the start some 50 ms.
            property bool opened: false
            onVisibleChanged: if (visible) opened = true

            Text {
                id: title
                objectName: "addToolTitle"
                text: root.vm ? root.vm.FlyoutTitle : ""
                color: KvTheme.colour("Brush.Toolbar.Foreground")
                font.pixelSize: 16
                visible: root.vm ? !root.vm.IsChangeTool : true
            }
            IconButton {
                objectName: "addToolCloseButton"
                label: qsTr("Close")
                anchors.right: parent.right
                width: 28
                height: 28
                text: "\u2715"
                onClicked: root.vm.CloseCommand.execute()
            }
            Button {
                objectName: "addToolCancelButton"
                anchors.right: parent.right
                anchors.rightMargin: 34
                height: 28
                text: qsTr("Cancel")
                visible: root.vm ? root.vm.IsChangeTool : false
                onClicked: root.vm.CancelChangeCommand.execute()
            }
            TextField {
                id: search
                objectName: "addToolSearchBox"
                anchors { left: parent.left; right: parent.right; top: title.bottom; topMargin: 10 }
                placeholderText: qsTr("Search tools")
                Accessible.name: placeholderText
                text: root.vm ? root.vm.SearchResults : ""
                onTextEdited: if (root.vm) root.vm.SearchResults = text
                Keys.onEscapePressed: root.vm.CloseCommand.execute()
            }
            TabBar {
                id: tabs
                objectName: "NewToolNavigationView"
                anchors { left: parent.left; right: parent.right; top: search.bottom; topMargin: 8 }
                visible: !addPanel.searching
                currentIndex: pages.currentIndex
                onCurrentIndexChanged: {
                    if (!root.vm || currentIndex < 0)
                        return
                    pages.currentIndex = currentIndex
                    if (currentIndex === 0) root.vm.IsDrawSelected = true
                    else if (currentIndex === 1) root.vm.IsInsertSelected = true
                    else if (currentIndex === 2) root.vm.IsMeasureSelected = true
                    else if (currentIndex === 3) root.vm.IsSelectSelected = true
                }
                TabButton { text: qsTr("Draw") }
                TabButton { text: qsTr("Insert") }
                TabButton { text: qsTr("Measure") }
                TabButton { text: qsTr("Select") }
            }
            SwipeView {
                id: pages
                objectName: "NewToolFlipView"
                anchors { left: parent.left; right: parent.right; top: tabs.bottom; topMargin: 8; bottom: parent.bottom }
                visible: !addPanel.searching
                clip: true
                onCurrentIndexChanged: tabs.currentIndex = currentIndex
                // The group the view model chooses, again after a tab or a
                // swipe set the page (which would end a plain binding).
                Binding on currentIndex {
                    value: !root.vm ? 0 : root.vm.IsSelectSelected ? 3 : root.vm.IsMeasureSelected ? 2
                           : root.vm.IsInsertSelected ? 1 : 0
                }
                Repeater {
                    model: root.view && addPanel.opened ? root.view.groups : []
                    GridView {
                        required property var modelData
                        // The pages beside the chosen group lie outside the
                        // clip: hidden, so a screen reader does not read
                        // their tools as showing. While a swipe moves them
                        // into view they show.
                        visible: SwipeView.isCurrentItem || pages.contentItem.moving
                        clip: true
                        cellWidth: 100
                        cellHeight: 92
                        model: modelData
                        delegate: CatalogueEntry {}
                    }
                }
            }
            Text {
                id: resultsLabel
                objectName: "addToolResultsLabel"
                anchors { left: parent.left; top: search.bottom; topMargin: 8 }
                visible: addPanel.searching
                text: qsTr("Results")
                color: KvTheme.colour("Brush.Toolbar.Muted")
            }
            GridView {
                objectName: "_addToolGridView"
                anchors { left: parent.left; right: parent.right; top: resultsLabel.bottom; topMargin: 6; bottom: parent.bottom }
                visible: addPanel.searching
                clip: true
                cellWidth: 100
                cellHeight: 92
                model: root.view && addPanel.opened ? root.view.filteredEntries : []
                delegate: CatalogueEntry {}
            }
        }

        // The tool style panel, made the first time it opens and kept.
        Item {
            objectName: "_editToolContainer"
            anchors.fill: parent
            anchors.margins: 10
            visible: root.vm ? root.vm.IsEditToolOpen : false
        }
    }

    // The tips: beside the tool they point at, on the strip's side.
    Rectangle {
        id: toolTip
        objectName: "_toolTip"
        readonly property rect margin: root.view ? root.view.balloonMargin : Qt.rect(0, 0, 0, 0)
        readonly property string side: root.view ? root.view.arrowSide : "top"
        visible: root.view ? root.view.balloonVisible : false
        opacity: root.view && root.view.tooltipState === "TooltipVisible" ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 100 } }
        width: tipContent.width + 16
        height: tipContent.height + 16
        radius: 6
        color: "#2A313B"
        border.color: "#5AE284"
        x: side === "left" ? root.strip.width + margin.x
           : side === "right" ? -width - margin.width : margin.x
        y: side === "top" ? root.strip.height + margin.y
           : side === "bottom" ? -height - margin.height : margin.y
        Rectangle {
            objectName: "tipArrow"
            width: 10
            height: 10
            rotation: 45
            color: parent.color
            x: toolTip.side === "left" ? -5 : toolTip.side === "right" ? toolTip.width - 5
               : Math.max(4, Math.min(toolTip.width - 14, (root.view ? root.view.arrowOffset : 0) + 19))
            y: toolTip.side === "top" ? -5 : toolTip.side === "bottom" ? toolTip.height - 5
               : Math.max(4, Math.min(toolTip.height - 14, (root.view ? root.view.arrowOffset : 0) - 5))
        }
        Column {
            id: tipContent
            objectName: "_toolTipContent"
            x: 8
            y: 8
            spacing: 6
            readonly property var tip: root.vm ? root.vm.Tooltip : undefined
            // The kinds: disabled tool 0, snapshot 1, tool lock 2, sound 3.
            Column {
                id: disabledTip
                objectName: "disabledToolTip"
                visible: tipContent.tip === 0
                spacing: 4
                readonly property QtObject face: root.view ? root.view.disabledFace : null
                Row {
                    spacing: 6
                    visible: parent.face ? parent.face.shown : false
                    ToolIcon {
                        objectName: "disabledToolIcon"
                        width: 24
                        height: 24
                        tool: disabledTip.face && disabledTip.face.shown ? disabledTip.face.toolType : 0
                        stroke: disabledTip.face ? disabledTip.face.stroke : "transparent"
                        fill: disabledTip.face ? disabledTip.face.fill : "transparent"
                        fillOpacity: disabledTip.face ? disabledTip.face.fillOpacity : 1
                    }
                    Text {
                        objectName: "disabledToolName"
                        anchors.verticalCenter: parent.verticalCenter
                        color: "#FFFFFF"
                        font.bold: true
                        text: disabledTip.face ? disabledTip.face.name : ""
                    }
                }
                Text { color: "#FFFFFF"; text: qsTr("This tool is not available for this document") }
                TipLink {
                    text: qsTr("I want this feature")
                    onActivated: root.vm.FeatureWantedCommand.execute()
                }
            }
            Column {
                objectName: "snapshotTip"
                visible: tipContent.tip === 1
                spacing: 4
                Text { color: "#FFFFFF"; text: qsTr("Drag over the page to take a snapshot") }
                TipLink {
                    text: qsTr("Don't show again")
                    onActivated: root.vm.SnapshotTooltipDontShowCommand.execute()
                }
            }
            Column {
                objectName: "toolLockTip"
                visible: tipContent.tip === 2
                spacing: 4
                Text { color: "#FFFFFF"; text: qsTr("Tap the lock to keep this tool after each use") }
                TipLink {
                    text: qsTr("Don't show again")
                    onActivated: root.vm.RepeatedUseDontShowCommand.execute()
                }
            }
            Column {
                objectName: "soundTip"
                visible: tipContent.tip === 3
                spacing: 4
                Text { color: "#FFFFFF"; text: qsTr("Tap the page to record a sound") }
                TipLink {
                    text: qsTr("Don't show again")
                    onActivated: root.vm.SoundTooltipDontShowCommand.execute()
                }
            }
        }
    }
}
