import QtQuick
import QtQuick.Controls
import Kestrova.Converters
import Kestrova.Themes

// The settings screen: the search box over the section menu on the left,
// the selected section's page on the right. The code-behind puts each page
// into _ViewRegion.
Rectangle {
    id: root
    objectName: "Settings"
    property QtObject viewModel
    implicitWidth: 960
    implicitHeight: 640
    color: KvTheme.colour("Theme.Colour.Background")

    // The suggestion's text into the box, without a search, and its section shown.
    function chooseSuggestion(index) {
        const chosen = suggestionList.model[index]
        if (chosen)
            searchBox.text = chosen.title
        searchBox.suggestionsOpen = false
        suggestionList.currentIndex = -1
        root.viewModel.CommandChooseSuggestion.execute(index)
    }

    Rectangle {
        id: side
        objectName: "SettingsSide"
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: 260
        color: KvTheme.colour("Theme.Colour.Surface")
        border.color: KvTheme.colour("Theme.Colour.Border")

        TextField {
            id: searchBox
            objectName: "SettingsSearchAutoSuggestBox"
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
            placeholderText: qsTr("Search settings")
            Accessible.name: placeholderText
            property bool suggestionsOpen: false
            // Only what the user types searches; a chosen suggestion sets
            // the text without a search.
            onTextEdited: {
                root.viewModel.CommandSearch.execute(text)
                suggestionList.currentIndex = -1
                suggestionsOpen = true
            }
            // Down and Up walk the suggestions while the typing stays here;
            // Enter chooses the one walked to.
            Keys.onDownPressed: function(event) {
                if (suggestionsOpen && suggestionList.count > 0)
                    suggestionList.currentIndex = Math.min(suggestionList.count - 1, suggestionList.currentIndex + 1)
                event.accepted = true
            }
            Keys.onUpPressed: function(event) {
                if (suggestionsOpen && suggestionList.count > 0)
                    suggestionList.currentIndex = Math.max(0, suggestionList.currentIndex - 1)
                event.accepted = true
            }
            Keys.onReturnPressed: function(event) { searchBox.chooseWalkedTo(event) }
            Keys.onEnterPressed: function(event) { searchBox.chooseWalkedTo(event) }
            function chooseWalkedTo(event) {
                if (suggestionsOpen && suggestionList.currentIndex >= 0) {
                    root.chooseSuggestion(suggestionList.currentIndex)
                    event.accepted = true
                }
            }
            // Escape here moves to the menu (on release) rather than closing
            // the screen: the press stops at the box.
            Keys.onEscapePressed: function(event) { event.accepted = true }
            Keys.onReleased: function(event) {
                if (event.key === Qt.Key_Escape) {
                    suggestionsOpen = false
                    menuList.forceActiveFocus()
                    event.accepted = true
                }
            }
        }

        ListView {
            id: menuList
            objectName: "SettingsMenuListView"
            anchors { left: parent.left; right: parent.right; top: searchBox.bottom; bottom: parent.bottom; topMargin: 12 }
            clip: true
            focus: true
            // A stop of the Tab order both ways: its entry walked to takes the focus.
            activeFocusOnTab: true
            Accessible.role: Accessible.PageTabList
            Accessible.name: qsTr("Settings sections")
            model: root.viewModel ? root.viewModel.SettingsMenu : null
            // Up and Down walk the entries, Enter or Space opens the one walked
            // to; the entry shown stays the view model's.
            Binding on currentIndex {
                value: root.viewModel ? root.viewModel.SelectedIndex : -1
            }
            Keys.onReturnPressed: root.viewModel.SelectedIndex = currentIndex
            Keys.onEnterPressed: root.viewModel.SelectedIndex = currentIndex
            Keys.onSpacePressed: root.viewModel.SelectedIndex = currentIndex
            delegate: Rectangle {
                objectName: "SettingsMenuItem_" + index
                width: menuList.width
                height: 44
                // The entry shown; the one the keys walked to is outlined.
                readonly property bool selected: root.viewModel ? index === root.viewModel.SelectedIndex : false
                readonly property bool walkedTo: index === menuList.currentIndex && menuList.activeFocus
                color: selected ? KvTheme.colour("Theme.Colour.Hover") : "transparent"
                border.width: walkedTo ? 2 : 0
                border.color: KvTheme.colour("Theme.Colour.Accent")
                Accessible.role: Accessible.PageTab
                Accessible.name: model.title
                Accessible.selected: selected
                Accessible.onPressAction: root.viewModel.SelectedIndex = index
                Rectangle {
                    objectName: "SelectionMarker"
                    anchors { left: parent.left; top: parent.top; bottom: parent.bottom; margins: 8 }
                    width: 3
                    radius: 1.5
                    visible: parent.selected
                    color: KvTheme.colour("Theme.Colour.Accent")
                }
                Text {
                    anchors { left: parent.left; leftMargin: 22; verticalCenter: parent.verticalCenter }
                    text: model.title
                    font.pixelSize: 14
                    font.bold: parent.selected
                    color: KvTheme.colour("Theme.Colour.Foreground")
                }
                Rectangle {
                    objectName: "AboutVersionMark"
                    anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                    visible: model.isAbout
                    width: 18
                    height: 18
                    radius: 9
                    color: "transparent"
                    border.color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                    Text {
                        anchors.centerIn: parent
                        text: "i"
                        font.pixelSize: 11
                        font.bold: true
                        color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.viewModel.SelectedIndex = index
                }
            }
        }

        Rectangle {
            objectName: "SettingsSearchSuggestions"
            anchors { left: searchBox.left; right: searchBox.right; top: searchBox.bottom }
            height: Math.min(suggestionList.contentHeight, 320)
            visible: searchBox.suggestionsOpen && suggestionList.count > 0
            color: KvTheme.colour("Theme.Colour.Surface")
            border.color: KvTheme.colour("Theme.Colour.Border")
            z: 10
            ListView {
                id: suggestionList
                objectName: "SettingsSuggestionList"
                anchors.fill: parent
                clip: true
                currentIndex: -1
                Accessible.role: Accessible.List
                Accessible.name: qsTr("Suggestions")
                model: root.viewModel ? root.viewModel.Suggestions : []
                delegate: Rectangle {
                    objectName: "SettingsSuggestion_" + index
                    width: suggestionList.width
                    height: 32
                    color: hover.hovered || walkedTo ? KvTheme.colour("Theme.Colour.Hover") : "transparent"
                    HoverHandler { id: hover }
                    readonly property bool walkedTo: index === suggestionList.currentIndex
                    Accessible.role: Accessible.ListItem
                    Accessible.name: modelData.title
                    Accessible.selected: walkedTo
                    Accessible.onPressAction: root.chooseSuggestion(index)
                    Image {
                        id: suggestionIcon
                        objectName: "SuggestionIcon"
                        anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
                        width: 16
                        height: 16
                        sourceSize: Qt.size(16, 16)
                        source: Converters.convert("Converters.SymbolToImageSource",
                                                   Converters.convert("Converters.SettingsTypeToImageSource", modelData.section)) || ""
                    }
                    Text {
                        anchors { left: suggestionIcon.right; leftMargin: 8; right: parent.right; verticalCenter: parent.verticalCenter }
                        elide: Text.ElideRight
                        text: modelData.title
                        color: KvTheme.colour("Theme.Colour.Foreground")
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.chooseSuggestion(index)
                    }
                }
            }
        }
    }

    Flickable {
        id: region
        objectName: "_ViewRegion"
        anchors { left: side.right; right: parent.right; top: parent.top; bottom: parent.bottom }
        clip: true
        // The keyboard's control scrolls into view.
        property bool scrollsToFocus: true
        // Set by the code-behind to the page's face.
        property Item page: null
        contentWidth: width
        contentHeight: page ? Math.max(page.implicitHeight, height) : height
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Binding {
            target: region.page
            property: "width"
            value: region.width
            when: region.page !== null
        }
        Binding {
            target: region.page
            property: "height"
            value: region.page ? Math.max(region.page.implicitHeight, region.height) : 0
            when: region.page !== null
        }
    }
}
