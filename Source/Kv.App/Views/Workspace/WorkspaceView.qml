import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Components
import Kestrova.Controls
import Kestrova.Themes
import Kestrova.Behaviors
import "qrc:/Kestrova/App/Components"
import "qrc:/Kestrova/App/Components/SingleElement"
import "qrc:/Kestrova/App/Components/Drawers"

// The window's workspace: chrome regions around the document region, the
// loading layer and the status slots over it, and the fading overlays.
// Regions are filled by the components their owners register.
Item {
    id: root
    objectName: "WorkspaceView"
    // The workspace follows the app's theme; its chrome reads the palette.
    Component.onCompleted: KvTheme.registerRoot()

    required property QtObject viewModel
    required property QtObject layout
    required property QtObject regions
    // The floating utilities collapse while the utility bar holds them.
    readonly property bool utilitiesFloat: root.viewModel.IsUtilityDisplayLocationOnUtilityBar !== true
    // The home screen and the document builder lie over the whole document
    // area: what they cover is hidden, so that neither a screen reader nor
    // Tab finds the document's controls beneath them.
    readonly property bool documentCovered: root.viewModel.IsDashboardActive === true
                                            || root.viewModel.IsDocBuilderActive === true

    // A fading control was used.
    signal interacted()

    // Set by the view while the diagnostics ask: regions the window keeps
    // transparent are tinted so that they can be seen.
    property bool debugShowTransparentRegion: false
    readonly property color debugTransparentRegionColour: "#4dff00ff"

    // Set by the view: the document's undo and redo, and its zoom lock.

    // Decides on files dragged in from other programs; none takes no drops.
    property QtObject dropTarget: null
    // Tabs dragged to and from this process's other windows; the drag
    // carries only a token under the private type.
    property QtObject tabDrag: null
    readonly property string tabMimeType: "application/x-kestrova-document-host-tab"
    // Held in a drawer's contents, which gives it no object parent to find it by.
    readonly property Item annotationsToggle: annotationsToggle
    readonly property Item pageSettings: pageSettings
    readonly property Item pageBackground: pageBackground
    readonly property Item protractorToggleHolder: protractorToggleHolder

    // Where the radial menu rests; set by the view.
    property QtObject radialPlacement: null

    // A finger's double tap where nothing above took it, for the radial menu.
    signal fingerDoubleTapped(point position)

    // The undo and redo and the page controls always fade; the zoom, the
    // page history and the page indicator only while their settings show them.
    function showOverlayControls(zoomShown, historyShown, pageIndicatorShown) {
        root.fadeOverlays([[undoRedoFadeOut, undoRedoFadeIn, true],
                           [pageNavigationControlsFadeOut, pageNavigationControlsFadeIn, true],
                           [zoomFadeOut, zoomFadeIn, zoomShown],
                           [navFadeOut, navFadeIn, historyShown],
                           [pageNavigationFadeOut, pageNavigationFadeIn, pageIndicatorShown]])
    }
    function hideOverlayControls(zoomShown, historyShown, pageIndicatorShown) {
        root.fadeOverlays([[undoRedoFadeIn, undoRedoFadeOut, true],
                           [pageNavigationControlsFadeIn, pageNavigationControlsFadeOut, true],
                           [zoomFadeIn, zoomFadeOut, zoomShown],
                           [navFadeIn, navFadeOut, historyShown],
                           [pageNavigationFadeIn, pageNavigationFadeOut, pageIndicatorShown]])
    }
    // Each row: the fade to stop, the one to begin, whether it runs.
    function fadeOverlays(rows) {
        for (const row of rows) {
            if (!row[2])
                continue
            row[0].stop()
            row[1].start()
        }
    }

    // How the chrome's states move: the auto dismiss slows them down, and
    // a state can be entered without them.
    property real autoDismissSpeedRatio: 1.0
    property bool chromeTransitionsEnabled: true
    readonly property int chromeAnimationDuration: 300
    // The chrome's state group is about to change.
    signal chromeStatesChanging()
    // The expander was pressed: the chrome moves on to its next state.
    signal chromeExpanderClicked()

    // What the chrome's states set; the regions follow it.
    QtObject {
        id: chrome
        objectName: "ChromeLayout"
        property real titleBarReveal: 1
        property real leftSideBarReveal: 1
        property real leftSideMenuReveal: 1
        property bool titleBarDocked: true
        // The docked title bar takes its room from the side menu once it is
        // all in; while it slides the menu follows its edge.
        readonly property bool titleBarTakesMenuRoom: titleBarDocked && titleBarReveal >= 1
        property bool leftSideBarDocked: true
        property bool leftSideMenuDocked: true
        property bool appIconVisible: true
        property bool appIconAlignedLeft: false
        property real expanderAngle: 0
    }

    // The chrome's state groups; their states are entered by name.
    Item {
        id: chromeStates
        objectName: "ChromeStates"
        onStateChanged: root.chromeStatesChanging()
        states: [
            State { name: "TopNoneLeftNoneMenuNone"; PropertyChanges { target: chrome; titleBarReveal: 0; leftSideBarReveal: 0; leftSideMenuReveal: 0; titleBarDocked: false; leftSideBarDocked: false; leftSideMenuDocked: false } },
            State { name: "TopNoneLeftOverMenuNone"; PropertyChanges { target: chrome; titleBarReveal: 0; leftSideBarReveal: 1; leftSideMenuReveal: 0; titleBarDocked: false; leftSideBarDocked: false; leftSideMenuDocked: false } },
            State { name: "TopNoneLeftOverMenuNone_Compact"; PropertyChanges { target: chrome; titleBarReveal: 0; leftSideBarReveal: 1; leftSideMenuReveal: 0; titleBarDocked: false; leftSideBarDocked: false; leftSideMenuDocked: false } },
            State { name: "TopNoneLeftOverMenuNone_Compact_Flick"; PropertyChanges { target: chrome; titleBarReveal: 0; leftSideBarReveal: 1; leftSideMenuReveal: 0; titleBarDocked: false; leftSideBarDocked: false; leftSideMenuDocked: false } },
            State { name: "TopNoneLeftDockMenuNone_Compact"; PropertyChanges { target: chrome; titleBarReveal: 0; leftSideBarReveal: 1; leftSideMenuReveal: 0; titleBarDocked: false; leftSideBarDocked: true; leftSideMenuDocked: false } },
            State { name: "TopOverLeftNoneMenuNone"; PropertyChanges { target: chrome; titleBarReveal: 1; leftSideBarReveal: 0; leftSideMenuReveal: 0; titleBarDocked: false; leftSideBarDocked: false; leftSideMenuDocked: false } },
            State { name: "TopOverLeftOverMenuNone"; PropertyChanges { target: chrome; titleBarReveal: 1; leftSideBarReveal: 1; leftSideMenuReveal: 0; titleBarDocked: false; leftSideBarDocked: false; leftSideMenuDocked: false } },
            State { name: "TopDockLeftNoneMenuNone"; PropertyChanges { target: chrome; titleBarReveal: 1; leftSideBarReveal: 0; leftSideMenuReveal: 0; titleBarDocked: true; leftSideBarDocked: false; leftSideMenuDocked: false } },
            State { name: "TopDockLeftOverMenuNone"; PropertyChanges { target: chrome; titleBarReveal: 1; leftSideBarReveal: 1; leftSideMenuReveal: 0; titleBarDocked: true; leftSideBarDocked: false; leftSideMenuDocked: false } },
            State { name: "TopDockLeftDockMenuNone"; PropertyChanges { target: chrome; titleBarReveal: 1; leftSideBarReveal: 1; leftSideMenuReveal: 0; titleBarDocked: true; leftSideBarDocked: true; leftSideMenuDocked: false } },
            State { name: "TopNoneLeftNoneMenuOver"; PropertyChanges { target: chrome; titleBarReveal: 0; leftSideBarReveal: 0; leftSideMenuReveal: 1; titleBarDocked: false; leftSideBarDocked: false; leftSideMenuDocked: false } },
            State { name: "TopNoneLeftNoneMenuOver_Toggle"; PropertyChanges { target: chrome; titleBarReveal: 0; leftSideBarReveal: 0; leftSideMenuReveal: 1; titleBarDocked: false; leftSideBarDocked: false; leftSideMenuDocked: false } },
            State { name: "TopNoneLeftOverMenuOver"; PropertyChanges { target: chrome; titleBarReveal: 0; leftSideBarReveal: 1; leftSideMenuReveal: 1; titleBarDocked: false; leftSideBarDocked: false; leftSideMenuDocked: false } },
            State { name: "TopNoneLeftOverMenuOver_Compact"; PropertyChanges { target: chrome; titleBarReveal: 0; leftSideBarReveal: 1; leftSideMenuReveal: 1; titleBarDocked: false; leftSideBarDocked: false; leftSideMenuDocked: false } },
            State { name: "TopNoneLeftOverMenuOver_Compact_Flick"; PropertyChanges { target: chrome; titleBarReveal: 0; leftSideBarReveal: 1; leftSideMenuReveal: 1; titleBarDocked: false; leftSideBarDocked: false; leftSideMenuDocked: false } },
            State { name: "TopNoneLeftDockMenuOver_Compact"; PropertyChanges { target: chrome; titleBarReveal: 0; leftSideBarReveal: 1; leftSideMenuReveal: 1; titleBarDocked: false; leftSideBarDocked: true; leftSideMenuDocked: false } },
            State { name: "TopNoneLeftDockMenuOver_Compact_Flick"; PropertyChanges { target: chrome; titleBarReveal: 0; leftSideBarReveal: 1; leftSideMenuReveal: 1; titleBarDocked: false; leftSideBarDocked: true; leftSideMenuDocked: false } },
            State { name: "TopOverLeftNoneMenuOver"; PropertyChanges { target: chrome; titleBarReveal: 1; leftSideBarReveal: 0; leftSideMenuReveal: 1; titleBarDocked: false; leftSideBarDocked: false; leftSideMenuDocked: false } },
            State { name: "TopOverLeftOverMenuOver"; PropertyChanges { target: chrome; titleBarReveal: 1; leftSideBarReveal: 1; leftSideMenuReveal: 1; titleBarDocked: false; leftSideBarDocked: false; leftSideMenuDocked: false } },
            State { name: "TopDockLeftNoneMenuOver"; PropertyChanges { target: chrome; titleBarReveal: 1; leftSideBarReveal: 0; leftSideMenuReveal: 1; titleBarDocked: true; leftSideBarDocked: false; leftSideMenuDocked: false } },
            State { name: "TopDockLeftOverMenuOver"; PropertyChanges { target: chrome; titleBarReveal: 1; leftSideBarReveal: 1; leftSideMenuReveal: 1; titleBarDocked: true; leftSideBarDocked: false; leftSideMenuDocked: false } },
            State { name: "TopDockLeftDockMenuOver"; PropertyChanges { target: chrome; titleBarReveal: 1; leftSideBarReveal: 1; leftSideMenuReveal: 1; titleBarDocked: true; leftSideBarDocked: true; leftSideMenuDocked: false } },
            State { name: "TopDockLeftDockMenuOver_Toggle"; PropertyChanges { target: chrome; titleBarReveal: 1; leftSideBarReveal: 1; leftSideMenuReveal: 1; titleBarDocked: true; leftSideBarDocked: true; leftSideMenuDocked: false } },
            State { name: "TopNoneLeftNoneMenuDock"; PropertyChanges { target: chrome; titleBarReveal: 0; leftSideBarReveal: 0; leftSideMenuReveal: 1; titleBarDocked: false; leftSideBarDocked: false; leftSideMenuDocked: true } },
            State { name: "TopNoneLeftNoneMenuDock_Flick"; PropertyChanges { target: chrome; titleBarReveal: 0; leftSideBarReveal: 0; leftSideMenuReveal: 1; titleBarDocked: false; leftSideBarDocked: false; leftSideMenuDocked: true } },
            State { name: "TopNoneLeftNoneMenuDock_Toggle"; PropertyChanges { target: chrome; titleBarReveal: 0; leftSideBarReveal: 0; leftSideMenuReveal: 1; titleBarDocked: false; leftSideBarDocked: false; leftSideMenuDocked: true } },
            State { name: "TopNoneLeftNoneMenuDock_Compact"; PropertyChanges { target: chrome; titleBarReveal: 0; leftSideBarReveal: 0; leftSideMenuReveal: 1; titleBarDocked: false; leftSideBarDocked: false; leftSideMenuDocked: true } },
            State { name: "TopNoneLeftOverMenuDock"; PropertyChanges { target: chrome; titleBarReveal: 0; leftSideBarReveal: 1; leftSideMenuReveal: 1; titleBarDocked: false; leftSideBarDocked: false; leftSideMenuDocked: true } },
            State { name: "TopNoneLeftOverMenuDock_Flick"; PropertyChanges { target: chrome; titleBarReveal: 0; leftSideBarReveal: 1; leftSideMenuReveal: 1; titleBarDocked: false; leftSideBarDocked: false; leftSideMenuDocked: true } },
            State { name: "TopNoneLeftOverMenuDock_Compact"; PropertyChanges { target: chrome; titleBarReveal: 0; leftSideBarReveal: 1; leftSideMenuReveal: 1; titleBarDocked: false; leftSideBarDocked: false; leftSideMenuDocked: true } },
            State { name: "TopNoneLeftDockMenuDock_Compact"; PropertyChanges { target: chrome; titleBarReveal: 0; leftSideBarReveal: 1; leftSideMenuReveal: 1; titleBarDocked: false; leftSideBarDocked: true; leftSideMenuDocked: true } },
            State { name: "TopNoneLeftDockMenuDock_Compact_Flick"; PropertyChanges { target: chrome; titleBarReveal: 0; leftSideBarReveal: 1; leftSideMenuReveal: 1; titleBarDocked: false; leftSideBarDocked: true; leftSideMenuDocked: true } },
            State { name: "TopOverLeftNoneMenuDock"; PropertyChanges { target: chrome; titleBarReveal: 1; leftSideBarReveal: 0; leftSideMenuReveal: 1; titleBarDocked: false; leftSideBarDocked: false; leftSideMenuDocked: true } },
            State { name: "TopOverLeftOverMenuDock"; PropertyChanges { target: chrome; titleBarReveal: 1; leftSideBarReveal: 1; leftSideMenuReveal: 1; titleBarDocked: false; leftSideBarDocked: false; leftSideMenuDocked: true } },
            State { name: "TopOverLeftOverMenuDock_Flick"; PropertyChanges { target: chrome; titleBarReveal: 1; leftSideBarReveal: 1; leftSideMenuReveal: 1; titleBarDocked: false; leftSideBarDocked: false; leftSideMenuDocked: true } },
            State { name: "TopDockLeftNoneMenuDock"; PropertyChanges { target: chrome; titleBarReveal: 1; leftSideBarReveal: 0; leftSideMenuReveal: 1; titleBarDocked: true; leftSideBarDocked: false; leftSideMenuDocked: true } },
            State { name: "TopDockLeftNoneMenuDock_Flick"; PropertyChanges { target: chrome; titleBarReveal: 1; leftSideBarReveal: 0; leftSideMenuReveal: 1; titleBarDocked: true; leftSideBarDocked: false; leftSideMenuDocked: true } },
            State { name: "TopDockLeftOverMenuDock"; PropertyChanges { target: chrome; titleBarReveal: 1; leftSideBarReveal: 1; leftSideMenuReveal: 1; titleBarDocked: true; leftSideBarDocked: false; leftSideMenuDocked: true } },
            State { name: "TopDockLeftOverMenuDock_Flick"; PropertyChanges { target: chrome; titleBarReveal: 1; leftSideBarReveal: 1; leftSideMenuReveal: 1; titleBarDocked: true; leftSideBarDocked: false; leftSideMenuDocked: true } },
            State { name: "TopDockLeftDockMenuDock"; PropertyChanges { target: chrome; titleBarReveal: 1; leftSideBarReveal: 1; leftSideMenuReveal: 1; titleBarDocked: true; leftSideBarDocked: true; leftSideMenuDocked: true } },
            State { name: "TopDockLeftDockMenuDock_Flick"; PropertyChanges { target: chrome; titleBarReveal: 1; leftSideBarReveal: 1; leftSideMenuReveal: 1; titleBarDocked: true; leftSideBarDocked: true; leftSideMenuDocked: true } },
            State { name: "TopDockLeftDockMenuDock_Toggle"; PropertyChanges { target: chrome; titleBarReveal: 1; leftSideBarReveal: 1; leftSideMenuReveal: 1; titleBarDocked: true; leftSideBarDocked: true; leftSideMenuDocked: true } }
        ]
        transitions: Transition {
            enabled: root.chromeTransitionsEnabled
            NumberAnimation {
                objectName: "ChromeTransitionAnimation"
                target: chrome
                properties: "titleBarReveal,leftSideBarReveal,leftSideMenuReveal"
                duration: root.autoDismissSpeedRatio > 0 ? root.chromeAnimationDuration / root.autoDismissSpeedRatio
                                                         : root.chromeAnimationDuration
                easing.type: Easing.OutCubic
            }
        }
    }
    Item {
        objectName: "SystemAppIconStates"
        states: [
            State { name: "AppIconDismissed"; PropertyChanges { target: chrome; appIconVisible: false; appIconAlignedLeft: false } },
            State { name: "AppIconDismissed_Compact"; PropertyChanges { target: chrome; appIconVisible: false; appIconAlignedLeft: true } },
            State { name: "AppIconAlignedTop"; PropertyChanges { target: chrome; appIconVisible: true; appIconAlignedLeft: false } },
            State { name: "AppIconAlignedLeft"; PropertyChanges { target: chrome; appIconVisible: true; appIconAlignedLeft: true } },
            State { name: "AppIconAlignedLeft_CompactBoth"; PropertyChanges { target: chrome; appIconVisible: true; appIconAlignedLeft: true } }
        ]
    }
    Item {
        objectName: "ChromeExpanderStates"
        states: [
            State { name: "TopNoneLeftNoneMenuNone"; PropertyChanges { target: chrome; expanderAngle: 180 } },
            State { name: "TopNoneLeftNoneMenuDock"; PropertyChanges { target: chrome; expanderAngle: 180 } },
            State { name: "TopNoneLeftNoneMenuOver"; PropertyChanges { target: chrome; expanderAngle: 180 } },
            State { name: "TopNoneLeftDockMenuNone"; PropertyChanges { target: chrome; expanderAngle: 180 } },
            State { name: "TopNoneLeftDockMenuDock"; PropertyChanges { target: chrome; expanderAngle: 180 } },
            State { name: "TopNoneLeftDockMenuOver"; PropertyChanges { target: chrome; expanderAngle: 180 } },
            State { name: "TopNoneLeftOverMenuNone"; PropertyChanges { target: chrome; expanderAngle: 180 } },
            State { name: "TopNoneLeftOverMenuDock"; PropertyChanges { target: chrome; expanderAngle: 180 } },
            State { name: "TopNoneLeftOverMenuOver"; PropertyChanges { target: chrome; expanderAngle: 180 } },
            State { name: "TopDockLeftNoneMenuNone"; PropertyChanges { target: chrome; expanderAngle: 0 } },
            State { name: "TopDockLeftNoneMenuDock"; PropertyChanges { target: chrome; expanderAngle: 0 } },
            State { name: "TopDockLeftNoneMenuOver"; PropertyChanges { target: chrome; expanderAngle: 0 } },
            State { name: "TopDockLeftDockMenuNone"; PropertyChanges { target: chrome; expanderAngle: 0 } },
            State { name: "TopDockLeftDockMenuDock"; PropertyChanges { target: chrome; expanderAngle: 0 } },
            State { name: "TopDockLeftDockMenuOver"; PropertyChanges { target: chrome; expanderAngle: 0 } },
            State { name: "TopDockLeftOverMenuNone"; PropertyChanges { target: chrome; expanderAngle: 0 } },
            State { name: "TopDockLeftOverMenuDock"; PropertyChanges { target: chrome; expanderAngle: 0 } },
            State { name: "TopDockLeftOverMenuOver"; PropertyChanges { target: chrome; expanderAngle: 0 } },
            State { name: "TopOverLeftNoneMenuNone"; PropertyChanges { target: chrome; expanderAngle: 180 } },
            State { name: "TopOverLeftNoneMenuDock"; PropertyChanges { target: chrome; expanderAngle: 180 } },
            State { name: "TopOverLeftNoneMenuOver"; PropertyChanges { target: chrome; expanderAngle: 180 } },
            State { name: "TopOverLeftDockMenuNone"; PropertyChanges { target: chrome; expanderAngle: 180 } },
            State { name: "TopOverLeftDockMenuDock"; PropertyChanges { target: chrome; expanderAngle: 180 } },
            State { name: "TopOverLeftDockMenuOver"; PropertyChanges { target: chrome; expanderAngle: 180 } },
            State { name: "TopOverLeftOverMenuNone"; PropertyChanges { target: chrome; expanderAngle: 180 } },
            State { name: "TopOverLeftOverMenuDock"; PropertyChanges { target: chrome; expanderAngle: 180 } },
            State { name: "TopOverLeftOverMenuOver"; PropertyChanges { target: chrome; expanderAngle: 180 } },
            State { name: "TopNoneLeftNoneMenuNone_Toggle"; PropertyChanges { target: chrome; expanderAngle: 180 } },
            State { name: "TopOverLeftOverMenuNone_Toggle"; PropertyChanges { target: chrome; expanderAngle: 180 } },
            State { name: "TopNoneLeftNoneMenuOver_Toggle"; PropertyChanges { target: chrome; expanderAngle: 180 } },
            State { name: "TopOverLeftOverMenuOver_Toggle"; PropertyChanges { target: chrome; expanderAngle: 180 } },
            State { name: "TopNoneLeftNoneMenuDock_Toggle"; PropertyChanges { target: chrome; expanderAngle: 180 } },
            State { name: "TopOverLeftOverMenuDock_Toggle"; PropertyChanges { target: chrome; expanderAngle: 180 } },
            State { name: "TopNoneLeftNoneMenuNone_Compact"; PropertyChanges { target: chrome; expanderAngle: 180 } },
            State { name: "TopNoneLeftOverMenuNone_Compact"; PropertyChanges { target: chrome; expanderAngle: 180 } },
            State { name: "TopNoneLeftDockMenuNone_Compact"; PropertyChanges { target: chrome; expanderAngle: 180 } },
            State { name: "TopNoneLeftOverMenuOver_Compact"; PropertyChanges { target: chrome; expanderAngle: 180 } },
            State { name: "TopNoneLeftDockMenuOver_Compact"; PropertyChanges { target: chrome; expanderAngle: 180 } },
            State { name: "TopNoneLeftOverMenuDock_Compact"; PropertyChanges { target: chrome; expanderAngle: 180 } },
            State { name: "TopNoneLeftDockMenuDock_Compact"; PropertyChanges { target: chrome; expanderAngle: 180 } }
        ]
        transitions: Transition {
            enabled: root.chromeTransitionsEnabled
            RotationAnimation {
                target: chrome
                property: "expanderAngle"
                direction: RotationAnimation.Shortest
                duration: root.autoDismissSpeedRatio > 0 ? root.chromeAnimationDuration / root.autoDismissSpeedRatio
                                                         : root.chromeAnimationDuration
            }
        }
    }

    Rectangle {
        id: applicationRootGrid
        objectName: "applicationRootGrid"
        anchors.fill: parent
        color: KvTheme.colour("Theme.Colour.Background")

        // The window's drag area while the window has no frame of its own:
        // it lies under the title bar, whose empty parts let presses through.
        Item {
            objectName: "ChromelessWindowDragRegion"
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: root.layout.TitleBarHeight
            visible: root.viewModel.IsChromelessWindowDragRegionAvailable === true
            Rectangle {
                anchors.fill: parent
                visible: root.debugShowTransparentRegion
                color: root.debugTransparentRegionColour
            }
        }
        // Where the pointer coming near reveals the chrome; the chrome's rules
        // read the pointer, so it takes no input.
        Item {
            objectName: "proximityHelper"
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 25
            enabled: false
            visible: root.viewModel.IsProximityShowAvailable === true
        }

        // Stands in for the drawn title bar until one is registered.
        Rectangle {
            id: tabStrip
            objectName: "TabStrip"
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: root.layout.TitleBarHeight * chrome.titleBarReveal
            visible: height > 0
            clip: true
            color: KvTheme.colour("Theme.Colour.Chrome")

            // A tab from another window of this process joins this strip.
            DropArea {
                objectName: "TabDropArea"
                anchors.fill: parent
                keys: [root.tabMimeType]
                enabled: root.tabDrag !== null
                onEntered: (drag) => {
                    drag.accepted = root.tabDrag.canAccept(drag.getDataAsString(root.tabMimeType))
                }
                onDropped: (drop) => {
                    if (root.tabDrag.drop(drop.getDataAsString(root.tabMimeType)))
                        drop.accept(Qt.MoveAction)
                }
            }

            Loader {
                objectName: "titleBarContainer"
                anchors.fill: parent
                // Room for the app icon while it sits in the title bar.
                anchors.leftMargin: chrome.appIconVisible && !chrome.appIconAlignedLeft ? 48 : 0
                source: root.regions.TitleBar
            }

            Row {
                objectName: "Tabs"
                visible: root.regions.TitleBar === ""
                anchors { left: parent.left; top: parent.top; bottom: parent.bottom; leftMargin: 8 }
                spacing: 2

                Repeater {
                    model: root.viewModel.DocumentHosts
                    delegate: Rectangle {
                        id: tab
                        required property string name
                        required property int index
                        readonly property bool selected: index === root.viewModel.DocumentHostIndex
                        objectName: "Tab_" + index
                        width: 180
                        height: tabStrip.height
                        Accessible.role: Accessible.PageTab
                        Accessible.name: root.viewModel.TabNames[tab.index] ?? tab.name
                        Accessible.selected: tab.selected
                        Accessible.onPressAction: root.viewModel.CommandSelectDocumentHost.execute(tab.index)
                        color: selected ? KvTheme.colour("Theme.Colour.Surface") : "transparent"

                        MouseArea {
                            objectName: "TabSelect"
                            anchors.fill: parent
                            onClicked: {
                                root.viewModel.CommandSelectDocumentHost.execute(tab.index)
                                root.interacted()
                            }
                        }

                        // Dragging the tab out starts a move to another window.
                        property string dragToken: ""
                        Drag.dragType: Drag.Automatic
                        Drag.supportedActions: Qt.MoveAction
                        Drag.mimeData: tab.dragToken === "" ? ({}) : ({ [root.tabMimeType]: tab.dragToken })
                        Drag.onDragFinished: {
                            if (root.tabDrag)
                                root.tabDrag.endDrag(tab.dragToken)
                            tab.dragToken = ""
                        }
                        DragHandler {
                            objectName: "TabDrag"
                            target: null
                            enabled: root.tabDrag !== null
                            onActiveChanged: {
                                if (!active)
                                    return
                                tab.dragToken = root.tabDrag.beginDrag(tab.index)
                                if (tab.dragToken !== "")
                                    tab.Drag.active = true
                            }
                        }
                        Text {
                            objectName: "TabName"
                            anchors { left: parent.left; right: closeButton.left; verticalCenter: parent.verticalCenter; leftMargin: 10 }
                            text: root.viewModel.TabNames[tab.index] ?? tab.name
                            color: KvTheme.colour("Theme.Colour.ChromeForeground")
                            elide: Text.ElideRight
                        }
                        Rectangle {
                            id: closeButton
                            objectName: "TabClose"
                            Accessible.role: Accessible.Button
                            Accessible.name: qsTr("Close tab")
                            Accessible.onPressAction: root.viewModel.CommandCloseDocumentHost.execute(tab.index)
                            anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: 6 }
                            width: 24
                            height: 24
                            radius: 4
                            color: closeArea.containsMouse ? KvTheme.colour("Theme.Colour.Hover") : "transparent"
                            Text {
                                anchors.centerIn: parent
                                text: "\u2715"
                                color: KvTheme.colour("Theme.Colour.ChromeForeground")
                            }
                            MouseArea {
                                id: closeArea
                                anchors.fill: parent
                                hoverEnabled: true
                                onClicked: root.viewModel.CommandCloseDocumentHost.execute(tab.index)
                            }
                        }
                    }
                }
            }
        }

        Loader {
            id: leftSideBarHolder
            objectName: "leftSideBarContainer"
            anchors { left: parent.left; top: tabStrip.bottom; bottom: parent.bottom }
            // Above the document area, which runs under it.
            z: 1
            // The side bar's view is placed here by its code-behind.
            width: (item || children.length > 0) ? root.layout.LeftSideBarWidth * chrome.leftSideBarReveal : 0
            clip: true
            source: root.regions.LeftSideBar
        }

        // Cycles the title bar, side bar and side menu; it points the way
        // the chrome will go.
        IconButton {
            objectName: "chromeExpander"
            label: qsTr("Show or hide the side bars")
            anchors { left: leftSideBarHolder.right; top: tabStrip.bottom; margins: 2 }
            z: 2
            width: 28
            height: 28
            text: "\u25b4"
            rotation: chrome.expanderAngle
            visible: root.viewModel.IsChromeExpanderVisible === true
            onClicked: { root.chromeExpanderClicked(); root.interacted() }
        }

        Item {
            id: documentArea
            objectName: "DocumentArea"
            anchors { left: parent.left; right: parent.right; top: tabStrip.bottom; bottom: parent.bottom }
            visible: !root.documentCovered

            // The document layer, inset by the docked toolbar and utility bar.
            GridEx {
                id: canvas
                objectName: "canvas"
                anchors {
                    fill: parent
                    leftMargin: root.layout.CanvasOffsetLeft
                    topMargin: root.layout.CanvasOffsetTop
                    rightMargin: root.layout.CanvasOffsetRight
                    bottomMargin: root.layout.CanvasOffsetBottom
                }
                Loader {
                    objectName: "DocumentRegion"
                    // The document's left an open side menu lies over, the
                    // side bar beside it included (the document runs under
                    // both); the narrow bar alone leaves it as it is.
                    readonly property real coveredLeft: leftSideMenuHolder.visible && leftSideMenuHolder.width > 0
                        ? Math.max(0, leftSideMenuHolder.x + leftSideMenuHolder.width - documentArea.x - canvas.x) : 0
                    visible: root.viewModel.IsDocumentReady && !root.viewModel.IsVisibleDocumentViewAccessDenied
                    source: root.regions.DocumentVM
                }
            }

            // The protractor lies over the document while it is active.
            Item {
                objectName: "ProtractorHolder"
                anchors.fill: parent
                visible: root.viewModel.IsDocumentReady
            }

            // The dial's read-outs over the document; they take no input.
            Item {
                objectName: "DialPropertyMenuHolder"
                anchors.fill: parent
                enabled: false
            }

            Loader {
                objectName: "StatusAccessDenied"
                anchors.fill: parent
                visible: root.viewModel.IsVisibleDocumentViewAccessDenied
                source: root.regions.StatusAccessDenied
            }

            // The status views the workspace composes in code, each over
            // the document area while its flag holds.
            Item {
                objectName: "StatusConverting"
                anchors.fill: parent
            }
            Item {
                objectName: "StatusUnavailable"
                anchors.fill: parent
                visible: root.viewModel.IsVisibleDocumentViewOnlineButUnavailable === true
            }
            Item {
                objectName: "StatusMigrating"
                anchors.fill: parent
                visible: root.viewModel.IsVisibleDocumentViewMigratingDocument === true
            }

            Loader {
                objectName: "activeDocumentOperationStatusViewPlaceholder"
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                visible: root.viewModel.IsVisibleDocumentOperationManager === true
                source: root.regions.StatusOperation
            }

            // The sound recorder and the sound player keep clear of the
            // toolbar; the view puts their panels in and sets the margins.
            Item {
                objectName: "soundRecorderViewContainer"
                anchors { left: parent.left; top: parent.top }
                width: childrenRect.width
                height: childrenRect.height
            }
            Item {
                objectName: "soundPlayerControlContainer"
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.top }
                width: childrenRect.width
                height: childrenRect.height
            }

            Rectangle {
                id: loadingLayer
                objectName: "LoadingLayer"
                anchors.fill: parent
                visible: root.viewModel.IsDocumentHostLoading
                readonly property color shade: KvTheme.colour("Theme.Colour.Background")
                color: Qt.rgba(shade.r, shade.g, shade.b, 0.8)
                BusyIndicator {
                    anchors.centerIn: parent
                    running: loadingLayer.visible
                }
            }

            // The on-screen shift key: down exactly while pressed or held.
            VirtualKeyButtonComponent {
                objectName: "VirtualKeyButton"
                anchors { left: parent.left; verticalCenter: parent.verticalCenter; margins: 12 }
                text: qsTr("Shift")
                visible: root.viewModel.IsVirtualShiftKeyVisible
                onKeyPressedChanged: function(pressed) { root.viewModel.IsVirtualShiftKeyPressed = pressed }
            }

            // The floating controls the keep-alive timer fades.
            UndoRedoComponent {
                id: undoRedo
                objectName: "UndoRedo"
                anchors { left: parent.left; bottom: parent.bottom; margins: 12 }
                // The "DisplayUndoRedo" setting hides them whatever else holds.
                visible: root.viewModel.IsDocumentReady && root.utilitiesFloat && root.viewModel.IsUndoRedoEnabled === true
                undoCommand: root.viewModel.CommandUndo
                redoCommand: root.viewModel.CommandRedo
            }
            Item {
                id: pageNavigationControls
                objectName: "PageNavigationControls"
                anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; margins: 12 }
                width: 120
                height: 36
            }
            // The page arrows at the document's sides, above the shift key and
            // in the side bar's void; they fade with the page controls.
            Item {
                objectName: "_NavigationControls"
                anchors.fill: canvas
                opacity: pageNavigationControls.opacity
                // Each arrow shows while the document can turn that way; one
                // hidden from code tells the view model so.
                IconButton {
                    id: previousPage
                    objectName: "DocumentNavigationButtonPrevious"
                    property bool shown: false
                    label: qsTr("Previous page")
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter; verticalCenterOffset: -44; leftMargin: 8 }
                    text: "\u2039"
                    visible: shown
                    onShownChanged: {
                        if (shown !== (root.viewModel.IsVisibleDocumentNavigationPrevious === true))
                            root.viewModel.IsVisibleDocumentNavigationPrevious = shown
                    }
                    onClicked: { root.viewModel.CommandDocumentNavigatePrevious.execute(); root.interacted() }
                }
                Binding { target: previousPage; property: "shown"; value: root.viewModel.IsVisibleDocumentNavigationPrevious === true }
                IconButton {
                    id: nextPage
                    objectName: "DocumentNavigationButtonNext"
                    property bool shown: false
                    label: qsTr("Next page")
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter; verticalCenterOffset: -44; rightMargin: 8 }
                    text: "\u203a"
                    visible: shown
                    onShownChanged: {
                        if (shown !== (root.viewModel.IsVisibleDocumentNavigationNext === true))
                            root.viewModel.IsVisibleDocumentNavigationNext = shown
                    }
                    onClicked: { root.viewModel.CommandDocumentNavigateNext.execute(); root.interacted() }
                }
                Binding { target: nextPage; property: "shown"; value: root.viewModel.IsVisibleDocumentNavigationNext === true }
            }
            ZoomControlsComponent {
                id: zoom
                objectName: "Zoom"
                anchors { right: parent.right; bottom: parent.bottom; margins: 12 }
                // Its fades skip it while the setting hides it, so the setting
                // hides it outright: at a start too, when nothing faded it out.
                visible: root.viewModel.IsDocumentReady && root.viewModel.IsZoomDisplayed && root.utilitiesFloat
                zoomScale: root.viewModel.ViewerScale
                isZoomLocked: root.viewModel.IsZoomLocked
                onInteracted: root.interacted()
                // A typed zoom goes back to the view model, which zooms the document.
                onZoomScaleChanged: {
                    if (zoomScale !== root.viewModel.ViewerScale)
                        root.viewModel.ViewerScale = zoomScale
                }
                // Typing a zoom puts the canvas in its zoom-edit mode, which
                // keeps the floating controls from fading meanwhile. Only the
                // shown zoom controls edit: the utility bar's twin is bound
                // to the same mode, and a hidden field would take its focus.
                onIsEditingZoomLevelChanged: {
                    if (visible && isEditingZoomLevel !== (root.viewModel.IsEditZoomLevel === true))
                        root.viewModel.IsEditZoomLevel = isEditingZoomLevel
                }
            }
            Binding {
                target: zoom; property: "isEditingZoomLevel"; when: zoom.visible
                value: root.viewModel.IsEditZoomLevel === true
            }
            // Opens the page manager over the document.
            IconButton {
                objectName: "PageManagerButton"
                label: qsTr("Page manager")
                anchors { left: pageNavigationControls.right; bottom: parent.bottom; margins: 12 }
                visible: root.viewModel.IsDocumentReady && root.utilitiesFloat
                text: "\u25a6"
                onClicked: { root.viewModel.CommandShowPageManager.execute(); root.interacted() }
            }
            // Moves the floating utilities onto the utility bar.
            IconButton {
                objectName: "btnUtilityBar"
                label: qsTr("Dock on the utility bar")
                anchors { left: undoRedo.right; bottom: parent.bottom; margins: 12 }
                visible: root.viewModel.IsDocumentReady && root.utilitiesFloat
                text: "\u2199"
                onClicked: { root.viewModel.CommandShowUtilityBar.execute(); root.interacted() }
            }
            // The page-jump history, each button shown while it can go.
            Row {
                id: nav
                objectName: "NavHistoryButtons"
                anchors { right: zoom.left; bottom: parent.bottom; margins: 12 }
                spacing: 2
                visible: root.viewModel.IsDocumentReady && root.viewModel.IsNavigationHistoryEnabled && root.utilitiesFloat
                IconButton {
                    objectName: "PageHistoryBackButton"
                    label: qsTr("Back")
                    text: "\u2190"
                    visible: root.viewModel.CommandPageHistoryBack.enabled
                    onClicked: { root.viewModel.CommandPageHistoryBack.execute(); root.interacted() }
                }
                IconButton {
                    objectName: "PageHistoryForwardButton"
                    label: qsTr("Forward")
                    text: "\u2192"
                    visible: root.viewModel.CommandPageHistoryForward.enabled
                    onClicked: { root.viewModel.CommandPageHistoryForward.execute(); root.interacted() }
                }
            }
            // The zoom section's drawer, beside the zoom controls.
            OpenLeftDrawerComponent {
                id: zoomDrawer
                objectName: "ZoomDrawer"
                anchors { right: nav.visible ? nav.left : zoom.left; bottom: parent.bottom; margins: 12 }
                visible: root.viewModel.IsDocumentReady && root.viewModel.IsZoomDisplayed && root.utilitiesFloat
                onInteracted: root.interacted()
                drawerContents: [
                    // One of the two shows: the one for the current state.
                    ButtonEx {
                        objectName: "SnappingOffButton"
                        toolTip: qsTr("Snapping")
                        Layout.margins: 4
                        Layout.preferredWidth: 40
                        Layout.preferredHeight: 40
                        background: "transparent"
                        borderBrush: "transparent"
                        content: "\u25a6"
                        visible: !root.viewModel.IsSnappingEnabled
                        onClicked: { root.viewModel.ToggleSnappingCommand.execute(); root.interacted() }
                    },
                    ButtonEx {
                        objectName: "SnappingOnButton"
                        toolTip: qsTr("Snapping")
                        Layout.margins: 4
                        Layout.preferredWidth: 40
                        Layout.preferredHeight: 40
                        background: KvTheme.colour("Theme.Colour.Accent")
                        borderBrush: "transparent"
                        foreground: KvTheme.colour("Theme.Colour.AccentForeground")
                        content: "\u25a6"
                        visible: root.viewModel.IsSnappingEnabled
                        onClicked: { root.viewModel.ToggleSnappingCommand.execute(); root.interacted() }
                    },
                    ToggleAnnotationsComponent {
                        id: annotationsToggle
                        objectName: "ToggleAnnotations"
                        Layout.margins: 4
                        onInteracted: root.interacted()
                    },
                    // The code-behind puts the protractor's toggle here.
                    Item {
                        id: protractorToggleHolder
                        objectName: "ProtractorToggleHolder"
                        Layout.margins: 4
                        implicitWidth: children.length > 0 ? 40 : 0
                        implicitHeight: 40
                    },
                    ConfigurePageSettingsComponent {
                        id: pageSettings
                        objectName: "PageSettings"
                        Layout.margins: 4
                        isZoomLocked: root.viewModel.IsZoomLocked
                        onInteracted: root.interacted()
                    },
                    ChoosePageBackgroundComponent {
                        id: pageBackground
                        objectName: "PageBackground"
                        Layout.margins: 4
                        onInteracted: root.interacted()
                    }
                ]
            }
            Rectangle {
                id: pageNavigation
                objectName: "PageIndicator"
                anchors { right: parent.right; top: parent.top; margins: 12 }
                width: 96
                height: 32
                radius: 4
                color: KvTheme.colour("Theme.Colour.Surface")
                visible: root.viewModel.IsPageIndicatorEnabled && root.utilitiesFloat
                TextInput {
                    id: pageInput
                    objectName: "PageNumberInput"
                    anchors.centerIn: parent
                    color: KvTheme.colour("Theme.Colour.Foreground")
                    validator: IntValidator { bottom: 0; top: Math.max(1, root.viewModel.ActiveDocumentPageCount) }
                    text: root.viewModel.ActiveDocumentActivePageNumber
                    // Typing a page number is the canvas's page-indicator edit
                    // mode, both ways; the utility bar's twin has its own.
                    onActiveFocusChanged: {
                        if (pageNavigation.visible && activeFocus !== (root.viewModel.IsEditModePageIndicator === true))
                            root.viewModel.IsEditModePageIndicator = activeFocus
                    }
                    // The mode ended elsewhere ends the typing.
                    readonly property bool editMode: root.viewModel.IsEditModePageIndicator === true
                    onEditModeChanged: if (!editMode && activeFocus) focus = false
                    onEditingFinished: {
                        root.viewModel.ActiveDocumentActivePageNumber = parseInt(text)
                        text = Qt.binding(function() { return root.viewModel.ActiveDocumentActivePageNumber })
                        root.interacted()
                    }
                }
            }
        }

        // Shown while a chrome panel waits to be dismissed: a press on it
        // dismisses the panel. Its visibility is the light-dismiss service's state.
        Item {
            objectName: "LightDismissLayer"
            anchors.fill: parent
            visible: false
            Rectangle {
                anchors.fill: parent
                visible: root.debugShowTransparentRegion
                color: root.debugTransparentRegionColour
            }
        }
        Loader {
            objectName: "toolbarHostContainer"
            // Beside the side bar, which covers the document area's left edge:
            // a toolbar on the left stands clear of it.
            anchors { fill: documentArea; leftMargin: leftSideBarHolder.width }
            visible: !root.documentCovered
            source: root.regions.ToolbarHost
        }
        Loader {
            objectName: "BannerStackContainer"
            anchors { left: documentArea.left; right: documentArea.right; top: documentArea.top }
            source: root.regions.BannerStack
        }
        // The radial tool menu, centred on the holder's translation: the
        // placement sets it, the user drags and flings it within the flick
        // padding of the window's edges.
        Item {
            id: radialMenuHolder
            objectName: "RadialMenuHolder"
            readonly property point placed: root.radialPlacement
                ? Qt.point(root.radialPlacement.TranslateX, root.radialPlacement.TranslateY) : Qt.point(0, 0)
            onPlacedChanged: radialFlick.MoveTo(placed.x, placed.y)
            Component.onCompleted: radialFlick.MoveTo(placed.x, placed.y)
            width: 0; height: 0
            z: 60
            // The document's menu: not over the home screen or the builder.
            visible: root.viewModel.IsVisibleRadialMenu && !root.documentCovered && root.viewModel.IsDocBuilderActive !== true
            Interaction.behaviors: [
                FlickAndBounce {
                    id: radialFlick
                    objectName: "RadialMenuFlick"
                    thumb: radialMenu
                    padding: root.radialPlacement ? root.radialPlacement.FlickPadding : 0
                }
            ]
            KvPdfRadialMenu {
                id: radialMenu
                objectName: "RadialMenu"
                x: -width / 2; y: -height / 2
                width: 300; height: 300
            }
        }
        Loader {
            id: leftSideMenuHolder
            objectName: "leftSideMenuContainer"
            // Set once the window's side-menu host sits in here.
            property bool hostedMenu: false
            // Beside the side bar, as far out as the bar shows.
            anchors { left: parent.left; top: tabStrip.bottom }
            // The window's height, less a docked title bar; an overlaid or
            // sliding one, which the menu stays under, as far as it shows.
            height: Math.max(0, root.layout.MenuHeightCurrent - (chrome.titleBarTakesMenuRoom ? 0 : tabStrip.height))
            anchors.leftMargin: hostedMenu ? root.layout.LeftSideBarWidth * chrome.leftSideBarReveal : 0
            width: (item || hostedMenu) ? root.layout.LastMenuWidth * chrome.leftSideMenuReveal : 0
            clip: true
            // A menu sliding away takes no more clicks: they reach what it uncovers.
            enabled: chromeStates.state.indexOf("MenuNone") < 0
            // Shut, what it holds is neither on the screen nor reported as
            // showing: the clip alone leaves it in the tree and the Tab order.
            visible: enabled || width > 0
            source: root.regions.LeftSideMenu
        }
        Loader {
            objectName: "systemAppIconContainer"
            anchors { left: parent.left; top: parent.top }
            visible: chrome.appIconVisible
            source: root.regions.SystemAppIcon
        }

        // A plain bordered panel stands for the shadow behind overlays.
        Rectangle {
            objectName: "ShadowPanel"
            anchors.fill: overlayRegion
            anchors.margins: -1
            visible: overlayRegion.item !== null
            color: "transparent"
            border.color: "#66000000"
            border.width: 1
        }
        // Beside the side bar, which the document runs under but a screen
        // over it must not.
        Loader {
            id: overlayRegion
            objectName: "OverlayRegion"
            anchors { left: leftSideBarHolder.right; right: documentArea.right; top: documentArea.top; bottom: documentArea.bottom }
            source: root.regions.OverlayVM
        }
        // Beside the side bar and under the tabs, like the builder.
        Loader {
            objectName: "DashboardRegion"
            anchors { left: leftSideBarHolder.right; right: parent.right; top: tabStrip.bottom; bottom: parent.bottom }
            visible: root.viewModel.IsDashboardActive
            source: root.regions.DashboardVM
        }
        // Beside the side bar and under the tabs, which lead back to a document.
        Loader {
            objectName: "DocBuilderRegion"
            anchors { left: leftSideBarHolder.right; right: parent.right; top: tabStrip.bottom; bottom: parent.bottom }
            visible: root.viewModel.IsDocBuilderActive
            source: root.regions.DocBuilderVM
        }

        // The unavailable-tool panel (faded by the window's overlays) and
        // the slot of the message that slides in from the right.
        Item {
            objectName: "UnavailableToolNotification"
            anchors { horizontalCenter: documentArea.horizontalCenter; bottom: documentArea.bottom; bottomMargin: 72 }
            width: childrenRect.width
            height: childrenRect.height
            z: 75
            opacity: 0
            visible: opacity > 0
        }
        Item {
            objectName: "PopOverMessageSlot"
            anchors { right: parent.right; top: tabStrip.bottom; topMargin: 12 }
            width: 340
            height: childrenRect.height
            z: 76
        }
        // The rating workflow's overlay, over the document.
        Item {
            objectName: "_InAppRatingPlaceholder"
            x: documentArea.x
            y: documentArea.y
            width: documentArea.width
            height: documentArea.height
            z: 77
        }

        // The window's modal regions, over everything else in it: context
        // tips, the legacy form over the page (its shade takes the pointer)
        // and the closable modal container. The modal presenter fills them.
        Item {
            objectName: "_ContextTipPlaceholder"
            anchors.fill: parent
            z: 80
        }
        Rectangle {
            id: legacyModalRegion
            objectName: "_LegacyModalDialog"
            anchors.fill: parent
            z: 90
            property bool active: false
            visible: active
            color: "#66000000"
            // Presses, the wheel and hovering stop here: the document below
            // neither scrolls nor follows the pointer while a form is open.
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
                hoverEnabled: true
                onWheel: (wheel) => wheel.accepted = true
                Accessible.ignored: true
            }
        }
        Item {
            id: modalViewRegion
            objectName: "_ModalViewPlaceholder"
            anchors.fill: parent
            z: 100
            property bool active: false
            visible: active
        }
    }

    TapHandler {
        objectName: "FingerDoubleTap"
        acceptedDevices: PointerDevice.TouchScreen
        onDoubleTapped: (eventPoint) => root.fingerDoubleTapped(eventPoint.position)
    }

    // PDF files dropped from other programs open in tabs, as links; while a
    // modal or form is up, a drop is its own (the template dialog takes files).
    DropArea {
        objectName: "FileDropArea"
        anchors.fill: parent
        keys: ["text/uri-list"]
        enabled: root.dropTarget !== null && !modalViewRegion.active && !legacyModalRegion.active
        onEntered: (drag) => {
            if (root.dropTarget.acceptsDrag(drag.urls))
                drag.accept(Qt.LinkAction)
            else
                drag.accepted = false
        }
        // Each move answers the other program again: a link, as at the
        // entry, or the window would report a copy while the drag goes on.
        onPositionChanged: (drag) => drag.accept(Qt.LinkAction)
        onDropped: (drop) => {
            if (root.dropTarget.drop(drop.urls) > 0)
                drop.accept(Qt.LinkAction)
        }
    }

    // The fades of the floating controls, begun one by one.
    NumberAnimation { id: undoRedoFadeIn; objectName: "UndoRedoFadeIn"; target: undoRedo; property: "opacity"; to: 1; duration: 200 }
    NumberAnimation { id: pageNavigationControlsFadeIn; objectName: "PageNavigationControlsFadeIn"; target: pageNavigationControls; property: "opacity"; to: 1; duration: 200 }
    NumberAnimation { id: zoomFadeIn; objectName: "ZoomFadeIn"; target: zoom; property: "opacity"; to: 1; duration: 200 }
    NumberAnimation { id: navFadeIn; objectName: "NavFadeIn"; target: nav; property: "opacity"; to: 1; duration: 200 }
    NumberAnimation { id: pageNavigationFadeIn; objectName: "PageNavigationFadeIn"; target: pageNavigation; property: "opacity"; to: 1; duration: 200 }
    NumberAnimation { id: undoRedoFadeOut; objectName: "UndoRedoFadeOut"; target: undoRedo; property: "opacity"; to: 0; duration: 400 }
    NumberAnimation { id: pageNavigationControlsFadeOut; objectName: "PageNavigationControlsFadeOut"; target: pageNavigationControls; property: "opacity"; to: 0; duration: 400 }
    NumberAnimation { id: zoomFadeOut; objectName: "ZoomFadeOut"; target: zoom; property: "opacity"; to: 0; duration: 400 }
    NumberAnimation { id: navFadeOut; objectName: "NavFadeOut"; target: nav; property: "opacity"; to: 0; duration: 400 }
    NumberAnimation { id: pageNavigationFadeOut; objectName: "PageNavigationFadeOut"; target: pageNavigation; property: "opacity"; to: 0; duration: 400 }
}
