import QtQuick
import QtQuick.Controls
import Kestrova.Themes
import "qrc:/Kestrova/App/Views/Workspace/Chrome/Common"

// One window's title bar: the documents manager and new-document buttons,
// the strip of document tabs, the full-screen toggle, the account widget
// and the area kept free for the caption buttons. The bar's free space
// drags the window. Everything it does goes through the code-behind (view)
// and the view model.
Rectangle {
    id: root
    objectName: "TitleBarView"
    Component.onCompleted: KvTheme.registerRoot()
    color: KvTheme.colour("Theme.Colour.Chrome")
    implicitHeight: 40

    // Set by the code-behind.
    property QtObject view: null
    property QtObject viewModel: null
    property var tabs: null
    property var managerItems: null
    // The strip's selected tab and the documents manager's selected row.
    property int selectedIndex: -1
    property int managerIndex: -1
    // The documents manager's grid thumbnails, read by the code-behind.
    readonly property real thumbnailWidth: 160
    readonly property real thumbnailHeight: 120
    readonly property real maximumTabWidth: 240
    readonly property string tabMimeType: "application/x-kestrova-document-host-tab"
    readonly property bool isFullScreen: viewModel ? viewModel.IsFullScreenMode === true : false
    readonly property bool isListLayout: viewModel ? viewModel.IsSelectedDocumentsManagerList !== false : true

    // Hooks the view model calls through the code-behind.
    function isTabRealised(index) { return tabList.itemAtIndex(index) !== null }
    function closeDocumentsManager(unused) { flyoutDocumentsManager.close() }
    function closeUploadAndShare(unused) {}
    function showReadOnlyFlyout(unused) {}
    function closeNewDocumentMenu(unused) { newDocumentMenuFlyout.close() }
    function scrollDocumentsList(index) { documentListView.positionViewAtIndex(index, ListView.Contain) }
    function scrollDocumentsGrid(index) { documentThickListView.positionViewAtIndex(index, GridView.Contain) }
    function openTabMenu(index, at, x, y) {
        const tab = tabList.itemAtIndex(index)
        if (!tab)
            return
        contextMenu.dataContext = tab.tab
        contextMenu.popup(at, x, y)
    }
    function indexAtStripX(x) {
        const i = tabList.indexAt(x + tabList.contentX, tabList.height / 2)
        return i >= 0 ? i : tabList.count - 1
    }

    // The buttons left of the tabs.
    Row {
        id: leftButtons
        objectName: "AddButtonContainerContent"
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom; leftMargin: 4 }
        spacing: 2
        ButtonEx {
            id: btnDocumentsManager
            objectName: "btnDocumentsManager"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.viewModel ? root.viewModel.IsDocumentsManagerAvailable === true : false
            content: "\u2630"
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Documents manager")
            onClicked: flyoutDocumentsManager.open()
        }
        ButtonEx {
            id: btnNewDocument
            objectName: "btnNewDocument"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.viewModel ? root.viewModel.IsAddButtonVisible === true : false
            content: "+"
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("New document")
            onClicked: newDocumentMenuFlyout.open()
        }
    }

    // The document tabs; they give way and scroll rather than push the
    // full-screen toggle into the caption area.
    ListView {
        id: tabList
        objectName: "tabviewFiles"
        anchors { left: leftButtons.right; right: rightPart.left; top: parent.top; bottom: parent.bottom; leftMargin: 4 }
        orientation: ListView.Horizontal
        clip: true
        spacing: 2
        cacheBuffer: 0
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentWidth > width
        model: root.tabs
        currentIndex: root.selectedIndex
        highlightFollowsCurrentItem: false
        onCurrentIndexChanged: if (currentIndex >= 0) positionViewAtIndex(currentIndex, ListView.Contain)
        activeFocusOnTab: true
        Accessible.role: Accessible.PageTabList
        Accessible.name: qsTr("Open documents")

        // The keyboard's tab, apart from the selected one until Enter.
        property int keyIndex: -1
        onActiveFocusChanged: if (activeFocus && keyIndex < 0) keyIndex = Math.max(0, root.selectedIndex)
        Keys.onLeftPressed: { keyIndex = Math.max(0, keyIndex - 1); positionViewAtIndex(keyIndex, ListView.Contain) }
        Keys.onRightPressed: { keyIndex = Math.min(count - 1, keyIndex + 1); positionViewAtIndex(keyIndex, ListView.Contain) }
        Keys.onReturnPressed: root.view.selectTab(keyIndex)
        Keys.onEnterPressed: root.view.selectTab(keyIndex)
        Keys.onDeletePressed: root.view.closeTab(keyIndex)
        Keys.onMenuPressed: {
            const tab = itemAtIndex(keyIndex)
            if (tab)
                root.openTabMenu(keyIndex, tab, 0, tab.height)
        }

        delegate: Rectangle {
            id: tabItem
            required property var tab
            required property int index
            readonly property var actions: tab ? tab.DocumentActionViewItem : null
            readonly property bool selected: index === root.selectedIndex
            readonly property bool busy: actions ? actions.IsBusy === true : false
            readonly property bool error: actions ? actions.IsError === true : false
            readonly property bool unsaved: actions ? actions.IsDiskDocumentWithUnsavedChanges === true : false
            readonly property string displayName: tab ? tab.DisplayName : ""
            objectName: "TitleBarTab_" + index
            width: Math.min(root.maximumTabWidth, tabContent.implicitWidth) + closeButton.width + 16
            height: tabList.height
            radius: 4
            color: selected ? KvTheme.colour("Theme.Colour.Surface")
                 : tabArea.containsMouse ? KvTheme.colour("Theme.Colour.Hover") : "transparent"
            border.width: tabList.activeFocus && index === tabList.keyIndex ? 2 : 0
            border.color: KvTheme.colour("Theme.Colour.Accent")
            Accessible.role: Accessible.PageTab
            Accessible.name: displayName
            Accessible.selected: selected

            MouseArea {
                id: tabArea
                objectName: "TabSelect"
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onClicked: (mouse) => {
                    if (mouse.button === Qt.RightButton)
                        root.openTabMenu(tabItem.index, tabItem, mouse.x, mouse.y)
                    else
                        root.view.selectTab(tabItem.index)
                }
            }
            // The detail panel: the document's name, and why there is no preview.
            ToolTip.visible: tabArea.containsMouse && !tabDrag.active
            ToolTip.delay: 800
            ToolTip.text: tab ? (tab.ThumbnailToolTip ? tabItem.displayName + "\n" + tab.ThumbnailToolTip : tabItem.displayName) : ""

            Row {
                id: tabContent
                anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
                width: Math.min(root.maximumTabWidth, implicitWidth)
                spacing: 6
                // A busy ring takes the icon's place.
                BusyIndicator {
                    objectName: "TabBusy"
                    visible: tabItem.busy
                    running: visible
                    width: 16; height: 16
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    objectName: tabItem.error ? "TabErrorIcon" : "TabIcon"
                    visible: !tabItem.busy
                    anchors.verticalCenter: parent.verticalCenter
                    text: tabItem.error ? "\u26a0" : (tab && tab.IsCloud ? "\u2601" : "\u25a4")
                    color: tabItem.error ? KvTheme.colour("Theme.Colour.Error") : KvTheme.colour("Theme.Colour.ChromeForeground")
                }
                Text {
                    objectName: "TabName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, root.maximumTabWidth - 40)
                    elide: Text.ElideRight
                    text: tabItem.displayName + (tabItem.unsaved ? "*" : "")
                    color: KvTheme.colour("Theme.Colour.ChromeForeground")
                }
            }
            Rectangle {
                id: closeButton
                objectName: "TabClose"
                anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
                width: 24; height: 24; radius: 4
                color: closeArea.containsMouse ? KvTheme.colour("Theme.Colour.Hover") : "transparent"
                Accessible.role: Accessible.Button
                Accessible.name: root.view ? root.view.closeTabToolTip : ""
                Text {
                    anchors.centerIn: parent
                    text: "\u2715"
                    color: KvTheme.colour("Theme.Colour.ChromeForeground")
                }
                MouseArea {
                    id: closeArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: root.view.closeTab(tabItem.index)
                }
                ToolTip.visible: closeArea.containsMouse
                ToolTip.delay: 500
                ToolTip.text: root.view ? root.view.closeTabToolTip : ""
            }

            // Dragged out, the tab carries only a token under the private type.
            property string dragToken: ""
            Drag.dragType: Drag.Automatic
            Drag.supportedActions: Qt.MoveAction
            Drag.mimeData: dragToken === "" ? ({}) : ({ [root.tabMimeType]: dragToken })
            Drag.onDragFinished: (dropAction) => {
                root.view.tabDragFinished(tabItem.index, tabItem.dragToken, dropAction)
                tabItem.dragToken = ""
            }
            DragHandler {
                id: tabDrag
                objectName: "TabDrag"
                target: null
                onActiveChanged: {
                    if (!active)
                        return
                    tabItem.dragToken = root.view.beginTabDrag(tabItem.index, centroid.scenePosition)
                    if (tabItem.dragToken !== "")
                        tabItem.Drag.active = true
                }
                onCentroidChanged: if (active) root.view.tabDragMoved(centroid.scenePosition)
            }
        }

        // Tabs dropped here: this window's own are reordered, another
        // window's are taken over.
        DropArea {
            objectName: "TabDropArea"
            anchors.fill: parent
            keys: [root.tabMimeType]
            onEntered: (drag) => {
                const token = drag.getDataAsString(root.tabMimeType)
                drag.accepted = root.view.isOwnTab(token) || root.view.canAcceptTab(token)
            }
            onDropped: (drop) => {
                const token = drop.getDataAsString(root.tabMimeType)
                if (root.view.isOwnTab(token)) {
                    const source = drop.source
                    if (source && source.index !== undefined)
                        root.view.moveTab(source.index, root.indexAtStripX(drop.x))
                    drop.accept(Qt.MoveAction)
                } else if (root.view.dropTab(token)) {
                    drop.accept(Qt.MoveAction)
                }
            }
        }
    }

    // Right of the tabs: the full-screen toggle, the account widget and the
    // caption area.
    Row {
        id: rightPart
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        spacing: 4
        Item {
            id: fullscreenToggleGrid
            objectName: "fullscreenToggleGrid"
            width: 40; height: parent.height
            ButtonEx {
                objectName: root.isFullScreen ? "ExitFullScreenButton" : "EnterFullScreenButton"
                anchors.centerIn: parent
                content: root.isFullScreen ? "\u2199" : "\u2197"
                Accessible.role: Accessible.Button
                Accessible.name: root.isFullScreen ? qsTr("Exit full screen") : qsTr("Full screen")
                onClicked: root.viewModel.ToggleFullScreenCommand.execute()
            }
        }
        Item {
            objectName: "_FullScreenToggleSpacer"
            visible: root.isFullScreen
            width: 8; height: parent.height
        }
        Rectangle {
            objectName: "AccountWidget"
            readonly property var profile: root.viewModel ? root.viewModel.ProfileViewItem : null
            anchors.verticalCenter: parent.verticalCenter
            width: 28; height: 28; radius: 14
            color: KvTheme.colour("Theme.Colour.Accent")
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Account")
            Text {
                anchors.centerIn: parent
                text: parent.profile ? parent.profile.ProfileInitials : ""
                color: KvTheme.colour("Theme.Colour.AccentForeground")
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    const profile = parent.profile
                    if (!profile)
                        return
                    if (profile.IsKestrovaAccountLoggedIn)
                        profile.ManageUserProfileCommand.execute()
                    else
                        profile.LoginCommand.execute()
                }
            }
        }
        // The caption buttons sit over this while our frame is on.
        Item {
            id: noGoZone
            objectName: "_titleBarNoGoZone"
            visible: !root.isFullScreen
            width: visible && root.view ? root.view.noGoZoneWidth : 0
            height: root.view ? Math.max(root.view.noGoZoneHeight, parent.height) : parent.height
        }
    }

    DocumentActionContextMenu {
        id: contextMenu
        objectName: "ContextMenu.DocumentActions"
    }

    Popup {
        id: newDocumentMenuFlyout
        objectName: "NewDocumentMenuFlyout"
        x: btnNewDocument.x
        y: root.height
        NewDocumentMenu {
            onNewTabButtonClick: root.view.newTab()
            onNewWindowButtonClick: root.view.newWindow()
        }
    }

    // The documents manager: every open document of the window, as a list or
    // a grid of thumbnails, reordered by dragging.
    Popup {
        id: flyoutDocumentsManager
        objectName: "flyoutDocumentsManager"
        x: 4
        y: root.height
        width: 560
        height: Math.min(root.viewModel ? Math.max(200, root.viewModel.DocumentsManagerMaxHeight) : 400, 440)
        onOpened: root.view.documentsManagerOpened()
        onClosed: root.view.documentsManagerClosed()
        background: Rectangle {
            color: KvTheme.colour("Theme.Colour.Surface")
            border.color: KvTheme.colour("Theme.Colour.Border")
            radius: 6
        }

        Item {
            anchors.fill: parent
            Row {
                id: managerHeader
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: 36
                spacing: 8
                Text {
                    objectName: "DocumentsManagerTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: managerHeader.width - 96
                    text: root.viewModel ? root.viewModel.DocumentsManagerTitle : ""
                    color: KvTheme.colour("Theme.Colour.Foreground")
                    elide: Text.ElideRight
                }
                ButtonEx {
                    objectName: "DocumentsManagerListButton"
                    content: "\u2261"
                    Accessible.name: qsTr("List")
                    onClicked: root.viewModel.DocumentsManagerSelectListViewCommand.execute()
                }
                ButtonEx {
                    objectName: "DocumentsManagerGridButton"
                    content: "\u25a6"
                    Accessible.name: qsTr("Grid")
                    onClicked: root.viewModel.DocumentsManagerSelectGridViewCommand.execute()
                }
            }

            ListView {
                id: documentListView
                objectName: "documentListView"
                anchors { left: parent.left; right: parent.right; top: managerHeader.bottom; bottom: parent.bottom; topMargin: 4 }
                visible: root.isListLayout
                clip: true
                model: root.managerItems
                currentIndex: root.managerIndex
                delegate: Rectangle {
                    id: listRow
                    required property var tab
                    required property int index
                    objectName: "DocumentsManagerRow_" + index
                    width: documentListView.width
                    height: 36
                    color: index === documentListView.currentIndex ? KvTheme.colour("Theme.Colour.Hover") : "transparent"
                    opacity: tab && tab.IsThumbnailUnavailable ? 0.6 : 1
                    Text {
                        anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
                        text: listRow.tab ? listRow.tab.DisplayName : ""
                        color: KvTheme.colour("Theme.Colour.Foreground")
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.view.documentsManagerSelected(listRow.index)
                    }
                    DragHandler {
                        target: null
                        yAxis.enabled: true
                        xAxis.enabled: false
                        onActiveChanged: {
                            if (active) {
                                root.view.documentsManagerDragStarting(listRow.index)
                                return
                            }
                            const at = documentListView.mapFromItem(listRow, centroid.position.x, centroid.position.y)
                            const to = documentListView.indexAt(at.x + documentListView.contentX, at.y + documentListView.contentY)
                            root.view.documentsManagerDragCompleted(to >= 0 && to !== listRow.index, to)
                        }
                    }
                }
            }

            GridView {
                id: documentThickListView
                objectName: "documentThickListView"
                anchors { left: parent.left; right: parent.right; top: managerHeader.bottom; bottom: parent.bottom; topMargin: 4 }
                visible: !root.isListLayout
                clip: true
                cellWidth: root.thumbnailWidth + 16
                cellHeight: root.thumbnailHeight + 40
                model: root.managerItems
                currentIndex: root.managerIndex
                delegate: Item {
                    id: gridCell
                    required property var tab
                    required property int index
                    objectName: "DocumentsManagerCell_" + index
                    width: documentThickListView.cellWidth
                    height: documentThickListView.cellHeight
                    Rectangle {
                        anchors { fill: parent; margins: 4 }
                        radius: 4
                        color: gridCell.index === documentThickListView.currentIndex ? KvTheme.colour("Theme.Colour.Hover") : "transparent"
                        border.color: KvTheme.colour("Theme.Colour.Border")
                        Item {
                            id: thumbnail
                            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 4 }
                            width: root.thumbnailWidth; height: root.thumbnailHeight
                        }
                        Rectangle {
                            objectName: "ThumbnailPlaceholder"
                            anchors.fill: thumbnail
                            color: KvTheme.colour("Theme.Colour.Background")
                            opacity: gridCell.tab && gridCell.tab.IsThumbnailUnavailable ? 0.5 : 1
                            Text {
                                anchors.centerIn: parent
                                text: gridCell.tab && gridCell.tab.IsPasswordLocked ? "\ud83d\udd12" : "\u25a4"
                                color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                            }
                        }
                        Text {
                            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 6 }
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                            text: gridCell.tab ? gridCell.tab.DisplayName : ""
                            color: KvTheme.colour("Theme.Colour.Foreground")
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.view.documentsManagerSelected(gridCell.index)
                    }
                    DragHandler {
                        target: null
                        onActiveChanged: {
                            if (active) {
                                root.view.documentsManagerDragStarting(gridCell.index)
                                return
                            }
                            const at = documentThickListView.mapFromItem(gridCell, centroid.position.x, centroid.position.y)
                            const to = documentThickListView.indexAt(at.x + documentThickListView.contentX,
                                                                     at.y + documentThickListView.contentY)
                            root.view.documentsManagerDragCompleted(to >= 0 && to !== gridCell.index, to)
                        }
                    }
                }
            }
        }
    }
}
