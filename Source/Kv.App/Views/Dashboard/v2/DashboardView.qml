import QtQuick
import QtQuick.Controls
import Kestrova.Themes
import Kestrova.Dashboard
// Qualified: the parts' own markup lies beside this file under the same names.
import Kestrova.DashboardHome as Parts
import "DashboardViewParts"
import "Tags"
import "DocumentOperations"
import "Marketting"

// The home screen of one window: greeting, search, start tiles, sorting and
// layout switches over the grid of recent files. Layout and bindings only;
// every value comes from the view model, every gesture goes to `view`.
FocusScope {
    id: root
    objectName: "DashboardView"
    Component.onCompleted: KvTheme.registerRoot()
    property QtObject viewModel: null
    property QtObject view: null
    readonly property bool listShown: viewModel !== null && viewModel.IsListViewShown
    readonly property bool anyFile: viewModel !== null && viewModel.IsDisplayingAnyFile
    readonly property bool initialized: viewModel !== null && viewModel.IsInitialized
    readonly property QtObject filterTag: viewModel ? viewModel.SelectedFilterTag : null
    readonly property bool filterTagEmpty: filterTag !== null && filterTag.IsZeroCount
    // Width states: the right-hand column goes first, then the spacing.
    readonly property string pageWidthState: width < 640 ? "Collapsing" : width < 960 ? "Narrow" : width < 1400 ? "Medium" : "Wide"
    readonly property bool rightHandPanelShown: pageWidthState === "Medium" || pageWidthState === "Wide"

    Rectangle {
        anchors.fill: parent
        color: KvTheme.colour("Theme.Colour.Background")
    }

    // The visual-state groups by name; the views bind to their states.
    Item {
        id: states
        objectName: "VisualStates"
        visible: false
        readonly property string listViewOrGridView: root.listShown ? "ListViewVisible" : "GridViewVisible"
        readonly property string listViewOrGridViewHitTest: root.listShown ? "ListViewHitTest" : "GridViewHitTest"
        readonly property string refreshRotationStates: root.viewModel && root.viewModel.RefreshingDocuments ? "RefreshingDocs" : "RefreshFinished"
        readonly property string rightHandPanel: root.viewModel && root.viewModel.IsFileSelected ? "FileDetailsViewVisible" : "MarketingViewVisible"
        readonly property string pageWidthStates: root.pageWidthState
    }

    Item {
        id: main
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom; right: rightColumn.visible ? rightColumn.left : parent.right }

        Column {
            id: header
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
            spacing: 16

            Row {
                width: parent.width
                spacing: 12
                Text {
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                    objectName: "Greeting"
                    width: parent.width - settingsButton.width - 12
                    text: root.viewModel ? root.viewModel.Greeting : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 24
                    font.bold: true
                    color: KvTheme.colour("Theme.Colour.Foreground")
                }
                Button {
                    id: settingsButton
                    objectName: "SettingsButton"
                    text: qsTr("Settings")
                    enabled: root.viewModel !== null && root.viewModel.SettingsCommand.enabled
                    onClicked: root.viewModel.SettingsCommand.execute()
                }
            }

            DashboardSearchView {
                id: search
                objectName: "DashboardSearchView"
                width: Math.min(parent.width, 640)
                viewModel: root.viewModel
            }

            // The mobile edition's banner, until dismissed.
            Loader {
                objectName: "IosBanner"
                width: Math.min(parent.width, 640)
                active: root.viewModel !== null && root.viewModel.IsPromoBannerVisible
                visible: active
                sourceComponent: Rectangle {
                    implicitHeight: 48
                    radius: 6
                    color: KvTheme.colour("Theme.Colour.Surface")
                    border.color: KvTheme.colour("Theme.Colour.Border")
                    Row {
                        anchors { fill: parent; leftMargin: 12; rightMargin: 8 }
                        spacing: 8
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - learnMore.width - dismiss.width - 16
                            text: qsTr("Take your documents with you: the app is on your phone too.")
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: KvTheme.colour("Theme.Colour.Foreground")
                        }
                        Button {
                            id: learnMore
                            objectName: "PromoLearnMoreButton"
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("Learn more")
                            enabled: root.viewModel !== null && root.viewModel.PromoLearnMoreCommand.enabled
                            onClicked: root.viewModel.PromoLearnMoreCommand.execute()
                        }
                        Button {
                            id: dismiss
                            objectName: "DismissPromoButton"
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("Dismiss")
                            enabled: root.viewModel !== null && root.viewModel.DismissPromoCommand.enabled
                            onClicked: root.viewModel.DismissPromoCommand.execute()
                        }
                    }
                }
            }

            DashboardOnboardingView {
                objectName: "DashboardOnboardingViewHeader"
                width: parent.width
                visible: root.viewModel !== null && root.viewModel.IsOnboardingViewShown
                viewModel: root.viewModel
                view: root.view
            }

            // The tag strips: built-in filters and the user's tags.
            // The built-in filters are few: they wrap in a narrow window
            // rather than hide where no button brings them back.
            TagsHeader {
                objectName: "DefaultTagsHeader"
                width: parent.width
                collapseOnSizeChanged: false
                viewModel: root.viewModel
            }
            TagsHeader {
                objectName: "CustomTagsHeader"
                width: parent.width
                custom: true
                viewModel: root.viewModel
                visible: root.viewModel !== null && root.viewModel.IsCloudFunctionalityAvailable
            }

            Row {
                id: toolbar
                objectName: "DashboardToolbar"
                spacing: 8
                height: 36

                Loader {
                    objectName: "SelectDeselectButtonLoader"
                    active: root.anyFile
                    visible: !root.listShown
                    sourceComponent: SelectDeselectButton { viewModel: root.viewModel }
                }
                Loader {
                    objectName: "FilterButtonFlyoutLoader"
                    active: root.anyFile
                    sourceComponent: Button {
                        id: sortButton
                        objectName: "SortButton"
                        text: root.viewModel ? root.view.sortOptionName(root.viewModel.SelectedSortOption) : ""
                        Accessible.name: qsTr("Sort: %1").arg(text)
                        onClicked: root.viewModel.IsSortOptionsOpen = !root.viewModel.IsSortOptionsOpen
                        Popup {
                            id: sortMenu
                            objectName: "SortMenu"
                            // Takes the keys while open: Tab moves through it, Escape closes it.
                            focus: true
                            y: sortButton.height
                            visible: root.viewModel !== null && root.viewModel.IsSortOptionsOpen
                            onClosed: if (root.viewModel && root.viewModel.IsSortOptionsOpen) root.viewModel.IsSortOptionsOpen = false
                            contentItem: Column {
                                objectName: "SortMenuList"
                                Repeater {
                                    model: root.viewModel ? root.viewModel.SortOptionsList : []
                                    delegate: ItemDelegate {
                                        required property int modelData
                                        objectName: "SortOption" + modelData
                                        width: 220
                                        highlighted: root.viewModel.SelectedSortOption === modelData
                                        text: root.view.sortOptionName(modelData)
                                        onClicked: root.view.chooseSortOption(modelData)
                                    }
                                }
                            }
                        }
                    }
                }
                ButtonGroup { id: layoutGroup }
                RadioButton {
                    objectName: "GridRadioButton"
                    ButtonGroup.group: layoutGroup
                    text: qsTr("Grid")
                    checked: !root.listShown
                    onToggled: if (checked) root.viewModel.IsListViewShown = false
                }
                RadioButton {
                    objectName: "ListRadioButton"
                    ButtonGroup.group: layoutGroup
                    text: qsTr("List")
                    checked: root.listShown
                    onToggled: if (checked) root.viewModel.IsListViewShown = true
                }
                IconButton {
                    objectName: "RefreshButton"
                    label: qsTr("Refresh")
                    visible: !root.listShown
                    text: "\ue5d5"
                    font.family: "Material Icons"
                    enabled: root.viewModel !== null && root.viewModel.RefreshDocumentsCommand.enabled
                    onClicked: root.viewModel.RefreshDocumentsCommand.execute()
                    RotationAnimation on rotation {
                        running: states.refreshRotationStates === "RefreshingDocs"
                        from: 0; to: 360; duration: 1000; loops: Animation.Infinite
                        onStopped: parent.rotation = 0
                    }
                }
            }
        }

        Item {
            id: fileArea
            anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom; margins: 24 }

            // While the first load runs.
            Column {
                objectName: "LoadingGrid"
                visible: !root.initialized
                anchors.centerIn: parent
                spacing: 12
                BusyIndicator { anchors.horizontalCenter: parent.horizontalCenter; running: parent.visible }
                Button {
                    objectName: "RetryButton"
                    visible: root.viewModel !== null && root.viewModel.IsLoadFailed
                    text: qsTr("Retry")
                    onClicked: root.viewModel.RetryCommand.execute()
                }
            }

            Item {
                id: refreshContainer
                objectName: "RefreshContainer"
                anchors.fill: parent
                visible: root.initialized

                // The grid as a list of rows: the list keeps the rows that
                // scroll out and fills them with the files scrolling in, where
                // a grid view makes every tile anew.
                ListView {
                    id: grid
                    objectName: "DocumentGridView"
                    anchors.fill: parent
                    visible: !root.listShown
                    clip: true
                    focus: true
                    activeFocusOnTab: true
                    // Its arrows walk the files, its Enter opens one: not the window's shortcuts.
                    readonly property bool keepsArrowKeys: true
                    readonly property real cellWidth: 200
                    readonly property real cellHeight: 232
                    readonly property int columns: Math.max(1, Math.floor(width / cellWidth))
                    boundsBehavior: Flickable.DragOverBounds
                    reuseItems: true
                    // No rows made ahead beyond the edges: each one there is
                    // drawn and clipped in every frame of a scroll.
                    cacheBuffer: 0
                    model: GridRows {
                        source: root.viewModel ? root.viewModel.Files : null
                        columns: grid.columns
                    }
                    delegate: Row {
                        id: gridRow
                        required property var items
                        // Out of the pool it shows nothing until it is used again.
                        property bool pooled: false
                        visible: !pooled
                        ListView.onPooled: pooled = true
                        ListView.onReused: pooled = false
                        height: grid.cellHeight
                        Repeater {
                            model: grid.columns
                            DashboardGridTile {
                                id: gridTile
                                required property int index
                                source: index < gridRow.items.length ? gridRow.items[index] : null
                                visible: source !== null
                                item: root.view ? root.view.itemBridge(source, gridTile) : null
                                view: root.view
                                viewModel: root.viewModel
                                keyTarget: grid
                            }
                        }
                    }
                    // Reached by the keyboard, it picks its first file when none is;
                    // a tile's click, which focuses it too, picks its own.
                    property bool focusByPointer: false
                    onActiveFocusChanged: {
                        if (activeFocus && !focusByPointer && root.viewModel && !root.viewModel.SelectedFile
                            && !root.viewModel.IsMultiSelect)
                            root.view.moveSelection(0)
                    }
                    Keys.onLeftPressed: root.view.moveSelection(-1)
                    Keys.onRightPressed: root.view.moveSelection(1)
                    Keys.onUpPressed: root.view.moveSelection(-grid.columns)
                    Keys.onDownPressed: root.view.moveSelection(grid.columns)
                    Keys.onReturnPressed: root.view.openSelected()
                    Keys.onEnterPressed: root.view.openSelected()
                    Keys.onEscapePressed: root.view.endMultiSelect()

                    PullToRefresh {
                        objectName: "PullToRefresh"
                        flickable: grid
                        view: root.view
                    }
                }

                // The list layout with its own select-all and refresh.
                Loader {
                    objectName: "DocumentListViewGrid"
                    anchors.fill: parent
                    visible: root.listShown
                    active: root.listShown
                    sourceComponent: Parts.DashboardDocumentListView { viewModel: root.viewModel }
                }

                Text {
                    objectName: "SearchNotFoundPlaceholder"
                    anchors.centerIn: parent
                    visible: root.viewModel !== null && root.viewModel.IsFilterBySearchText
                             && root.view.searchNotFoundVisible(root.anyFile, root.filterTagEmpty)
                    text: qsTr("No files match your search")
                    textFormat: Text.PlainText
                    color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                }
                // In place of the list while the selected tag filter has no file.
                DashboardNoFileMatchTagView {
                    anchors.fill: parent
                    visible: root.filterTagEmpty
                    viewModel: root.viewModel
                    tagFilter: root.filterTag
                }
            }
        }

        // The running operations: the strip slides in while there are any.
        Item {
            id: statusFrame
            objectName: "_StatusView"
            readonly property QtObject strip: root.viewModel ? root.viewModel.DocumentOperationManagersViewModel : null
            readonly property bool hasContent: strip !== null && strip.HasContent
            anchors { right: parent.right; bottom: parent.bottom; margins: 16 }
            width: status.width
            height: status.height
            visible: hasContent || slide.running
            opacity: hasContent ? 1 : 0
            Behavior on opacity { NumberAnimation { id: slide; duration: 200 } }
            DashboardStatusView {
                id: status
                viewModel: statusFrame.strip
            }
        }
    }

    // The right-hand column: the selected file's details, or the promotion.
    Item {
        id: rightColumn
        objectName: "RightHandPanel"
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        width: 320
        visible: root.rightHandPanelShown
        Parts.FileDetailsView {
            objectName: "FileDetailsView"
            anchors.fill: parent
            visible: states.rightHandPanel === "FileDetailsViewVisible"
            dashboard: root.viewModel
            selectedFile1: root.viewModel ? root.viewModel.MultiSelectFile1 : null
            selectedFile2: root.viewModel ? root.viewModel.MultiSelectFile2 : null
            selectedFile3: root.viewModel ? root.viewModel.MultiSelectFile3 : null
            isMultiSelect: root.viewModel !== null && root.viewModel.IsMultiSelect
        }
        MarketingView {
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            visible: states.rightHandPanel === "MarketingViewVisible"
            viewModel: root.viewModel ? root.viewModel.MarketingViewModel : null
        }
    }

    // The tag panel of the selected files, over the right-hand column.
    Parts.FileTagsPanel {
        objectName: "FileTagsPanelDetail"
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        width: 320
        visible: root.viewModel !== null && !!root.viewModel.SelectedFileTagsDetail
        dashboard: root.viewModel
        // While a tag is being added: the box empties, Add is off and the ring turns.
        isBusy: root.viewModel !== null && root.viewModel.IsAddingTag
        selectedFileTagDetail: root.viewModel ? root.viewModel.SelectedFileTagsDetail : null
        selectedFile1: root.viewModel ? root.viewModel.MultiSelectFile1 : null
        selectedFile2: root.viewModel ? root.viewModel.MultiSelectFile2 : null
        selectedFile3: root.viewModel ? root.viewModel.MultiSelectFile3 : null
        isMultiSelect: root.viewModel !== null && root.viewModel.IsMultiSelect
        // Its entrance: a short fade each time it opens.
        onVisibleChanged: if (visible) entrance.restart()
        NumberAnimation on opacity { id: entrance; from: 0; to: 1; duration: 150; running: false }
    }
}
