import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// The Layout page: theme, language, page defaults, chrome and viewer widgets.
Rectangle {
    id: root
    objectName: "Layout"
    property QtObject viewModel
    // Set by the code-behind after a language change.
    property string restartWarning: ""
    signal languageSelectionChanged()
    readonly property bool highContrast: root.viewModel ? root.viewModel.IsDeviceInHighContrastMode : false
    implicitWidth: 860
    implicitHeight: content.implicitHeight + 48
    color: KvTheme.colour("Theme.Colour.Surface")

    component Toggle: Switch {
        id: toggle
        contentItem: Text {
            text: toggle.text
            leftPadding: toggle.indicator.width + toggle.spacing
            verticalAlignment: Text.AlignVCenter
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
    }
    component Caption: Text {
        color: KvTheme.colour("Theme.Colour.Foreground")
    }
    component Choice: ComboBox {
        Layout.preferredWidth: 260
    }

    // Longer than the screen's page area: it scrolls.
    Flickable {
        objectName: "PageScroller"
        anchors.fill: parent
        // The keyboard's control scrolls into view.
        property bool scrollsToFocus: true
        contentHeight: content.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: content
            x: 24
            y: 24
            width: root.width - 48
            spacing: 8

            Heading { text: qsTr("Layout") }

            Heading { level: 2; text: qsTr("Appearance") }
            Caption { text: qsTr("Theme"); font.bold: true }
            Caption {
                objectName: "HighContrastTitle"
                visible: root.highContrast
                text: qsTr("High contrast")
                font.bold: true
            }
            Caption {
                objectName: "HighContrastNotice"
                visible: root.highContrast
                text: qsTr("The desktop's high-contrast mode sets the colours.")
            }
            ComboBox {
                objectName: "Theme"
                Accessible.name: qsTr("Theme")
                visible: !root.highContrast
                Layout.preferredWidth: 260
                model: root.viewModel ? root.viewModel.ThemeTitles : []
                currentIndex: root.viewModel ? root.viewModel.SelectedThemeIndex : -1
                onActivated: (index) => root.viewModel.SelectedThemeIndex = index
            }
            Image {
                objectName: "ThemePreview"
                Accessible.role: Accessible.Graphic
                Accessible.name: qsTr("Theme preview")
                visible: !root.highContrast
                Layout.preferredWidth: 125
                Layout.preferredHeight: 84
                sourceSize: Qt.size(250, 167)
                source: root.viewModel && root.viewModel.SelectedThemeIndex >= 0
                        ? root.viewModel.ThemePreviews[root.viewModel.SelectedThemeIndex] : ""
            }

            GridLayout {
                columns: 2
                columnSpacing: 16
                rowSpacing: 6

                Caption { text: qsTr("Language") }
                ComboBox {
                    objectName: "Language"
                    Accessible.name: qsTr("Language")
                    Layout.preferredWidth: 260
                    model: root.viewModel ? root.viewModel.SupportedLanguageNames : []
                    currentIndex: root.viewModel ? root.viewModel.SelectedLanguageIndex : -1
                    onActivated: (index) => root.viewModel.SelectedLanguageIndex = index
                    // The opening selection is no change of language.
                    property bool opened: false
                    onCurrentIndexChanged: if (opened) root.languageSelectionChanged()
                    Component.onCompleted: opened = true
                }
                Item { width: 1; height: 1; visible: warning.visible }
                Caption {
                    id: warning
                    objectName: "LanguageRestartWarning"
                    visible: root.restartWarning.length > 0
                    text: root.restartWarning
                    wrapMode: Text.Wrap
                }
            }

            Heading { level: 2; text: qsTr("User interface") }
            GridLayout {
                columns: 2
                columnSpacing: 24
                rowSpacing: 0
                Repeater {
                    model: [
                        ["DisplayZoom", qsTr("Zoom controls")],
                        ["DisplayNavigationHistory", qsTr("Navigation history")],
                        ["DisplayPageIndicator", qsTr("Page indicator")],
                        ["DisplayUndoRedo", qsTr("Undo and redo")],
                        ["ShowToolIcon", qsTr("Tool icon at the pointer")],
                        ["IsUseRadialMenu", qsTr("Radial tool menu")],
                        ["IsUseInvertMode", qsTr("Inverted page colours")],
                        ["HighlightForms", qsTr("Highlight form fields")],
                        ["AnimatePageTransitions", qsTr("Animate page turns")],
                        ["IsAutoDismissAvailable", qsTr("Hide the bars by themselves")],
                        ["IsProximityShowAvailable", qsTr("Show the bars when the pointer comes near")]
                    ]
                    delegate: Toggle {
                        required property var modelData
                        objectName: modelData[0]
                        text: modelData[1]
                        checked: root.viewModel ? root.viewModel[modelData[0]] : false
                        onToggled: root.viewModel[modelData[0]] = checked
                    }
                }
            }

            Heading { level: 2; text: qsTr("Opened documents") }
            GridLayout {
                columns: 2
                columnSpacing: 16
                rowSpacing: 6

                Caption { text: qsTr("Page fit of opened documents") }
                Choice {
                    objectName: "FitOption"
                    Accessible.name: qsTr("Page fit of opened documents")
                    model: root.viewModel ? root.viewModel.FitOptionTitles : []
                    currentIndex: root.viewModel ? root.viewModel.SelectedFitOptionIndex : -1
                    onActivated: (index) => root.viewModel.SelectedFitOptionIndex = index
                }
                Caption { text: qsTr("Page layout of opened documents") }
                Choice {
                    objectName: "LayoutOption"
                    Accessible.name: qsTr("Page layout of opened documents")
                    model: root.viewModel ? root.viewModel.LayoutOptionTitles : []
                    currentIndex: root.viewModel ? root.viewModel.SelectedLayoutOptionIndex : -1
                    onActivated: (index) => root.viewModel.SelectedLayoutOptionIndex = index
                }
                Caption { text: qsTr("Units") }
                Choice {
                    objectName: "MeasurementSystem"
                    Accessible.name: qsTr("Units")
                    model: root.viewModel ? root.viewModel.MeasurementSystemTitles : []
                    currentIndex: root.viewModel ? root.viewModel.SelectedMeasurementSystemIndex : -1
                    onActivated: (index) => root.viewModel.SelectedMeasurementSystemIndex = index
                }
            }

            Heading { level: 2; text: qsTr("Control bars") }
            GridLayout {
                columns: 2
                columnSpacing: 16
                rowSpacing: 6

                Caption { text: qsTr("Title and side bars") }
                Choice {
                    id: strategies
                    objectName: "ChromeRevealStrategy"
                    Accessible.name: qsTr("Title and side bars")
                    model: root.viewModel ? root.viewModel.RevealStrategyEntries : []
                    textRole: "Title"
                    currentIndex: root.viewModel ? root.viewModel.SelectedChromeRevealStrategyIndex : -1
                    onActivated: (index) => root.viewModel.SelectedChromeRevealStrategyIndex = index
                    delegate: ItemDelegate {
                        required property var modelData
                        required property int index
                        width: strategies.width
                        Accessible.name: modelData.Title
                        Accessible.description: modelData.Description
                        contentItem: Column {
                            Text { text: modelData.Title; color: KvTheme.colour("Theme.Colour.Foreground") }
                            Text {
                                text: modelData.Description
                                font.pixelSize: 11
                                color: KvTheme.colour("Theme.Colour.Foreground")
                            }
                        }
                    }
                }
                Caption { text: qsTr("Utility features") }
                Choice {
                    objectName: "UtilityLocation"
                    Accessible.name: qsTr("Utility features")
                    model: root.viewModel ? root.viewModel.UtilityLocationTitles : []
                    currentIndex: root.viewModel ? root.viewModel.SelectedUtilityFeaturesDisplayLocationIndex : -1
                    onActivated: (index) => root.viewModel.SelectedUtilityFeaturesDisplayLocationIndex = index
                }
                Caption { text: qsTr("Favourites toolbox side") }
                Choice {
                    objectName: "ToolBoxSide"
                    Accessible.name: qsTr("Favourites toolbox side")
                    model: root.viewModel ? root.viewModel.ToolboxSideTitles : []
                    currentIndex: root.viewModel ? root.viewModel.SelectedToolBoxSideIndex : -1
                    onActivated: (index) => root.viewModel.SelectedToolBoxSideIndex = index
                }
            }

            Flow {
                Layout.fillWidth: true
                spacing: 24
                Toggle {
                    objectName: "IsLeftSideBarDockedInCompactSystem"
                    visible: root.viewModel ? root.viewModel.IsCompactSystem : false
                    text: qsTr("Keep the side bar docked")
                    checked: root.viewModel ? root.viewModel.IsLeftSideBarDockedInCompactSystem : false
                    onToggled: root.viewModel.IsLeftSideBarDockedInCompactSystem = checked
                }
                Toggle {
                    objectName: "IsUtilityBarOpen"
                    visible: root.viewModel ? root.viewModel.IsUtilityBarAvailable : false
                    text: qsTr("Show the utility bar")
                    checked: root.viewModel ? root.viewModel.IsUtilityBarOpen : false
                    onToggled: root.viewModel.IsUtilityBarOpen = checked
                }
            }

        }
    }
}
