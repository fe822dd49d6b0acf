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
                suggestionsOpen = true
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
            model: root.viewModel ? root.viewModel.SettingsMenu : null
            currentIndex: root.viewModel ? root.viewModel.SelectedIndex : -1
            delegate: Rectangle {
                objectName: "SettingsMenuItem_" + index
                width: menuList.width
                height: 44
                readonly property bool selected: index === menuList.currentIndex
                color: selected ? KvTheme.colour("Theme.Colour.Hover") : "transparent"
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
                anchors.fill: parent
                clip: true
                model: root.viewModel ? root.viewModel.Suggestions : []
                delegate: Rectangle {
                    objectName: "SettingsSuggestion_" + index
                    width: suggestionList.width
                    height: 32
                    color: hover.hovered ? KvTheme.colour("Theme.Colour.Hover") : "transparent"
                    HoverHandler { id: hover }
                    Accessible.role: Accessible.ListItem
                    Accessible.name: modelData.title
                    Accessible.onPressAction: {
                        searchBox.text = modelData.title
                        searchBox.suggestionsOpen = false
                        root.viewModel.CommandChooseSuggestion.execute(index)
                    }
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
                        onClicked: {
                            searchBox.text = modelData.title
                            searchBox.suggestionsOpen = false
                            root.viewModel.CommandChooseSuggestion.execute(index)
                        }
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
