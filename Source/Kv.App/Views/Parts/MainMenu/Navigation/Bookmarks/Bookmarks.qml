import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// The outline: one row per visible bookmark, indented by its depth, with an
// expander where it has children; a cover while no document is selected.
Item {
    id: root
    objectName: "BookmarksView"
    property var viewModel: null
    // A host may draw the rows itself: rowHost.rowAt(index) gives each
    // row's view model and rowContent draws it.
    property QtObject rowHost: null
    property Component rowContent: null
    onRowHostChanged: if (rowHost) rowHost.parentWidth = rows.width

    function escapeText(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }

    StateGroup {
        objectName: "LoadingStates"
        state: root.viewModel ? root.viewModel.LoadingState : "Idle"
        states: [
            State { name: "Idle" },
            State { name: "Loading"; PropertyChanges { target: loadingView; running: true } },
            State { name: "Empty" },
            State { name: "LoadFailed" },
            State { name: "LoadSuccessful" }
        ]
    }

    // The flyout opened is the one the side menu's light dismiss closes.
    function flyoutOpened(flyout) {
        if (!root.viewModel)
            return
        root.viewModel.ActiveFlyoutBase = flyout
        root.viewModel.IsFlyoutOpen = true
    }
    function flyoutClosed() {
        if (root.viewModel && root.viewModel.IsFlyoutOpen)
            root.viewModel.IsFlyoutOpen = false
    }

    BusyIndicator {
        id: loadingView
        objectName: "_LoadingView"
        Accessible.name: qsTr("Loading bookmarks")
        anchors.top: parent.top
        anchors.left: parent.left
        running: false
        visible: running
        implicitWidth: 24
        implicitHeight: 24
    }

    // The two menus of the bar: adding, and the whole outline at once.
    Row {
        id: bar
        objectName: "BookmarkBar"
        anchors.top: parent.top
        anchors.right: parent.right
        spacing: 4
        Button {
            objectName: "AddButton"
            text: qsTr("Add")
            enabled: root.viewModel ? root.viewModel.CommandCreateTop.enabled : false
            onClicked: addMenu.open()
        }
        IconButton {
            objectName: "MoreButton"
            label: qsTr("More bookmark actions")
            text: "\u22EF"
            enabled: root.viewModel ? !root.viewModel.IsLocked : false
            onClicked: moreMenu.open()
        }
    }

    component MenuButton: Button {
        property var command: null
        property var menu: null
        width: 200
        flat: true
        enabled: command ? command.enabled : false
        onClicked: { menu.close(); command.execute() }
    }

    Popup {
        id: addMenu
        objectName: "AddMenu"
        // Takes the keys while open: Tab moves through it, Escape closes it.
        focus: true
        // Kept inside the window.
        margins: 4
        x: bar.x
        y: bar.y + bar.height
        onOpened: root.flyoutOpened(addMenu)
        onClosed: root.flyoutClosed()
        contentItem: Column {
            MenuButton { menu: addMenu; objectName: "CreateTop"; text: qsTr("Add at the top"); command: root.viewModel ? root.viewModel.CommandCreateTop : null }
            MenuButton { menu: addMenu; objectName: "CreateBottom"; text: qsTr("Add at the bottom"); command: root.viewModel ? root.viewModel.CommandCreateBottom : null }
            MenuButton { menu: addMenu; objectName: "CreateAfter"; text: qsTr("Add after the selected"); command: root.viewModel ? root.viewModel.CommandCreateAfter : null }
            MenuButton { menu: addMenu; objectName: "CreateInside"; text: qsTr("Add inside the selected"); command: root.viewModel ? root.viewModel.CommandCreateInside : null }
        }
    }

    Popup {
        id: moreMenu
        objectName: "MoreMenu"
        // Takes the keys while open: Tab moves through it, Escape closes it.
        focus: true
        // Kept inside the window.
        margins: 4
        x: bar.x
        y: bar.y + bar.height
        onOpened: root.flyoutOpened(moreMenu)
        onClosed: root.flyoutClosed()
        contentItem: Column {
            MenuButton { menu: moreMenu; objectName: "ExpandAll"; text: qsTr("Expand all"); command: root.viewModel ? root.viewModel.CommandExpandAll : null }
            MenuButton { menu: moreMenu; objectName: "CollapseAll"; text: qsTr("Collapse all"); command: root.viewModel ? root.viewModel.CommandCollapseAll : null }
            MenuButton { menu: moreMenu; objectName: "SyncPage"; text: qsTr("Bookmark of this page"); command: root.viewModel ? root.viewModel.CommandSyncCurrentPage : null }
            MenuButton { menu: moreMenu; objectName: "Edit"; text: qsTr("Edit"); command: root.viewModel ? root.viewModel.CommandEdit : null }
            MenuButton { menu: moreMenu; objectName: "Delete"; text: qsTr("Delete"); command: root.viewModel ? root.viewModel.CommandDelete : null }
        }
    }

    ListView {
        id: rows
        objectName: "BookmarkRows"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        // The window's shortcuts leave Delete and Enter to a focused row.
        property bool keepsRowKeys: true
        model: root.viewModel ? root.viewModel.Rows : null
        onWidthChanged: if (root.rowHost) root.rowHost.parentWidth = width
        currentIndex: root.viewModel ? root.viewModel.SelectedIndex : -1
        onCurrentIndexChanged: positionViewAtIndex(currentIndex, ListView.Contain)
        Keys.onReturnPressed: if (currentIndex >= 0) root.viewModel.SelectedIndex = currentIndex
        Keys.onDeletePressed: if (root.viewModel) root.viewModel.CommandDelete.execute()

        delegate: Rectangle {
            id: row
            objectName: "BookmarkRow"
            readonly property int rowIndex: index
            Accessible.role: Accessible.TreeItem
            Accessible.name: (model.preResult || "") + (model.result || "") + (model.postResult || "")
            Accessible.description: model.pageNumber > 0 ? qsTr("Page %1").arg(model.pageNumber) : ""
            Accessible.selected: ListView.isCurrentItem
            Accessible.onPressAction: { rows.forceActiveFocus(); root.viewModel.SelectedIndex = row.rowIndex }
            width: ListView.view.width
            readonly property bool hosted: root.rowHost !== null && root.rowContent !== null
            height: hosted ? 36 : 32
            // On the side menu's chrome, in either theme.
            readonly property bool current: ListView.isCurrentItem
            readonly property color foreground: current ? KvTheme.colour("Theme.Colour.AccentForeground")
                                                        : KvTheme.colour("Theme.Colour.ChromeForeground")
            color: current ? KvTheme.colour("Theme.Colour.Accent") : "transparent"

            MouseArea {
                anchors.fill: parent
                onClicked: { rows.forceActiveFocus(); root.viewModel.SelectedIndex = row.rowIndex }
            }
            Text {
                id: expander
                objectName: "Expander"
                x: (model.level - 1) * 16 + 4
                anchors.verticalCenter: parent.verticalCenter
                width: 16
                visible: !row.hosted && !!model.hasChildren
                text: model.isExpanded ? "\u25BE" : "\u25B8"
                color: row.foreground
                Accessible.role: Accessible.Button
                Accessible.name: model.isExpanded ? qsTr("Collapse") : qsTr("Expand")
                Accessible.onPressAction: root.viewModel.CommandToggle.execute(row.rowIndex)
                font.pixelSize: 14
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -6
                    onClicked: root.viewModel.CommandToggle.execute(row.rowIndex)
                }
            }
            Text {
                objectName: "Title"
                anchors.left: expander.right
                anchors.leftMargin: 4
                anchors.right: page.left
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                visible: !row.hosted
                textFormat: Text.StyledText
                text: root.escapeText(model.preResult) + "<b>" + root.escapeText(model.result) + "</b>"
                      + root.escapeText(model.postResult)
                color: row.foreground
            }
            Text {
                id: page
                objectName: "PageNumber"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: model.pageNumber > 0 ? model.pageNumber : ""
                visible: !row.hosted
                color: row.foreground
                opacity: 0.75
            }
            Loader {
                objectName: "HostedRow"
                anchors.fill: parent
                active: row.hosted
                sourceComponent: root.rowContent
                onLoaded: {
                    item.viewModel = Qt.binding(function() { return root.rowHost ? root.rowHost.rowAt(row.rowIndex) : null })
                    item.foreground = Qt.binding(function() { return row.foreground })
                }
            }
        }
    }

    Rectangle {
        id: lockOverlay
        objectName: "lockOverlay"
        anchors.fill: parent
        visible: root.viewModel ? root.viewModel.IsLocked : false
        color: "#CCFFFFFF"
        MouseArea { anchors.fill: parent; Accessible.ignored: true }
        Text {
            anchors.centerIn: parent
            text: qsTr("Open a document to see its bookmarks")
            color: "#555555"
        }
    }
}
