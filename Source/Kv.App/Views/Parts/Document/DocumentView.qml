import QtQuick
import QtQuick.Controls
import Kestrova.Themes
import Kestrova.Controls

// The active document: the viewer, its overlays, the password and link
// panels and the page context menu. Everything reads through viewModel; the
// code-behind replaces it as a whole.
Item {
    id: root
    Component.onCompleted: KvTheme.registerRoot()
    objectName: "DocumentView"

    property var viewModel: null
    // The real viewer, which the code-behind makes and parents here, and
    // what answers the page under a point of it. Without them a plain page
    // stand-in made from viewerComponent fills the slot.
    property Item viewerItem: null
    property var pageLocator: null
    // Where the pointer was when the link read-out last came up.
    property point hyperlinkPointer: Qt.point(0, 0)
    property Component viewerComponent: defaultViewer
    readonly property var viewer: viewerItem ? viewerItem : viewerLoader.item
    // How much of the view's left the window's side bar and open side menus
    // cover, as the region the workspace puts the view in tells: the
    // viewer's jumps to a point keep clear of it.
    readonly property real coveredLeft: parent && parent.coveredLeft !== undefined ? parent.coveredLeft : 0
    Binding {
        target: root.viewerItem
        property: "coveredLeft"
        value: root.coveredLeft
        when: root.viewerItem !== null && root.viewerItem.coveredLeft !== undefined
    }

    // Right-click, long press or the menu key over a page.
    signal pageContextMenuRequested(real x, real y, int pageNumber)
    // Files dropped at a point of the view.
    signal filesDropped(var urls, real x, real y)
    // The file types a drop inserts as pictures (".png"); set by the code-behind.
    property var dropImageTypes: []

    // Whether a drag brings a local file of a picture type: its extension,
    // whatever its case (cameras write ".JPG").
    function hasDroppableImage(urls) {
        for (let i = 0; i < urls.length; ++i) {
            const url = urls[i].toString()
            if (!url.startsWith("file:"))
                continue
            const file = url.substring(url.lastIndexOf("/") + 1)
            const dot = file.lastIndexOf(".")
            if (dot >= 0 && dropImageTypes.indexOf(file.substring(dot).toLowerCase()) >= 0)
                return true
        }
        return false
    }

    readonly property int loadingState: viewModel ? viewModel.LoadingState : 0
    readonly property bool isContextMenuOpen: viewModel ? viewModel.IsContextMenuOpen : false

    function stateNameOf(value) {
        return ["Closed", "Opening", "Ready", "Corrupt", "PasswordRequired"][value] || "Closed"
    }

    // The page under a point of the view, 0 off the pages.
    function pageAt(x, y) {
        if (!viewer)
            return 0
        const p = root.mapToItem(viewer, x, y)
        if (viewerItem && pageLocator)
            return pageLocator.pageAt(p.x, p.y)
        return viewer.pageAt ? viewer.pageAt(p.x, p.y) : 0
    }

    onViewerItemChanged: {
        if (!viewerItem)
            return
        viewerItem.parent = viewerArea
        viewerItem.anchors.fill = viewerArea
    }

    function openPageMenu(x, y) {
        const page = pageAt(x, y)
        if (page <= 0 || !viewModel)
            return false
        root.pageContextMenuRequested(x, y, page)
        viewModel.IsContextMenuOpen = true
        if (!root.pageContextMenu)
            root.pageContextMenu = pageMenuComponent.createObject(root)
        root.pageContextMenu.popup(root, x, y)
        return true
    }

    // The page menu is made when it first opens: most views never open it,
    // and its items are a good part of making the view.
    property Menu pageContextMenu: null
    onIsContextMenuOpenChanged: if (!isContextMenuOpen && pageContextMenu && pageContextMenu.opened) pageContextMenu.close()

    StateGroup {
        id: documentStates
        objectName: "DocumentStates"
        state: root.stateNameOf(root.loadingState)
        states: [
            State { name: "Closed"; PropertyChanges { target: viewerArea; visible: false } },
            State { name: "Opening"; PropertyChanges { target: busy; running: true } },
            State { name: "Ready"; PropertyChanges { target: viewerArea; visible: true } },
            State { name: "Corrupt"; PropertyChanges { target: corruptPanel; visible: true } },
            State { name: "PasswordRequired"; PropertyChanges { target: passwordPanel; visible: true } }
        ]
        // Unlocked, the keys go back to the document, where its shortcuts
        // are taken: the password field that had them is gone.
        property bool wasLocked: false
        onStateChanged: {
            if (state === "PasswordRequired") {
                wasLocked = true
            } else if (state === "Ready" && wasLocked) {
                wasLocked = false
                if (root.viewer)
                    root.viewer.forceActiveFocus()
            }
        }
    }

    StateGroup {
        objectName: "PasswordStates"
        state: root.viewModel && !root.viewModel.IsPasswordOk ? "PasswordWrong" : "PasswordOk"
        states: [
            State { name: "PasswordOk" },
            State { name: "PasswordWrong"; PropertyChanges { target: passwordError; visible: true } }
        ]
    }

    StateGroup {
        objectName: "AnnotationsStates"
        state: root.viewModel && !root.viewModel.IncludeAnnotations ? "AnnotationsHidden" : "AnnotationsVisible"
        states: [ State { name: "AnnotationsVisible" }, State { name: "AnnotationsHidden" } ]
    }

    Component {
        id: defaultViewer
        Rectangle {
            id: stand
            // The viewer's own changes, as the real control reports them.
            signal zoomLevelChanged(real zoomLevel)
            signal mostVisiblePageNumberChanged(int page)
            color: root.viewModel && root.viewModel.IsNightMode ? "#202020" : "#e6e6e6"
            readonly property int pageNumber: root.viewModel ? root.viewModel.ActivePageNumber : 0
            function pageAt(x, y) {
                return page.contains(mapToItem(page, x, y)) ? Math.max(pageNumber, 0) : 0
            }
            Rectangle {
                id: page
                objectName: "ViewerPage"
                anchors.centerIn: parent
                height: parent.height * 0.9 * Math.min(root.viewModel ? root.viewModel.Scale : 1, 1)
                width: height / 1.414
                color: root.viewModel && root.viewModel.IsNightMode ? "black" : "white"
                border.color: "#999999"
                visible: stand.pageNumber > 0
                Text {
                    objectName: "ViewerPageNumber"
                    anchors.centerIn: parent
                    text: stand.pageNumber
                    color: "#999999"
                }
            }
        }
    }

    Item {
        id: viewerArea
        objectName: "DocumentViewerHost"
        anchors.fill: parent
        visible: false
        Loader {
            id: viewerLoader
            anchors.fill: parent
            active: root.viewerItem === null
            sourceComponent: root.viewerComponent
        }
    }

    // What follows the pointer over the viewer. None of them takes input:
    // they watch the window's pointer moves.
    Item {
        objectName: "PointerOverlays"
        anchors.fill: viewerArea
        visible: viewerArea.visible
        VisualToolIconView {
            objectName: "VisualToolIconView"
            anchors.fill: parent
        }
        VisualDebuggingToolView {
            objectName: "VisualDebuggingToolView"
            anchors.fill: parent
            visible: false
        }
        NoteAnnotationToolTipView {
            objectName: "NoteAnnotationToolTipView"
            anchors.fill: parent
        }
    }

    // The viewer's page and zoom changes go back through the commands.
    Connections {
        target: root.viewer
        ignoreUnknownSignals: true
        function onZoomLevelChanged(zoomLevel) {
            if (root.viewModel && root.viewModel.CommandSetScale)
                root.viewModel.CommandSetScale.execute(zoomLevel)
        }
        function onMostVisiblePageNumberChanged(page) {
            if (root.viewModel && root.viewModel.CommandChangePage)
                root.viewModel.CommandChangePage.execute(page)
        }
        // The real viewer takes every touch, so it tells of a long one.
        function onLongPressed(x, y) {
            const p = root.viewer.mapToItem(root, x, y)
            root.openPageMenu(p.x, p.y)
        }
    }

    BusyIndicator {
        id: busy
        objectName: "OpeningIndicator"
        anchors.centerIn: parent
        running: false
        visible: running
    }

    Label {
        id: corruptPanel
        objectName: "CorruptPanel"
        anchors.centerIn: parent
        visible: false
        text: qsTr("This document could not be opened.")
        Label {
            objectName: "CorruptDocumentName"
            anchors { bottom: parent.top; bottomMargin: 8; horizontalCenter: parent.horizontalCenter }
            font.bold: true
            text: root.viewModel && root.viewModel.Name ? root.viewModel.Name : ""
        }
    }

    // The password prompt says what it asks; Enter opens. A wrong password
    // keeps the field focused, and its accessible name carries the message.
    Column {
        id: passwordPanel
        objectName: "PasswordPanel"
        anchors.centerIn: parent
        spacing: 8
        visible: false
        onVisibleChanged: if (visible) passwordField.forceActiveFocus()
        Label {
            objectName: "PasswordDocumentName"
            font.bold: true
            color: KvTheme.colour("Theme.Colour.Foreground")
            text: root.viewModel && root.viewModel.Name ? root.viewModel.Name : ""
        }
        Label {
            id: passwordPrompt
            objectName: "PasswordPrompt"
            width: 320
            color: KvTheme.colour("Theme.Colour.Foreground")
            wrapMode: Text.Wrap
            text: qsTr("This document is protected. Enter its password to open it.")
        }
        Label {
            id: passwordLabel
            objectName: "PasswordLabel"
            color: KvTheme.colour("Theme.Colour.Foreground")
            text: qsTr("Password")
        }
        TextField {
            id: passwordField
            objectName: "PasswordField"
            echoMode: TextInput.Password
            width: 320
            placeholderText: passwordLabel.text
            text: root.viewModel ? root.viewModel.Password : ""
            Accessible.name: passwordError.visible ? passwordLabel.text + ": " + passwordError.text : passwordLabel.text
            Accessible.description: passwordPrompt.text
            onTextEdited: if (root.viewModel) root.viewModel.Password = text
            onAccepted: unlockButton.clicked()
        }
        Label {
            id: passwordError
            objectName: "PasswordError"
            visible: false
            color: KvTheme.colour("Theme.Colour.Error")
            text: qsTr("Wrong password")
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
            onVisibleChanged: if (visible) passwordField.forceActiveFocus()
        }
        Button {
            id: unlockButton
            objectName: "UnlockButton"
            text: qsTr("Open")
            enabled: root.viewModel && root.viewModel.CommandUnlock ? root.viewModel.CommandUnlock.enabled : false
            onClicked: if (enabled) root.viewModel.CommandUnlock.execute()
        }
    }

    // Shows or hides the document's annotations.
    CheckBox {
        objectName: "AnnotationsCheckBox"
        anchors { top: parent.top; right: parent.right; margins: 8 }
        z: 2
        text: qsTr("Annotations")
        Accessible.name: qsTr("Show annotations")
        checked: root.viewModel ? root.viewModel.IncludeAnnotations : true
        enabled: root.viewModel && root.viewModel.CommandIncludeAnnotations ? root.viewModel.CommandIncludeAnnotations.enabled : false
        onToggled: if (root.viewModel && root.viewModel.CommandIncludeAnnotations)
                       root.viewModel.CommandIncludeAnnotations.execute(checked)
    }

    Rectangle {
        objectName: "HyperlinkPanel"
        // Just below the pointer that found the link, kept inside the view.
        x: Math.max(0, Math.min(root.hyperlinkPointer.x, root.width - width))
        y: Math.max(0, Math.min(root.hyperlinkPointer.y + 12, root.height - height))
        z: 2
        visible: root.viewModel ? root.viewModel.IsHyperlinkDestinationVisible : false
        // A screen reader reads where the link under the pointer goes.
        Accessible.role: Accessible.StaticText
        Accessible.name: linkText.text
        color: KvTheme.colour("Theme.Colour.Surface")
        border.color: KvTheme.colour("Theme.Colour.Border")
        border.width: 1
        width: linkText.implicitWidth + 16
        height: linkText.implicitHeight + 8
        Text {
            id: linkText
            anchors.centerIn: parent
            color: KvTheme.colour("Theme.Colour.Foreground")
            text: root.viewModel ? root.viewModel.HyperlinkDestination : ""
        }
    }

    // The engine's banner, naming the engine's version; the view model never
    // asks for it, so it stays hidden.
    Rectangle {
        objectName: "EngineBanner"
        anchors { right: parent.right; bottom: parent.bottom; margins: 8 }
        visible: root.viewModel ? root.viewModel.IsShowEngineBanner === true : false
        color: KvTheme.colour("Theme.Colour.Surface")
        width: engineText.implicitWidth + 16
        height: engineText.implicitHeight + 8
        Accessible.role: Accessible.StaticText
        Accessible.name: qsTr("Engine %1").arg(root.viewModel ? root.viewModel.SdkVersion : "")
        Row {
            id: engineText
            anchors.centerIn: parent
            spacing: 4
            Text {
                color: KvTheme.colour("Theme.Colour.Foreground")
                text: qsTr("Engine")
            }
            Text {
                objectName: "EngineVersion"
                color: KvTheme.colour("Theme.Colour.Foreground")
                text: root.viewModel ? String(root.viewModel.SdkVersion) : ""
            }
        }
    }

    // The selection menu comes once something was selected, and shows while
    // there is a selection or a link's destination is picked.
    readonly property var selectionMenu: viewModel ? viewModel.SelectionMenuVM : null
    Loader {
        objectName: "SelectionMenuLoader"
        anchors { top: parent.top; horizontalCenter: parent.horizontalCenter; topMargin: 8 }
        z: 2
        active: root.viewModel && root.selectionMenu ? root.viewModel.IsSelectionMenuLoaded : false
        visible: !!root.selectionMenu && (root.selectionMenu.ShowHyperLinkSelection === true
                 || (root.selectionMenu.CommandUnselectAll ? root.selectionMenu.CommandUnselectAll.enabled === true : false))
        source: "qrc:/Kestrova/App/Views/Parts/ContextMenus/SelectionMenu/SelectionMenuView.qml"
        onLoaded: {
            item.viewModel = Qt.binding(() => root.selectionMenu)
            item.editAnnotationsComponent = editAnnotationsView
        }
    }
    // The annotation property editor the selection menu opens.
    readonly property Component editAnnotationsView:
        Qt.createComponent("qrc:/Kestrova/App/Views/Parts/ContextMenus/EditAnnotations/EditAnnotationsView.qml")

    DropArea {
        objectName: "DropTarget"
        anchors.fill: parent
        // Only a drag bringing pictures is taken, as a copy.
        onEntered: (drag) => {
            drag.accepted = drag.hasUrls && root.hasDroppableImage(drag.urls)
            if (drag.accepted)
                drag.action = Qt.CopyAction
        }
        onDropped: (drop) => {
            if (drop.hasUrls && root.hasDroppableImage(drop.urls)) {
                root.filesDropped(drop.urls, drop.x, drop.y)
                drop.accept(Qt.CopyAction)
            }
        }
    }

    // Above the viewer, which takes every press it gets; other buttons
    // pass through to it.
    MouseArea {
        objectName: "PageMenuArea"
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: (mouse) => root.openPageMenu(mouse.x, mouse.y)
    }
    // The stand-in's long press; the real viewer reports its own.
    TapHandler {
        acceptedDevices: PointerDevice.TouchScreen | PointerDevice.Stylus
        onLongPressed: root.openPageMenu(point.position.x, point.position.y)
    }
    focus: true
    Keys.onMenuPressed: root.openPageMenu(width / 2, height / 2)

    // The page menu: the clipboard row, then the entries in the order of
    // their table; each shows while its flag is set, and one whose command
    // cannot run stays shown, disabled.
    Component {
        id: pageMenuComponent
        Menu {
            id: pageMenu
            objectName: "PageContextMenu"
            onClosed: if (root.viewModel && root.viewModel.IsContextMenuOpen) root.viewModel.IsContextMenuOpen = false

            function run(name) {
                const command = root.viewModel ? root.viewModel[name] : null
                if (command && command.enabled)
                    command.execute()
                pageMenu.close()
            }
            function canRun(name) {
                const command = root.viewModel ? root.viewModel[name] : null
                return command ? command.enabled === true : false
            }
            function allowed(name) {
                return root.viewModel ? root.viewModel["IsAllowedPageContextMenu" + name] === true : false
            }
            function text(name, fallback) {
                const value = root.viewModel ? root.viewModel[name] : undefined
                return value ? value : fallback
            }

            // A sub-menu's own entry follows the sub-menu's flag.
            Component.onCompleted: {
                for (let i = 0; i < count; ++i) {
                    const entry = itemAt(i)
                    if (!entry || !entry.subMenu)
                        continue
                    const sub = entry.subMenu
                    entry.objectName = sub.objectName + "Entry"
                    entry.visible = Qt.binding(() => sub.shown)
                    entry.height = Qt.binding(() => sub.shown ? entry.implicitHeight : 0)
                }
            }

            // The clipboard row, always there.
            MenuItem {
                objectName: "ClipboardRow"
                // A row of buttons, not an entry of its own.
                Accessible.role: Accessible.Grouping
                Accessible.name: qsTr("Clipboard")
                contentItem: Row {
                    spacing: 4
                    Repeater {
                        model: [["CopyCommand", qsTr("Copy"), ""], ["CutCommand", qsTr("Cut"), "CutToolTip"],
                                ["PasteCommand", qsTr("Paste"), "PasteToolTip"], ["DeleteCommand", qsTr("Delete"), "DeleteToolTip"]]
                        ToolButton {
                            objectName: modelData[0]
                            text: modelData[1]
                            enabled: pageMenu.canRun(modelData[0])
                            ToolTip.text: modelData[2] !== "" ? pageMenu.text(modelData[2], "") : ""
                            ToolTip.visible: hovered && ToolTip.text !== ""
                            onClicked: pageMenu.run(modelData[0])
                        }
                    }
                }
            }
            Menu {
                objectName: "PasteContextMenu"
                readonly property bool shown: pageMenu.allowed("DuplicatePage")
                title: qsTr("Paste special")
                MenuItem { text: qsTr("From the clipboard"); enabled: pageMenu.canRun("PasteFromClipboardCommand"); onTriggered: pageMenu.run("PasteFromClipboardCommand") }
                MenuItem { text: pageMenu.text("PastePagesDescription", qsTr("Paste page")); enabled: pageMenu.canRun("PastePagesCommand"); onTriggered: pageMenu.run("PastePagesCommand") }
                MenuItem { text: pageMenu.text("PasteDocumentsDescription", qsTr("Paste document")); enabled: pageMenu.canRun("PasteDocumentsCommand"); onTriggered: pageMenu.run("PasteDocumentsCommand") }
            }
            MenuSeparator { objectName: "PasteSeparator"; visible: pageMenu.allowed("DuplicatePage"); height: visible ? implicitHeight : 0 }
            MenuItem { objectName: "AddPageBeforeEntry"; text: pageMenu.text("AddPageBeforeDescription", qsTr("Add page before")); visible: pageMenu.allowed("AddPageBefore"); height: visible ? implicitHeight : 0; enabled: pageMenu.canRun("AddPageBeforeCommand"); onTriggered: pageMenu.run("AddPageBeforeCommand") }
            MenuItem { objectName: "AddPageAfterEntry"; text: pageMenu.text("AddPageAfterDescription", qsTr("Add page after")); visible: pageMenu.allowed("AddPageAfter"); height: visible ? implicitHeight : 0; enabled: pageMenu.canRun("AddPageAfterCommand"); onTriggered: pageMenu.run("AddPageAfterCommand") }
            MenuItem { objectName: "CopyPageEntry"; text: qsTr("Copy page"); visible: pageMenu.allowed("DuplicatePage"); height: visible ? implicitHeight : 0; enabled: pageMenu.canRun("CopyPageCommand"); onTriggered: pageMenu.run("CopyPageCommand") }
            MenuItem { objectName: "DuplicatePageEntry"; text: qsTr("Duplicate page"); visible: pageMenu.allowed("DuplicatePage"); height: visible ? implicitHeight : 0; enabled: pageMenu.canRun("DuplicatePageCommand"); onTriggered: pageMenu.run("DuplicatePageCommand") }
            MenuItem { objectName: "DeleteActivePageEntry"; text: pageMenu.text("DeleteActivePageDescription", qsTr("Delete page")); visible: pageMenu.allowed("DeleteActivePage"); height: visible ? implicitHeight : 0; enabled: pageMenu.canRun("DeleteActivePageCommand"); onTriggered: pageMenu.run("DeleteActivePageCommand") }
            MenuItem { objectName: "RotateClockwiseEntry"; text: qsTr("Rotate clockwise"); visible: pageMenu.allowed("RotateClockwise"); height: visible ? implicitHeight : 0; enabled: pageMenu.canRun("RotatePageClockwiseCommand"); onTriggered: pageMenu.run("RotatePageClockwiseCommand") }
            MenuItem { objectName: "RotateCounterClockwiseEntry"; text: qsTr("Rotate counter-clockwise"); visible: pageMenu.allowed("RotateCounterClockwise"); height: visible ? implicitHeight : 0; enabled: pageMenu.canRun("RotatePageCounterClockwiseCommand"); onTriggered: pageMenu.run("RotatePageCounterClockwiseCommand") }
            MenuSeparator { objectName: "SeparatorGroup1"; visible: pageMenu.allowed("SeparatorGroup1"); height: visible ? implicitHeight : 0 }
            MenuItem { objectName: "InsertPictureEntry"; text: qsTr("Insert picture"); visible: pageMenu.allowed("InsertPicture"); height: visible ? implicitHeight : 0; enabled: pageMenu.canRun("InsertImageCommand"); onTriggered: pageMenu.run("InsertImageCommand") }
            MenuItem { objectName: "InsertOrManageNoteEntry"; text: pageMenu.text("InsertOrManageNoteDescription", qsTr("Insert note")); visible: pageMenu.allowed("InsertOrManageNote"); height: visible ? implicitHeight : 0; enabled: pageMenu.canRun("InsertOrManageNoteCommand"); onTriggered: pageMenu.run("InsertOrManageNoteCommand") }
            MenuItem { objectName: "AddBookmarkEntry"; text: qsTr("Add bookmark"); visible: pageMenu.allowed("AddBookmark"); height: visible ? implicitHeight : 0; enabled: pageMenu.canRun("AddBookmarkCommand"); onTriggered: pageMenu.run("AddBookmarkCommand") }
            MenuItem { objectName: "AddOrEditTextEntry"; text: pageMenu.text("AddOrEditTextDescription", qsTr("Add text")); visible: pageMenu.allowed("AddOrEditText"); height: visible ? implicitHeight : 0; enabled: pageMenu.canRun("AddOrEditTextCommand"); onTriggered: pageMenu.run("AddOrEditTextCommand") }
            MenuSeparator { objectName: "SeparatorGroup2"; visible: pageMenu.allowed("SeparatorGroup2"); height: visible ? implicitHeight : 0 }
            MenuItem { objectName: "SelectAllAnnotationsEntry"; text: qsTr("Select all annotations"); visible: pageMenu.allowed("SelectAllAnnotations"); height: visible ? implicitHeight : 0; enabled: pageMenu.canRun("SelectAllAnnotationsCommand"); onTriggered: pageMenu.run("SelectAllAnnotationsCommand") }
            MenuItem { objectName: "SelectAllTextEntry"; text: qsTr("Select all text"); visible: pageMenu.allowed("SelectAllText"); height: visible ? implicitHeight : 0; enabled: pageMenu.canRun("SelectAllTextCommand"); onTriggered: pageMenu.run("SelectAllTextCommand") }
            MenuItem { objectName: "GroupEntry"; text: qsTr("Group"); visible: pageMenu.allowed("GroupSelection"); height: visible ? implicitHeight : 0; enabled: pageMenu.canRun("GroupCommand"); onTriggered: pageMenu.run("GroupCommand") }
            MenuItem { objectName: "UngroupEntry"; text: qsTr("Ungroup"); visible: pageMenu.allowed("UngroupSelection"); height: visible ? implicitHeight : 0; enabled: pageMenu.canRun("UngroupCommand"); onTriggered: pageMenu.run("UngroupCommand") }
            MenuItem { objectName: "SaveToMarkupLibraryEntry"; text: qsTr("Save to markup library"); visible: pageMenu.allowed("SaveToMarkupLib"); height: visible ? implicitHeight : 0; enabled: pageMenu.canRun("SaveToMarkupLibraryCommand"); onTriggered: pageMenu.run("SaveToMarkupLibraryCommand") }
            MenuItem { objectName: "FreeformSelectionModeEntry"; text: qsTr("Freeform selection"); visible: pageMenu.allowed("FreeformSelectionMode"); height: visible ? implicitHeight : 0; enabled: pageMenu.canRun("FreeformSelectionModeCommand"); onTriggered: pageMenu.run("FreeformSelectionModeCommand") }
            MenuItem { objectName: "VertexSelectionModeEntry"; text: qsTr("Vertex selection"); visible: pageMenu.allowed("VertexSelectionMode"); height: visible ? implicitHeight : 0; enabled: pageMenu.canRun("VertexSelectionModeCommand"); onTriggered: pageMenu.run("VertexSelectionModeCommand") }
            Menu {
                objectName: "ArrangeAnnotationContextMenu"
                readonly property bool shown: pageMenu.allowed("Arrange")
                title: qsTr("Arrange")
                MenuItem { text: qsTr("Bring to front"); enabled: pageMenu.canRun("BringToFrontCommand"); onTriggered: pageMenu.run("BringToFrontCommand") }
                MenuItem { text: qsTr("Bring forward"); enabled: pageMenu.canRun("BringForwardCommand"); onTriggered: pageMenu.run("BringForwardCommand") }
                MenuItem { text: qsTr("Send backward"); enabled: pageMenu.canRun("SendBackwardCommand"); onTriggered: pageMenu.run("SendBackwardCommand") }
                MenuItem { text: qsTr("Send to back"); enabled: pageMenu.canRun("SendToBackCommand"); onTriggered: pageMenu.run("SendToBackCommand") }
            }
            Menu {
                objectName: "FlipAnnotationContextMenu"
                readonly property bool shown: pageMenu.allowed("Flip")
                title: qsTr("Flip")
                MenuItem { text: qsTr("Horizontally"); enabled: pageMenu.canRun("FlipHorizontallyCommand"); onTriggered: pageMenu.run("FlipHorizontallyCommand") }
                MenuItem { text: qsTr("Vertically"); enabled: pageMenu.canRun("FlipVerticallyCommand"); onTriggered: pageMenu.run("FlipVerticallyCommand") }
            }
            Menu {
                objectName: "AlignAnnotationContextMenu"
                readonly property bool shown: pageMenu.allowed("Align")
                title: qsTr("Align")
                MenuItem { text: qsTr("Left"); enabled: pageMenu.canRun("AlignLeftCommand"); onTriggered: pageMenu.run("AlignLeftCommand") }
                MenuItem { text: qsTr("Right"); enabled: pageMenu.canRun("AlignRightCommand"); onTriggered: pageMenu.run("AlignRightCommand") }
                MenuItem { text: qsTr("Top"); enabled: pageMenu.canRun("AlignTopCommand"); onTriggered: pageMenu.run("AlignTopCommand") }
                MenuItem { text: qsTr("Bottom"); enabled: pageMenu.canRun("AlignBottomCommand"); onTriggered: pageMenu.run("AlignBottomCommand") }
            }
            Menu {
                objectName: "HorizontalAlignContextMenu"
                readonly property bool shown: pageMenu.allowed("HorizontalAlign")
                title: qsTr("Text alignment")
                MenuItem { text: qsTr("Left"); enabled: pageMenu.canRun("TextAlignLeftCommand"); onTriggered: pageMenu.run("TextAlignLeftCommand") }
                MenuItem { text: qsTr("Centre"); enabled: pageMenu.canRun("TextAlignCenterCommand"); onTriggered: pageMenu.run("TextAlignCenterCommand") }
                MenuItem { text: qsTr("Right"); enabled: pageMenu.canRun("TextAlignRightCommand"); onTriggered: pageMenu.run("TextAlignRightCommand") }
            }
            Menu {
                objectName: "VerticalAlignContextMenu"
                readonly property bool shown: pageMenu.allowed("VerticalAlign")
                title: qsTr("Vertical text alignment")
                MenuItem { text: qsTr("Top"); enabled: pageMenu.canRun("TextAlignTopCommand"); onTriggered: pageMenu.run("TextAlignTopCommand") }
                MenuItem { text: qsTr("Centre"); enabled: pageMenu.canRun("TextAlignVerticalCenterCommand"); onTriggered: pageMenu.run("TextAlignVerticalCenterCommand") }
                MenuItem { text: qsTr("Bottom"); enabled: pageMenu.canRun("TextAlignBottomCommand"); onTriggered: pageMenu.run("TextAlignBottomCommand") }
            }
            MenuItem { objectName: "ExtractPagesEntry"; text: qsTr("Extract pages…"); visible: pageMenu.canRun("ExtractPagesCommand"); height: visible ? implicitHeight : 0; onTriggered: pageMenu.run("ExtractPagesCommand") }
            MenuItem { objectName: "ApplyToPagesEntry"; text: qsTr("Apply to pages"); visible: pageMenu.allowed("ApplyToPages"); height: visible ? implicitHeight : 0; enabled: pageMenu.canRun("ApplyToPagesCommand"); onTriggered: pageMenu.run("ApplyToPagesCommand") }
        }
    }
}
