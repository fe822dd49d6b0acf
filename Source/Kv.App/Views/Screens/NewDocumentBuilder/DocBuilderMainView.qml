import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.DocumentBuilder
import Kestrova.Themes
import "BuildProgress"

// The document builder screen: the build's source files on the left, the
// grid of its pages with the page tools on the right; over them the
// banner, the notification bar, the loading indicator and the progress of
// a running build. Everything it decides is the view model's or the
// code-behind's.
Item {
    id: root
    objectName: "DocBuilderMain"
    required property QtObject viewModel
    required property QtObject codeBehind
    // The left list's model, set by the code-behind.
    property QtObject documents: null
    readonly property QtObject pages: root.viewModel.PagesViewBuild
    readonly property int documentCount: listView.count
    readonly property int pageCount: root.pages ? root.pages.TotalPageCount : 0
    readonly property bool building: root.viewModel.BuildProgressViewModel ? true : false

    // Buttons as wide as their text.
    component ScreenButton: IconButton {
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        leftPadding: 12
        rightPadding: 12
    }

    state: root.codeBehind ? root.codeBehind.layoutState : ""
    states: [
        State { name: "Wide" },
        State { name: "ExtraWide" }
    ]

    Component.onCompleted: KvTheme.registerRoot()

    Rectangle {
        anchors.fill: parent
        color: KvTheme.colour("Theme.Colour.Background")
        // What the screen does not take stays here, off the document beneath.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: (wheel) => wheel.accepted = true
            Accessible.ignored: true
        }
    }

    // Files dragged in from other programs: local files of a known type.
    DropArea {
        id: rootDrop
        objectName: "RootDropArea"
        anchors.fill: parent
        keys: ["text/uri-list"]
        onEntered: (drag) => {
            drag.accepted = root.codeBehind.AcceptsDrag(drag.urls)
            if (drag.accepted)
                drag.acceptProposedAction()
        }
        onDropped: (drop) => {
            if (root.codeBehind.Drop(drop.urls)) {
                drop.acceptProposedAction()
                drop.accepted = true
            }
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        // The source files.
        Rectangle {
            id: leftPane
            objectName: "LeftPane"
            Layout.fillHeight: true
            Layout.preferredWidth: root.state === "ExtraWide" ? 340 : (root.state === "Wide" ? 300 : 260)
            color: KvTheme.colour("Theme.Colour.Surface")
            border.color: KvTheme.colour("Theme.Colour.Border")

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 12
                spacing: 10

                RowLayout {
                    objectName: "TopLeftButtons"
                    Layout.fillWidth: true
                    spacing: 8
                    ScreenButton {
                        objectName: "OpenFileButton"
                        text: root.state === "" ? root.codeBehind.openFileShortText : root.codeBehind.openFileText
                        onClicked: root.viewModel.CommandAddFiles.execute()
                    }
                    ScreenButton {
                        objectName: "SortButton"
                        text: root.viewModel.SortType === 1 ? qsTr("Sort Z-A") : qsTr("Sort A-Z")
                        onClicked: root.viewModel.CommandSortFiles.execute()
                    }
                    Item { Layout.fillWidth: true }
                }
                RowLayout {
                    Layout.fillWidth: true
                    Switch {
                        objectName: "ColoursSwitch"
                        text: qsTr("Colours")
                        checked: root.viewModel.IsShowingColors
                        onToggled: root.viewModel.IsShowingColors = checked
                    }
                    Item { Layout.fillWidth: true }
                    ScreenButton {
                        objectName: "ClearAllButton"
                        flat: true
                        text: qsTr("Clear")
                        onClicked: root.viewModel.ClearAllCommand.execute()
                    }
                }

                ColumnLayout {
                    objectName: "EmptyLeftPane"
                    visible: root.documentCount === 0
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Text {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                        color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                        text: qsTr("Add files or drop them here to build a new document.")
                    }
                    ScreenButton {
                        objectName: "EmptyAddFilesButton"
                        Layout.alignment: Qt.AlignHCenter
                        text: root.codeBehind.openFileText
                        onClicked: root.viewModel.CommandAddFiles.execute()
                    }
                    Item { Layout.fillHeight: true }
                }

                Item {
                    objectName: "FileList"
                    visible: root.documentCount > 0
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    ListView {
                        id: listView
                        objectName: "ListViewContentNew"
                        anchors.fill: parent
                        clip: true
                        spacing: 6
                        interactive: false
                        model: root.documents

                        delegate: Rectangle {
                            id: entry
                            objectName: "DocumentEntry" + index
                            required property int index
                            required property QtObject card
                            Accessible.role: Accessible.ListItem
                            Accessible.name: entry.card ? entry.card.FileName : ""
                            Accessible.description: entry.card ? entry.card.PageRange : ""
                            Accessible.onPressAction: root.codeBehind.DocumentClicked(entry.index)
                            width: ListView.view.width
                            height: 72
                            radius: 6
                            color: mouse.drag.active ? KvTheme.colour("Theme.Colour.Hover") : "transparent"
                            border.width: entry.card && entry.card.IsVisible ? 1.5 : 0
                            border.color: KvTheme.colour("Theme.Colour.Accent")
                            z: mouse.drag.active ? 2 : 0

                            RowLayout {
                                anchors.fill: parent
                                anchors.margins: 8
                                spacing: 8
                                Rectangle {
                                    objectName: "ColourIndicator"
                                    Layout.preferredWidth: 8
                                    Layout.fillHeight: true
                                    radius: 3
                                    color: entry.card ? PagesGridFunctions.brush("Converters.ColorTheme.IndicatorBackground", entry.card.ColorTheme, root.viewModel.IsShowingColors) : "transparent"
                                    border.color: entry.card ? PagesGridFunctions.brush("Converters.ColorTheme.IndicatorBorder", entry.card.ColorTheme, root.viewModel.IsShowingColors) : "transparent"
                                }
                                // The first page's picture, in a frame of its size.
                                Rectangle {
                                    objectName: "ThumbnailFrame"
                                    Layout.preferredWidth: entry.card ? entry.card.ThumbnailWidth : 0
                                    Layout.preferredHeight: entry.card ? entry.card.ThumbnailHeight : 0
                                    // Read from the card: the layout leaves hidden items unsized.
                                    visible: !!entry.card && entry.card.ThumbnailWidth > 0 && entry.card.ThumbnailHeight > 0
                                    color: "transparent"
                                    border.width: 1
                                    border.color: "#D0D4DA"
                                    PagesGridThumbnail {
                                        objectName: "CardThumbnail"
                                        anchors.fill: parent
                                        anchors.margins: 1
                                        imageHandler: entry.card ? root.codeBehind.ThumbnailHandler(entry.card.Thumbnail) : undefined
                                    }
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 2
                                    Text {
                                        objectName: "FileNameText"
                                        Layout.fillWidth: true
                                        elide: Text.ElideMiddle
                                        color: KvTheme.colour("Theme.Colour.Foreground")
                                        text: entry.card ? entry.card.FileName : ""
                                    }
                                    Text {
                                        objectName: "PageRangeText"
                                        color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                                        text: entry.card ? entry.card.PageRange : ""
                                    }
                                    Text {
                                        objectName: "FileDateText"
                                        color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                                        text: entry.card ? Qt.formatDate(entry.card.FileDate, Locale.ShortFormat) : ""
                                    }
                                }
                                IconToolButton {
                                    objectName: "RemoveDocumentButton"
                                    label: qsTr("Remove %1").arg(entry.card ? entry.card.FileName : "")
                                    text: "\u2715"
                                    onClicked: root.viewModel.CommandRemoveDoc.execute(entry.index)
                                }
                            }

                            // A tap scrolls the grid to the file; a drag moves it.
                            MouseArea {
                                id: mouse
                                anchors.fill: parent
                                anchors.rightMargin: 44
                                property real startY: 0
                                drag.target: null
                                drag.axis: Drag.YAxis
                                onPressed: (event) => startY = event.y
                                onReleased: (event) => {
                                    const moved = Math.abs(event.y - startY) > 12
                                    if (!moved) {
                                        root.codeBehind.DocumentClicked(entry.index)
                                        return
                                    }
                                    const at = mapToItem(listView.contentItem, event.x, event.y)
                                    let to = listView.indexAt(10, at.y)
                                    if (to < 0)
                                        to = at.y < 0 ? 0 : listView.count - 1
                                    root.codeBehind.DocumentMoved(entry.index, to)
                                }
                            }
                        }
                    }
                }
            }
        }

        // The pages and their tools.
        Item {
            id: rightPane
            objectName: "RightPane"
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 12
                spacing: 8

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    TextField {
                        id: fileNameTextBox
                        objectName: "FileNameTextBox"
                        Accessible.name: qsTr("Title of the new document")
                        Layout.fillWidth: true
                        text: root.viewModel.NewDocumentTitle
                        readOnly: root.viewModel.IsNewDocumentTitleReadOnly
                        readonly property int bottomBorder: readOnly ? 0 : 1
                        background: Rectangle {
                            color: "transparent"
                            Rectangle {
                                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                                height: fileNameTextBox.bottomBorder
                                color: KvTheme.colour("Theme.Colour.Accent")
                            }
                        }
                        onTextEdited: root.viewModel.NewDocumentTitle = text
                        onActiveFocusChanged: {
                            if (!activeFocus && !readOnly)
                                root.codeBehind.TextBoxLostFocus()
                        }
                        TapHandler {
                            acceptedButtons: Qt.LeftButton
                            onDoubleTapped: root.startTitleEditing()
                        }
                    }
                    ScreenButton {
                        objectName: "EditTitleButtonEx"
                        label: qsTr("Rename")
                        flat: true
                        text: "\u270E"
                        onClicked: root.startTitleEditing()
                    }
                    Text {
                        objectName: "PageCountText"
                        color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                        text: root.pages ? PagesGridFunctions.pageText(root.pages.TotalPageCount) : ""
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    ScreenButton {
                        objectName: "SelectedButtonEx"
                        text: (root.pages && root.pages.IsAnySelected ? "\u2611 " : "\u2610 ") + qsTr("Select")
                        onClicked: selectMenu.open()
                        Menu {
                            id: selectMenu
                            MenuItem { objectName: "SelectAllItem"; text: qsTr("Select all"); onTriggered: root.viewModel.SelectAllCommand.execute() }
                            MenuItem { objectName: "UnselectAllItem"; text: qsTr("Unselect all"); onTriggered: root.viewModel.UnSelectAllPagesCommand.execute() }
                            MenuItem { objectName: "InvertSelectionItem"; text: qsTr("Invert selection"); onTriggered: root.viewModel.InvertSelectionCommand.execute() }
                            MenuItem { objectName: "RangeSelectItem"; text: qsTr("Select a range"); onTriggered: root.viewModel.RangeSelectCommand.execute() }
                            MenuSeparator {}
                            MenuItem { objectName: "ExpandAllItem"; text: qsTr("Expand all"); onTriggered: root.viewModel.ExpandAllCommand.execute() }
                            MenuItem { objectName: "CollapseAllItem"; text: qsTr("Collapse all"); onTriggered: root.viewModel.CollapseAllCommand.execute() }
                        }
                    }
                    Text {
                        objectName: "SelectionText"
                        color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                        text: root.pages ? root.codeBehind.SelectedText(root.pages.SelectedPageCount) : ""
                    }
                    Item { Layout.fillWidth: true }
                    ScreenButton {
                        objectName: "InsertPagesButton"
                        text: qsTr("Insert")
                        enabled: root.viewModel.InsertPagesCommand.enabled
                        onClicked: root.viewModel.InsertPagesCommand.execute()
                    }
                    ScreenButton {
                        objectName: "ExtractButton"
                        text: qsTr("Extract")
                        enabled: root.viewModel.ExtractPagesCommand.enabled
                        onClicked: root.viewModel.ExtractPagesCommand.execute()
                    }
                    ScreenButton {
                        objectName: "RotateCounterClockwiseButton"
                        label: qsTr("Rotate left")
                        text: "\u21BA"
                        enabled: root.viewModel.RotateSelectedPagesCounterClockwiseCommand.enabled
                        onClicked: root.viewModel.RotateSelectedPagesCounterClockwiseCommand.execute()
                    }
                    ScreenButton {
                        objectName: "RotateClockwiseButton"
                        label: qsTr("Rotate right")
                        text: "\u21BB"
                        enabled: root.viewModel.RotateSelectedPagesClockwiseCommand.enabled
                        onClicked: root.viewModel.RotateSelectedPagesClockwiseCommand.execute()
                    }
                    ScreenButton {
                        objectName: "RemovePagesButton"
                        text: qsTr("Remove")
                        enabled: root.viewModel.RemoveSelectedPagesCommand.enabled
                        onClicked: root.viewModel.RemoveSelectedPagesCommand.execute()
                    }
                    ScreenButton {
                        objectName: "DuplicatePagesButton"
                        text: qsTr("Duplicate")
                        enabled: root.viewModel.DuplicateSelectedPagesCommand.enabled
                        onClicked: root.viewModel.DuplicateSelectedPagesCommand.execute()
                    }
                }

                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    ColumnLayout {
                        objectName: "RightPaneEmptyInfo"
                        anchors.centerIn: parent
                        visible: root.pageCount === 0 && !root.building
                        Text {
                            color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                            text: qsTr("The pages of the files you add show here.")
                        }
                    }
                    Item {
                        objectName: "RightPaneThumbnailListHolder"
                        anchors.fill: parent
                        visible: root.pageCount > 0 && !root.building
                        PagesGridView {
                            id: grid
                            objectName: "RHSPagesGridView"
                            anchors.fill: parent
                            build: root.viewModel.PagesViewBuild
                            currentRangeSelectState: root.viewModel.RangeSelectState
                            onCurrentRangeSelectStateChanged: {
                                if (root.viewModel.RangeSelectState !== currentRangeSelectState)
                                    root.viewModel.RangeSelectState = currentRangeSelectState
                            }
                        }
                    }
                    BuildProgressView {
                        objectName: "RightPaneBuildingInProgress"
                        anchors.centerIn: parent
                        width: Math.min(parent.width - 40, 420)
                        visible: root.building
                        viewModel: root.viewModel.BuildProgressViewModel
                    }
                }

                RowLayout {
                    objectName: "ZoomAndSelectContainer"
                    Layout.fillWidth: true
                    spacing: 8
                    RowLayout {
                        objectName: "UndoRedoGrid"
                        ScreenButton {
                            objectName: "UndoButton"
                            text: qsTr("Undo")
                            enabled: root.viewModel.UndoCommand.enabled
                            onClicked: root.viewModel.UndoCommand.execute()
                        }
                        ScreenButton {
                            objectName: "RedoButton"
                            text: qsTr("Redo")
                            enabled: root.viewModel.RedoCommand.enabled
                            onClicked: root.viewModel.RedoCommand.execute()
                        }
                    }
                    Item { Layout.fillWidth: true }
                    RowLayout {
                        objectName: "ZoomSliderContainer"
                        ScreenButton {
                            objectName: "ZoomOutButton"
                            label: qsTr("Zoom out")
                            text: "\u2212"
                            onClicked: root.viewModel.ZoomOutCommand.execute()
                        }
                        Slider {
                            id: zoomSlider
                            objectName: "ZoomSlider"
                            Accessible.name: qsTr("Zoom")
                            from: 100
                            to: 310
                            value: root.pages ? root.pages.Zoom : 150
                            onMoved: if (root.pages) root.pages.Zoom = Math.trunc(value)
                        }
                        ScreenButton {
                            objectName: "ZoomInButton"
                            label: qsTr("Zoom in")
                            text: "+"
                            onClicked: root.viewModel.ZoomInCommand.execute()
                        }
                    }
                    ScreenButton {
                        objectName: "BuildButton"
                        highlighted: true
                        text: qsTr("Build")
                        enabled: root.viewModel.BuildPDFDoc.enabled
                        onClicked: root.viewModel.BuildPDFDoc.execute()
                    }
                }
            }
        }
    }

    // The instruction banner of range selection.
    Rectangle {
        id: banner
        objectName: "BannerNotification"
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 56 }
        width: bannerText.implicitWidth + 32
        height: 36
        radius: 18
        color: KvTheme.colour("Theme.Colour.Accent")
        state: root.viewModel.BannerText ? "Showing" : "Hidden"
        states: [
            State { name: "Showing"; PropertyChanges { target: banner; opacity: 1; visible: true } },
            State { name: "Hidden"; PropertyChanges { target: banner; opacity: 0; visible: false } }
        ]
        transitions: Transition { NumberAnimation { property: "opacity"; duration: 150 } }
        Text {
            id: bannerText
            anchors.centerIn: parent
            color: KvTheme.colour("Theme.Colour.AccentForeground")
            text: root.viewModel.BannerText
        }
    }

    InfoBar {
        objectName: "Notifications"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
        isOpen: root.viewModel.NotificationOpen
        severity: root.viewModel.InfoBarSeverity
        title: root.viewModel.NotificationTitle
        message: root.viewModel.NotificationMessage
        onClosed: root.viewModel.NotificationOpen = false
    }

    // The loading indicator.
    Rectangle {
        objectName: "LoadingOverlay"
        anchors.fill: parent
        visible: root.viewModel.IsLoading
        color: "#66FFFFFF"
        BusyIndicator {
            anchors.centerIn: parent
            running: parent.visible
        }
        MouseArea { anchors.fill: parent; Accessible.ignored: true }
    }

    function startTitleEditing() {
        const length = root.codeBehind.EnableTitleEditing()
        if (length < 0)
            return
        fileNameTextBox.forceActiveFocus()
        fileNameTextBox.select(0, length)
    }
}
