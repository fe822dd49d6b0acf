import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Controls 1.0

// The markup history sub-menu: the sort, the filter labels and one entry
// per page with markups.
Item {
    id: root
    objectName: "MarkupHistoryView"
    property var viewModel: null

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

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 6

        RowLayout {
            ComboBox {
                objectName: "sortOptions"
                Accessible.name: qsTr("Sort markups")
                Layout.fillWidth: true
                model: root.viewModel ? root.viewModel.SortOptions : []
                currentIndex: root.viewModel ? root.viewModel.SelectedSortOption : 0
                onActivated: function(index) {
                    root.viewModel.SelectedSortOption = index
                    root.viewModel.CommandSort.execute()
                }
            }
            BusyIndicator {
                id: loadingView
                objectName: "_LoadingView"
                running: false
                visible: running
                implicitWidth: 24
                implicitHeight: 24
            }
        }
        Text { objectName: "authorFilterLabel"; text: root.viewModel ? root.viewModel.AuthorFilterLabel : "" }
        Text { objectName: "pageFilterLabel"; text: root.viewModel ? root.viewModel.PageFilterLabel : "" }
        Text { objectName: "dateFilterLabel"; text: root.viewModel ? root.viewModel.DateFilterLabel : "" }
        Button {
            objectName: "filterButton"
            text: qsTr("Filter")
            enabled: !!(root.viewModel && root.viewModel.CommandFilterOpen.enabled)
            onClicked: root.viewModel.CommandFilterOpen.execute()
        }
        ListView {
            objectName: "entries"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: root.viewModel ? root.viewModel.Results : null
            delegate: ItemDelegate {
                width: ListView.view.width
                Accessible.name: qsTr("%1, page %2, %3 markups, %4").arg(model.author).arg(model.pageNumber)
                                     .arg(model.markupCount).arg(model.dateLabel)
                contentItem: RowLayout {
                    // The tool that makes the markup, in its colour; a
                    // markup no tool makes shows its colour alone.
                    ToolIcon {
                        objectName: "entryToolIcon"
                        visible: model.toolType >= 0
                        Layout.preferredWidth: 28
                        Layout.preferredHeight: 28
                        tool: Math.max(0, model.toolType)
                        stroke: model.color
                        fill: model.color
                    }
                    Rectangle {
                        visible: model.toolType < 0
                        Layout.preferredWidth: 28
                        Layout.preferredHeight: 28
                        Layout.margins: 7
                        radius: 7
                        color: model.color
                        border.color: "#888888"
                    }
                    Column {
                        Layout.fillWidth: true
                        Text { text: model.author; font.bold: true }
                        Text {
                            text: qsTr("Page %1 · %2 · %3").arg(model.pageNumber).arg(model.markupCount).arg(model.dateLabel)
                            color: "#555555"
                        }
                    }
                }
                onClicked: root.viewModel.SelectedIndex = index
            }
        }
    }

    Rectangle {
        objectName: "lockOverlay"
        anchors.fill: parent
        color: "#80ffffff"
        visible: root.viewModel ? root.viewModel.IsLocked : true
        MouseArea { anchors.fill: parent; Accessible.ignored: true }
    }
}
