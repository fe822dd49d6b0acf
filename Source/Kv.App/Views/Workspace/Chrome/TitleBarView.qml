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

    // The markup's own converters.
    function isAvailableOpacity(available) { return available ? 1.0 : 0.4 }
    function cloudWhenTrue(isCloud) { return isCloud ? "\u2601" : "\u25a4" }
    function documentsManagerGrid(isList) { return isList ? 36 : root.thumbnailHeight + 40 }
    function documentsManagerList(isList) { return isList ? 520 : 560 }
    function inverseOrBool(a, b) { return !(a || b) }
    function nameWithUnsavedIndicator(tab, actions) {
        return (tab ? tab.DisplayName : "") + (actions && actions.IsDiskDocumentWithUnsavedChanges ? "*" : "")
    }

    // Hooks the view model calls through the code-behind.
    // A documents-manager row or cell pressed with a mouse or pen is dragged
    // at once; a finger holds it first, so that a plain swipe still scrolls the
    // list. Once dragging, the list may not take the pointer for a scroll.
    property int managerDragFrom: -1
    property bool managerDragging: false
    property bool managerSwallowClick: false
    property point managerPressAt: Qt.point(0, 0)
    // Where the dragged row would land (-1 outside the rows), shown on it.
    property int managerDropIndex: -1
    function managerPress(area, index, mouse) {
        root.managerDragFrom = index
        root.managerDragging = false
        root.managerSwallowClick = false
        root.managerPressAt = Qt.point(mouse.x, mouse.y)
        area.preventStealing = mouse.source === Qt.MouseEventNotSynthesized
    }
    function managerStartDrag(area, index) {
        area.preventStealing = true
        root.managerDragging = true
        root.managerDropIndex = index
        root.view.documentsManagerDragStarting(index)
    }
    function managerHold(area, index, mouse) {
        if (mouse.source === Qt.MouseEventNotSynthesized) {
            mouse.accepted = false // a long click stays a click
            return
        }
        if (root.managerDragFrom === index && !root.managerDragging)
            root.managerStartDrag(area, index)
    }
    function managerMove(area, list, index, mouse) {
        if (root.managerDragFrom === index && root.managerDragging) {
            const over = list.mapFromItem(area, mouse.x, mouse.y)
            root.managerDropIndex = list.indexAt(over.x + list.contentX, over.y + list.contentY)
            return
        }
        if (root.managerDragFrom !== index || root.managerDragging || !area.preventStealing)
            return
        if (Math.abs(mouse.x - root.managerPressAt.x) >= Qt.styleHints.startDragDistance
                || Math.abs(mouse.y - root.managerPressAt.y) >= Qt.styleHints.startDragDistance)
            root.managerStartDrag(area, index)
    }
    function managerEndDrag(area, list, index, mouse) {
        area.preventStealing = false
        const dragged = root.managerDragging
        root.managerDragging = false
        root.managerDragFrom = -1
        root.managerDropIndex = -1
        if (!dragged)
            return
        root.managerSwallowClick = true
        let to = -1
        if (mouse) {
            const at = list.mapFromItem(area, mouse.x, mouse.y)
            to = list.indexAt(at.x + list.contentX, at.y + list.contentY)
        }
        root.view.documentsManagerDragCompleted(to >= 0 && to !== index, to)
    }
    function managerClick(index) {
        if (root.managerSwallowClick) {
            root.managerSwallowClick = false
            return
        }
        root.view.documentsManagerSelected(index)
    }
    function isTabRealised(index) { return tabList.itemAtIndex(index) !== null }
    // A tab's drag has ended and unwound: what its drop asked for (a move
    // along the strip, a take-over by this or another window) happens now,
    // then the drag's own end (a tab dropped outside opens in a window).
    function finishTabDrag(index, token, dropAction, dropped) {
        if (dropped)
            dropped()
        if (root.view)
            root.view.tabDragFinished(index, token, dropAction)
    }
    function closeDocumentsManager(unused) { flyoutDocumentsManager.close() }
    function closeUploadAndShare(unused) { uploadAndShareFlyout.close() }
    function showReadOnlyFlyout(unused) { readOnlyFlyout.open() }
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
            content: root.viewModel && root.viewModel.IsDocumentsManagerOpen ? "\u25b4" : "\u25be"
            toolTip: qsTr("Documents manager")
            onClicked: flyoutDocumentsManager.opened ? flyoutDocumentsManager.close() : flyoutDocumentsManager.open()
            Text {
                objectName: "DocumentsManagerClosedImage"
                visible: !(root.viewModel && root.viewModel.IsDocumentsManagerOpen)
                text: ""
            }
            Text {
                objectName: "DocumentsManagerOpenImage"
                visible: root.viewModel ? root.viewModel.IsDocumentsManagerOpen === true : false
                text: ""
            }
        }
        Text {
            objectName: "DocumentCount"
            anchors.verticalCenter: parent.verticalCenter
            visible: btnDocumentsManager.visible
            text: tabList.count
            color: KvTheme.colour("Theme.Colour.ChromeForeground")
        }
        ButtonEx {
            id: btnNewDocument
            objectName: "btnNewDocument"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.viewModel ? root.viewModel.IsAddButtonVisible === true : false
            content: "+"
            toolTip: qsTr("New document")
            onClicked: newDocumentMenuFlyout.opened ? newDocumentMenuFlyout.close() : newDocumentMenuFlyout.open()
        }
        ButtonEx {
            id: docBuilderToggle
            objectName: "DocBuilderToggle"
            anchors.verticalCenter: parent.verticalCenter
            readonly property bool checked: root.viewModel ? root.viewModel.IsDocBuilderActive === true : false
            background: checked ? KvTheme.colour("Theme.Colour.Accent") : KvTheme.colour("Theme.Colour.Chrome")
            content: "\u25eb"
            toolTip: qsTr("Document builder")
            Accessible.role: Accessible.CheckBox
            Accessible.checked: checked
            onClicked: root.viewModel.ToggleDocBuilderCommand.execute()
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
            // The "*" the eye sees, as a screen reader says it.
            Accessible.description: unsaved ? qsTr("Unsaved changes") : ""
            Accessible.selected: selected
            Accessible.onPressAction: root.view.selectTab(tabItem.index)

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
            // The detail panel: the name with the unsaved mark, where the
            // document is kept and its error.
            ToolTip {
                objectName: "TabDetail"
                visible: tabArea.containsMouse && !tabDrag.active
                delay: 800
                // The texts take the theme's colours: so does what is behind them.
                background: Rectangle {
                    color: KvTheme.colour("Theme.Colour.Surface")
                    border.color: KvTheme.colour("Theme.Colour.Border")
                }
                contentItem: Column {
                    spacing: 4
                    Text {
                        objectName: "TabDetailTitle"
                        text: root.nameWithUnsavedIndicator(tabItem.tab, tabItem.actions)
                        color: KvTheme.colour("Theme.Colour.Foreground")
                    }
                    Row {
                        spacing: 4
                        Text { text: root.cloudWhenTrue(tabItem.tab && tabItem.tab.IsCloud); color: KvTheme.colour("Theme.Colour.Foreground") }
                        Text {
                            objectName: "TabDetailLocal"
                            visible: !(tabItem.tab && tabItem.tab.IsCloud)
                            text: qsTr("On this device")
                            color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                        }
                        Text {
                            objectName: "TabDetailCloud"
                            visible: tabItem.tab ? tabItem.tab.IsCloud === true : false
                            text: qsTr("In the cloud")
                            color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                        }
                    }
                    Text {
                        objectName: "TabDetailError"
                        visible: tabItem.error
                        text: qsTr("The document could not be uploaded")
                        color: KvTheme.colour("Theme.Colour.Error")
                    }
                }
            }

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
                    objectName: "TabIcon"
                    visible: root.inverseOrBool(tabItem.busy, tabItem.error)
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.cloudWhenTrue(tab && tab.IsCloud)
                    color: KvTheme.colour("Theme.Colour.ChromeForeground")
                }
                Text {
                    objectName: "TabErrorIcon"
                    visible: tabItem.error
                    anchors.verticalCenter: parent.verticalCenter
                    text: "\u26a0"
                    color: KvTheme.colour("Theme.Colour.Error")
                }
                Text {
                    objectName: "TabRecordingIcon"
                    visible: tab ? tab.IsRecordingSound === true : false
                    anchors.verticalCenter: parent.verticalCenter
                    text: "\u25cf"
                    color: KvTheme.colour("Theme.Colour.Error")
                }
                Text {
                    objectName: "TabName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, root.maximumTabWidth - 40)
                    elide: Text.ElideRight
                    text: tabItem.displayName
                    color: KvTheme.colour("Theme.Colour.ChromeForeground")
                }
                Text {
                    objectName: "TabUnsavedMark"
                    visible: tabItem.unsaved
                    anchors.verticalCenter: parent.verticalCenter
                    text: "*"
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
                Accessible.onPressAction: root.view.closeTab(tabItem.index)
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
            // What the drop does to the tabs, kept until the drag has ended.
            property var afterDrag: null
            Drag.dragType: Drag.Automatic
            Drag.supportedActions: Qt.MoveAction
            Drag.mimeData: dragToken === "" ? ({}) : ({ [root.tabMimeType]: dragToken })
            Drag.onDragFinished: (dropAction) => {
                const dropped = tabItem.afterDrag
                tabItem.afterDrag = null
                // The drop may take this tab, and so this item and its drag
                // handler, away: only once the handler's event has unwound.
                Qt.callLater(root.finishTabDrag, tabItem.index, tabItem.dragToken, dropAction, dropped)
                tabItem.dragToken = ""
            }
            DragHandler {
                id: tabDrag
                objectName: "TabDrag"
                target: null
                onActiveChanged: {
                    if (!active)
                        return
                    // A drag starts from a press on its tab. Once a drop has
                    // moved the tabs, the platform may hand the tab then under
                    // the pointer a drag its handler never saw pressed (input
                    // that reached a busy app all at once): no drag of the user's.
                    if (!tabItem.contains(tabItem.mapFromItem(null, centroid.scenePressPosition)))
                        return
                    tabItem.dragToken = root.view.beginTabDrag(tabItem.index, centroid.scenePressPosition)
                    if (tabItem.dragToken !== "")
                        tabItem.Drag.active = true
                }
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
                // The tabs change only after the drag ends (see finishTabDrag).
                const source = drop.source
                if (!source || source.afterDrag === undefined)
                    return
                if (root.view.isOwnTab(token)) {
                    if (source.index !== undefined) {
                        const from = source.index, to = root.indexAtStripX(drop.x)
                        source.afterDrag = () => { if (root.view) root.view.moveTab(from, to) }
                    }
                    drop.accept(Qt.MoveAction)
                } else if (root.view.canAcceptTab(token)) {
                    source.afterDrag = () => { if (root.view) root.view.dropTab(token) }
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
                toolTip: root.isFullScreen ? qsTr("Exit full screen") : qsTr("Full screen")
                Accessible.description: qsTr("F11")
                onClicked: root.viewModel.ToggleFullScreenCommand.execute()
            }
            // The key of full screen in desktop applications, both ways.
            Shortcut {
                sequence: "F11"
                onActivated: root.viewModel.ToggleFullScreenCommand.execute()
            }
        }
        Item {
            objectName: "_FullScreenToggleSpacer"
            visible: root.isFullScreen
            width: 8; height: parent.height
        }
        // The active document's cloud actions.
        Row {
            id: documentActions
            objectName: "DocumentActionsPanel"
            readonly property var active: root.viewModel ? root.viewModel.ActiveDocumentActionViewItem : null
            visible: root.viewModel ? root.viewModel.IsAvailableDocumentActions === true : false
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            ButtonEx {
                id: uploadButton
                objectName: "UploadButton"
                visible: documentActions.active ? documentActions.active.IsDiskDocumentUploadAllowed === true : false
                enabled: documentActions.active ? documentActions.active.IsEnabledDiskDocumentCloudActions === true : false
                content: "\u2191"
                toolTip: qsTr("Upload")
                Accessible.name: qsTr("Upload")
                onClicked: uploadAndShareFlyout.opened ? uploadAndShareFlyout.close() : uploadAndShareFlyout.open()

                // The choice of a plain upload or an upload shared with
                // others. Each runs through the view model, which closes
                // this panel before the upload starts.
                Popup {
                    id: uploadAndShareFlyout
                    objectName: "uploadAndShareFlyout"
                    // Takes the keys while open: Tab moves through it, Escape closes it.
                    focus: true
                    // Kept inside the window.
                    margins: 4
                    // Its button's own click closes it.
                    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
                    x: uploadButton.width - width
                    y: uploadButton.height + 4
                    padding: 12
                    readonly property var active: documentActions.active
                    onOpened: {
                        root.view.flyoutOpened("uploadAndShareFlyout")
                        uploadOnlyButton.forceActiveFocus(Qt.TabFocusReason)
                    }
                    onClosed: root.view.flyoutClosed("uploadAndShareFlyout")
                    background: Rectangle {
                        color: KvTheme.colour("Theme.Colour.Surface")
                        border.color: KvTheme.colour("Theme.Colour.Border")
                        radius: 6
                    }
                    contentItem: Column {
                        spacing: 8
                        Accessible.role: Accessible.Grouping
                        Accessible.name: qsTr("Upload and share")
                        Text {
                            objectName: "UploadAndShareTitle"
                            width: 260
                            wrapMode: Text.Wrap
                            text: qsTr("Keep this document in the cloud, for you alone or shared with others.")
                            color: KvTheme.colour("Theme.Colour.Foreground")
                        }
                        ButtonEx {
                            id: uploadOnlyButton
                            objectName: "UploadOnlyButton"
                            content: qsTr("Upload")
                            Accessible.name: qsTr("Upload")
                            enabled: uploadAndShareFlyout.active ? uploadAndShareFlyout.active.UploadDocumentHostCommand.enabled === true : false
                            onClicked: uploadAndShareFlyout.active.UploadDocumentHostCommand.execute()
                        }
                        ButtonEx {
                            objectName: "UploadAndShareButton"
                            content: qsTr("Upload and share")
                            Accessible.name: qsTr("Upload and share")
                            enabled: uploadAndShareFlyout.active ? uploadAndShareFlyout.active.ShareDiskDocumentHostCommand.enabled === true : false
                            onClicked: uploadAndShareFlyout.active.ShareDiskDocumentHostCommand.execute()
                        }
                    }
                }
            }
            ButtonEx {
                objectName: "ShareButton"
                visible: documentActions.active ? documentActions.active.IsCloudDocumentShareAllowed === true : false
                enabled: documentActions.active ? documentActions.active.IsEnabledCloudDocumentCloudActions === true : false
                content: "\u21aa"
                toolTip: qsTr("Share")
                onClicked: documentActions.active.ShareCloudDocumentHostCommand.execute()
            }
            ButtonEx {
                id: readOnlyButton
                objectName: "ReadOnlyButton"
                visible: documentActions.active ? documentActions.active.IsCloudDocumentReadOnly === true : false
                content: qsTr("Read only")
                Accessible.name: qsTr("Read only")
                onClicked: readOnlyFlyout.opened ? readOnlyFlyout.close() : readOnlyFlyout.open()
            }
            Row {
                objectName: "CollaboratorsPanel"
                visible: documentActions.active ? documentActions.active.IsCloudDocumentManageCollaboratorsAllowed === true : false
                ButtonEx {
                    objectName: "ManageCollaboratorsButton"
                    visible: documentActions.active ? documentActions.active.IsCloudDocument === true : false
                    enabled: documentActions.active ? documentActions.active.IsEnabledCloudDocumentCloudActions === true : false
                    content: "\u263a"
                    toolTip: qsTr("Collaborators")
                    onClicked: documentActions.active.ManageCollaboratorsForDocumentHostCommand.execute()
                }
                // The people the document is shared with: the first few
                // pictures and how many more.
                OverflowListView {
                    id: collaboratorAvatars
                    objectName: "CollaboratorAvatars"
                    anchors.verticalCenter: parent.verticalCenter
                    readonly property var pictures: documentActions.active && documentActions.active.Collaborators
                                                    ? documentActions.active.Collaborators : []
                    items: pictures
                    itemsCount: pictures.length
                    Accessible.role: Accessible.StaticText
                    Accessible.name: qsTr("Shared with %n people", "", pictures.length)
                    itemsDataTemplate: Component {
                        Rectangle {
                            property var dataContext
                            objectName: "CollaboratorAvatar"
                            width: 24; height: 24; radius: 12
                            clip: true
                            color: KvTheme.colour("Theme.Colour.Hover")
                            Image {
                                anchors.fill: parent
                                fillMode: Image.PreserveAspectCrop
                                source: parent.dataContext ? parent.dataContext : ""
                            }
                        }
                    }
                    overflowDataTemplate: Component {
                        Text {
                            property var dataContext
                            objectName: "CollaboratorsOverflow"
                            text: String(dataContext)
                            font.pixelSize: 11
                            color: KvTheme.colour("Theme.Colour.Foreground")
                        }
                    }
                }
            }
        }
        // The account widget: sign in and create an account, or the
        // signed-in user's picture or initials.
        Row {
            id: accountWidget
            objectName: "AccountWidget"
            readonly property var profile: root.viewModel ? root.viewModel.ProfileViewItem : null
            readonly property bool changing: profile ? profile.IsLoginStateChanging === true : false
            readonly property bool online: profile ? profile.IsInternetAvailable !== false : true
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Row {
                objectName: "SignInPanel"
                visible: accountWidget.profile ? accountWidget.profile.IsKestrovaAccountLoginVisible === true : false
                spacing: 2
                ButtonEx {
                    objectName: "SignInButton"
                    visible: !accountWidget.changing
                    opacity: root.isAvailableOpacity(accountWidget.online)
                    isBusy: accountWidget.changing
                    content: qsTr("Sign in")
                    onClicked: accountWidget.profile.LoginCommand.execute()
                }
                ButtonEx {
                    objectName: "CreateAccountButton"
                    visible: !accountWidget.changing
                    opacity: root.isAvailableOpacity(accountWidget.online)
                    // Offline an account cannot be made: say why, not nothing.
                    enabled: root.viewModel ? root.viewModel.CreateAccountCommand.enabled === true : false
                    toolTip: enabled ? "" : qsTr("You're offline: connect to the internet to create an account.")
                    Accessible.description: toolTip
                    content: qsTr("Create account")
                    onClicked: root.viewModel.CreateAccountCommand.execute()
                }
                BusyIndicator {
                    objectName: "SignInProgress"
                    visible: accountWidget.changing
                    running: visible
                    width: 24; height: 24
                }
            }
            Rectangle {
                objectName: "SignedInAccountButton"
                visible: accountWidget.profile ? accountWidget.profile.IsKestrovaAccountLoggedIn === true : false
                anchors.verticalCenter: parent.verticalCenter
                width: 28; height: 28; radius: 14
                color: KvTheme.colour("Theme.Colour.Accent")
                clip: true
                // Reached with Tab and pressed with Enter or Space, as any
                // button of the bar.
                activeFocusOnTab: true
                border.width: activeFocus ? 2 : 0
                border.color: KvTheme.colour("Theme.Colour.Foreground")
                Keys.onReturnPressed: accountWidget.profile.ManageUserProfileCommand.execute()
                Keys.onEnterPressed: accountWidget.profile.ManageUserProfileCommand.execute()
                Keys.onSpacePressed: accountWidget.profile.ManageUserProfileCommand.execute()
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Account")
                Accessible.focusable: true
                Accessible.onPressAction: accountWidget.profile.ManageUserProfileCommand.execute()
                ToolTip.text: Accessible.name
                ToolTip.visible: accountArea.containsMouse
                ToolTip.delay: 500
                Image {
                    objectName: "Avatar"
                    anchors.fill: parent
                    visible: source != ""
                    source: accountWidget.profile && accountWidget.profile.ProfileAvatar ? accountWidget.profile.ProfileAvatar : ""
                }
                Text {
                    objectName: "Initials"
                    anchors.centerIn: parent
                    visible: !(accountWidget.profile && accountWidget.profile.ProfileAvatar)
                    text: accountWidget.profile ? accountWidget.profile.ProfileInitials : ""
                    color: KvTheme.colour("Theme.Colour.AccentForeground")
                }
                MouseArea {
                    id: accountArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: accountWidget.profile.ManageUserProfileCommand.execute()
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
        // Takes the keys while open: Tab moves through it, Escape closes it.
        focus: true
        // Kept inside the window.
        margins: 4
        // Under its button, which a press outside does not include: the
        // button's own click closes it.
        parent: btnNewDocument
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        y: root.height - btnNewDocument.mapToItem(root, 0, 0).y
        // In the window's theme, as the documents manager is.
        background: Rectangle {
            color: KvTheme.colour("Theme.Colour.Surface")
            border.color: KvTheme.colour("Theme.Colour.Border")
            radius: 6
        }
        // Its menu is made on its first opening: a window's start does not
        // make it.
        property bool menuMade: false
        onAboutToShow: menuMade = true
        Loader {
            objectName: "NewDocumentMenuLoader"
            active: newDocumentMenuFlyout.menuMade
            // The flyout's keys reach the menu: Tab moves through it.
            focus: true
            sourceComponent: NewDocumentMenu {
                onNewTabButtonClick: root.view.newTab()
                onNewWindowButtonClick: root.view.newWindow()
            }
        }
    }

    // The read-only notice of the active document. It is also opened when a
    // document turns out read-only on opening, so it hangs under the title
    // bar's right end rather than under its button, which shows only for
    // cloud documents.
    Popup {
        id: readOnlyFlyout
        objectName: "readOnlyFlyout"
        // Takes the keys while open: Tab moves through it, Escape closes it.
        focus: true
        // Kept inside the window.
        margins: 4
        x: root.width - width - 8
        y: root.height
        padding: 12
        readonly property var active: root.viewModel ? root.viewModel.ActiveDocumentActionViewItem : null
        onOpened: root.view.flyoutOpened("readOnlyFlyout")
        onClosed: root.view.flyoutClosed("readOnlyFlyout")
        background: Rectangle {
            color: KvTheme.colour("Theme.Colour.Surface")
            border.color: KvTheme.colour("Theme.Colour.Border")
            radius: 6
        }
        contentItem: Column {
            spacing: 8
            Accessible.role: Accessible.AlertMessage
            Accessible.name: readOnlyText.text
            Text {
                id: readOnlyText
                objectName: "ReadOnlyNotice"
                width: 280
                wrapMode: Text.Wrap
                text: qsTr("This document is read only: changes can be kept with Save as.")
                color: KvTheme.colour("Theme.Colour.Foreground")
            }
            Row {
                spacing: 8
                ButtonEx {
                    objectName: "ReadOnlyNoticeSaveAs"
                    content: qsTr("Save as")
                    Accessible.name: qsTr("Save as")
                    onClicked: {
                        readOnlyFlyout.close()
                        root.view.saveAs()
                    }
                }
                ButtonEx {
                    objectName: "ReadOnlyNoticeClose"
                    content: qsTr("OK")
                    Accessible.name: qsTr("OK")
                    onClicked: readOnlyFlyout.close()
                }
            }
        }
    }

    // The documents manager: every open document of the window, as a list or
    // a grid of thumbnails, reordered by dragging.
    Popup {
        id: flyoutDocumentsManager
        objectName: "flyoutDocumentsManager"
        // Takes the keys while open: Tab moves through it, Escape closes it.
        focus: true
        // Kept inside the window.
        margins: 4
        // As the new-document menu: its button's click closes it.
        parent: btnDocumentsManager
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        x: 4 - btnDocumentsManager.mapToItem(root, 0, 0).x
        y: root.height - btnDocumentsManager.mapToItem(root, 0, 0).y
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
                    width: managerHeader.width - 200
                    text: root.viewModel ? root.viewModel.DocumentsManagerTitle : ""
                    color: KvTheme.colour("Theme.Colour.Foreground")
                    elide: Text.ElideRight
                }
                ButtonEx {
                    objectName: "CloseAllButton"
                    content: qsTr("Close all")
                    onClicked: root.viewModel.CloseAllDocumentsCommand.execute()
                }
                ButtonEx {
                    objectName: "DocumentsManagerListButton"
                    content: "\u2261"
                    toolTip: qsTr("List")
                    onClicked: root.viewModel.DocumentsManagerSelectListViewCommand.execute()
                }
                ButtonEx {
                    objectName: "DocumentsManagerGridButton"
                    content: "\u25a6"
                    toolTip: qsTr("Grid")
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
                    opacity: root.managerDragging && root.managerDragFrom === index ? 0.5 : 1
                    Rectangle {
                        objectName: "DropIndicator"
                        anchors.fill: parent
                        color: KvTheme.colour("Theme.Colour.Accent")
                        opacity: 0.25
                        visible: root.managerDragging && root.managerDropIndex === listRow.index && root.managerDragFrom !== listRow.index
                    }
                    readonly property var actions: tab ? tab.DocumentActionViewItem : null
                    Accessible.role: Accessible.ListItem
                    Accessible.name: root.nameWithUnsavedIndicator(listRow.tab, listRow.actions)
                    Accessible.onPressAction: root.view.documentsManagerSelected(listRow.index)
                    MouseArea {
                        id: listRowArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onPressed: function(mouse) { root.managerPress(listRowArea, listRow.index, mouse) }
                        onPressAndHold: function(mouse) { root.managerHold(listRowArea, listRow.index, mouse) }
                        onPositionChanged: function(mouse) { root.managerMove(listRowArea, documentListView, listRow.index, mouse) }
                        onReleased: function(mouse) { root.managerEndDrag(listRowArea, documentListView, listRow.index, mouse) }
                        onCanceled: root.managerEndDrag(listRowArea, documentListView, listRow.index, null)
                        onClicked: root.managerClick(listRow.index)
                    }
                    // The first page small, or why there is none, as the grid shows it.
                    Item {
                        id: listThumbnail
                        objectName: "DocumentsManagerRowThumbnail"
                        anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
                        width: 24; height: 30
                        Image {
                            id: listPicture
                            objectName: "Thumbnail"
                            anchors.fill: parent
                            fillMode: Image.PreserveAspectFit
                            readonly property string picture: listRow.tab && listRow.tab.ThumbnailImageDocumentsManager
                                                              ? listRow.tab.ThumbnailImageDocumentsManager : ""
                            source: picture
                            visible: picture !== ""
                        }
                        Rectangle {
                            objectName: "ThumbnailPlaceholder"
                            anchors.fill: parent
                            visible: !listPicture.visible
                            color: KvTheme.colour("Theme.Colour.Background")
                            border.color: KvTheme.colour("Theme.Colour.Border")
                            ToolTip.visible: listRowArea.containsMouse && ToolTip.text !== ""
                            ToolTip.delay: 800
                            ToolTip.text: listRow.tab && listRow.tab.ThumbnailToolTip ? listRow.tab.ThumbnailToolTip : ""
                            Text {
                                objectName: "PreviewUnavailableIcon"
                                anchors.centerIn: parent
                                visible: listRow.tab ? listRow.tab.IsThumbnailUnavailable === true : false
                                text: "\u2298"
                                color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                                Accessible.name: listRow.tab && listRow.tab.ThumbnailToolTip ? listRow.tab.ThumbnailToolTip : ""
                            }
                            Text {
                                objectName: "PasswordLockedIcon"
                                anchors.centerIn: parent
                                visible: listRow.tab ? listRow.tab.IsPasswordLocked === true : false
                                text: "\ud83d\udd12"
                                font.pixelSize: 10
                                Accessible.name: listRow.tab && listRow.tab.ThumbnailToolTip ? listRow.tab.ThumbnailToolTip : ""
                            }
                        }
                    }
                    Text {
                        objectName: "DocumentsManagerRowTitle"
                        anchors { left: listThumbnail.right; leftMargin: 8; right: listCloud.left; verticalCenter: parent.verticalCenter }
                        elide: Text.ElideRight
                        text: root.nameWithUnsavedIndicator(listRow.tab, listRow.actions)
                        color: KvTheme.colour("Theme.Colour.Foreground")
                        ToolTip.visible: listRowArea.containsMouse
                        ToolTip.delay: 800
                        ToolTip.text: text
                    }
                    Text {
                        id: listCloud
                        objectName: "CloudBadge"
                        anchors { right: listClose.left; rightMargin: 6; verticalCenter: parent.verticalCenter }
                        visible: listRow.tab ? listRow.tab.IsCloud === true : false
                        text: "\u2601"
                        color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                    }
                    ButtonEx {
                        id: listClose
                        objectName: "DocumentsManagerClose"
                        anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
                        content: "\u2715"
                        toolTip: root.view ? root.view.closeTabToolTip : ""
                        onClicked: listRow.actions.CloseDocumentHostCommand.execute()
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
                    opacity: root.managerDragging && root.managerDragFrom === gridCell.index ? 0.5 : 1
                    Accessible.role: Accessible.ListItem
                    Accessible.name: root.nameWithUnsavedIndicator(gridCell.tab, gridCell.tab ? gridCell.tab.DocumentActionViewItem : null)
                    Accessible.onPressAction: root.view.documentsManagerSelected(gridCell.index)
                    Rectangle {
                        anchors { fill: parent; margins: 4 }
                        radius: 4
                        color: gridCell.index === documentThickListView.currentIndex ? KvTheme.colour("Theme.Colour.Hover") : "transparent"
                        Rectangle {
                            objectName: "DropIndicator"
                            anchors.fill: parent
                            radius: parent.radius
                            color: KvTheme.colour("Theme.Colour.Accent")
                            opacity: 0.25
                            visible: root.managerDragging && root.managerDropIndex === gridCell.index
                                     && root.managerDragFrom !== gridCell.index
                        }
                        border.color: KvTheme.colour("Theme.Colour.Border")
                        Image {
                            id: thumbnail
                            objectName: "Thumbnail"
                            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 4 }
                            width: root.thumbnailWidth; height: root.thumbnailHeight
                            fillMode: Image.PreserveAspectFit
                            readonly property string picture: gridCell.tab && gridCell.tab.ThumbnailImageDocumentsManager
                                                              ? gridCell.tab.ThumbnailImageDocumentsManager : ""
                            source: picture
                            visible: picture !== ""
                        }
                        Rectangle {
                            objectName: "ThumbnailPlaceholder"
                            anchors.fill: thumbnail
                            visible: !thumbnail.visible
                            color: KvTheme.colour("Theme.Colour.Background")
                            MouseArea {
                                id: placeholderArea
                                anchors.fill: parent
                                hoverEnabled: true
                                acceptedButtons: Qt.NoButton
                            }
                            ToolTip.visible: placeholderArea.containsMouse && ToolTip.text !== ""
                            ToolTip.text: gridCell.tab && gridCell.tab.ThumbnailToolTip ? gridCell.tab.ThumbnailToolTip : ""
                            Text {
                                anchors.centerIn: parent
                                visible: !(gridCell.tab && gridCell.tab.IsThumbnailUnavailable)
                                text: "\u25a4"
                                font.pixelSize: 28
                                color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                            }
                            Text {
                                objectName: "PreviewUnavailableIcon"
                                anchors.centerIn: parent
                                visible: gridCell.tab ? gridCell.tab.IsThumbnailUnavailable === true : false
                                text: "\u2298"
                                color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                            }
                            Text {
                                objectName: "PasswordLockedIcon"
                                anchors { right: parent.right; bottom: parent.bottom; margins: 4 }
                                visible: gridCell.tab ? gridCell.tab.IsPasswordLocked === true : false
                                text: "\ud83d\udd12"
                            }
                        }
                        Text {
                            objectName: "CloudBadge"
                            anchors { left: parent.left; top: parent.top; margins: 6 }
                            visible: gridCell.tab ? gridCell.tab.IsCloud === true : false
                            text: "\u2601"
                        }
                        ButtonEx {
                            objectName: "DocumentsManagerClose"
                            anchors { right: parent.right; top: parent.top; margins: 6 }
                            content: "\u2715"
                            toolTip: root.view ? root.view.closeTabToolTip : ""
                            onClicked: gridCell.tab.DocumentActionViewItem.CloseDocumentHostCommand.execute()
                        }
                        Text {
                            objectName: "DocumentsManagerCellTitle"
                            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 6 }
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                            text: root.nameWithUnsavedIndicator(gridCell.tab, gridCell.tab ? gridCell.tab.DocumentActionViewItem : null)
                            color: KvTheme.colour("Theme.Colour.Foreground")
                        }
                    }
                    MouseArea {
                        id: gridCellArea
                        anchors.fill: parent
                        z: -1
                        onPressed: function(mouse) { root.managerPress(gridCellArea, gridCell.index, mouse) }
                        onPressAndHold: function(mouse) { root.managerHold(gridCellArea, gridCell.index, mouse) }
                        onPositionChanged: function(mouse) { root.managerMove(gridCellArea, documentThickListView, gridCell.index, mouse) }
                        onReleased: function(mouse) { root.managerEndDrag(gridCellArea, documentThickListView, gridCell.index, mouse) }
                        onCanceled: root.managerEndDrag(gridCellArea, documentThickListView, gridCell.index, null)
                        onClicked: root.managerClick(gridCell.index)
                    }
                }
            }
        }
    }
}
