import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "qrc:/Kestrova/App/Components"
import Kestrova.Themes

// The search sub-menu: the query and its switches, the matches with the
// count above them, and a cover while no document is selected.
Item {
    id: root
    objectName: "SearchView"
    property var viewModel: null
    readonly property int resultCount: results.count
    // Escape in the box or the results: the panel the search is in closes.
    signal closeRequested()

    function countText(count) {
        if (count === 0)
            return qsTr("No results")
        if (count === 1)
            return qsTr("1 result")
        return qsTr("%1 results").arg(count)
    }

    function focusQuery() {
        searchComponent.selectAllAndFocus()
    }

    // The box publishes its text once typing pauses, or on Enter: a new
    // query searches the document again, an empty one clears the matches.
    function queryPublished(query) {
        if (!root.viewModel || root.viewModel.Query === query)
            return
        root.viewModel.Query = query
        if (query.length > 0 && root.viewModel.CommandSearch.enabled)
            root.viewModel.CommandSearch.execute()
    }

    // The owner lowers and raises IsFocused to ask for the query box.
    readonly property bool viewModelFocused: viewModel ? viewModel.IsFocused : false
    onViewModelFocusedChanged: if (viewModelFocused) focusQuery()

    StateGroup {
        id: loadingStates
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

        SearchComponent {
            id: searchComponent
            objectName: "searchComponent"
            Layout.fillWidth: true
            boxObjectName: "txtSearch"
            accessibleName: qsTr("Search the document")
            // Escape closes the search as it closes any panel.
            closesOnEscape: true
            onEscapePressed: root.closeRequested()
            isFocused: root.viewModelFocused
            query: root.viewModel ? root.viewModel.Query : ""
            onQueryChanged: root.queryPublished(query)
        }
        RowLayout {
            CheckBox {
                objectName: "caseSensitive"
                text: qsTr("Match case")
                checked: root.viewModel ? root.viewModel.IsCaseSensitive : false
                onToggled: root.viewModel.IsCaseSensitive = checked
            }
            CheckBox {
                objectName: "wholeWord"
                text: qsTr("Whole word")
                checked: root.viewModel ? root.viewModel.IsWholeWord : false
                onToggled: root.viewModel.IsWholeWord = checked
            }
        }
        RowLayout {
            Button {
                objectName: "searchButton"
                text: qsTr("Search")
                enabled: root.viewModel && root.viewModel.CommandSearch.enabled
                onClicked: root.viewModel.CommandSearch.execute()
            }
            Button {
                objectName: "previousButton"
                text: qsTr("Previous")
                onClicked: root.viewModel.CommandPrevious.execute()
            }
            Button {
                objectName: "nextButton"
                text: qsTr("Next")
                onClicked: root.viewModel.CommandNext.execute()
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
        Text {
            objectName: "countLine"
            text: root.countText(results.count)
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        ListView {
            id: results
            objectName: "results"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            // A stop of the Tab order: Up and Down walk the matches, Enter or
            // Space goes to the one walked to; Escape closes the panel.
            activeFocusOnTab: true
            readonly property bool keepsArrowKeys: true
            Keys.onEscapePressed: root.closeRequested()
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Search results")
            model: root.viewModel ? root.viewModel.Results : null
            Binding on currentIndex {
                value: root.viewModel ? root.viewModel.SelectedIndex : -1
            }
            onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0
            highlight: Rectangle { color: KvTheme.colour("Theme.Colour.Pressed") }
            delegate: ItemDelegate {
                Accessible.name: qsTr("Page %1: %2").arg(model.pageNumber)
                                     .arg((model.preResult || "") + (model.result || "") + (model.postResult || ""))
                width: ListView.view.width
                contentItem: Column {
                    Text { text: qsTr("Page %1").arg(model.pageNumber); font.pixelSize: 11; color: KvTheme.colour("Theme.Colour.SecondaryForeground") }
                    // The hit always shows: the text before it gives way
                    // from its start, the text after it from its end.
                    Item {
                        id: snippet
                        objectName: "snippet"
                        width: parent.width
                        height: hit.implicitHeight
                        readonly property real room: Math.max(0, width - hit.width)
                        Text {
                            id: before
                            objectName: "snippetBefore"
                            width: Math.min(implicitWidth, snippet.room * 0.4)
                            elide: Text.ElideLeft
                            color: KvTheme.colour("Theme.Colour.Foreground")
                            text: model.preResult || ""
                        }
                        Text {
                            id: hit
                            objectName: "snippetHit"
                            // Read out alone too: what the row found.
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                            x: before.width
                            width: Math.min(implicitWidth, snippet.width)
                            elide: Text.ElideRight
                            font.bold: true
                            color: KvTheme.colour("Theme.Colour.Foreground")
                            text: model.result || ""
                        }
                        Text {
                            objectName: "snippetAfter"
                            x: hit.x + hit.width
                            width: Math.max(0, snippet.width - x)
                            elide: Text.ElideRight
                            color: KvTheme.colour("Theme.Colour.Foreground")
                            text: model.postResult || ""
                        }
                    }
                }
                onClicked: root.viewModel.SelectedIndex = index
            }
        }
    }

    Shortcut {
        sequence: "F3"
        onActivated: if (root.viewModel) root.viewModel.CommandNext.execute()
    }
    Shortcut {
        sequence: "Shift+F3"
        onActivated: if (root.viewModel) root.viewModel.CommandPrevious.execute()
    }

    Rectangle {
        objectName: "lockOverlay"
        anchors.fill: parent
        color: "#80ffffff"
        visible: root.viewModel ? root.viewModel.IsLocked : true
        MouseArea { anchors.fill: parent; Accessible.ignored: true }
    }
}
