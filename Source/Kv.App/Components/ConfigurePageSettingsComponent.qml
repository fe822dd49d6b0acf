import QtQuick
import QtQuick.Controls
import Kestrova.Components
import Kestrova.Themes

// The page settings button and its popup: page layout, continuous
// scrolling, page fit, inverted colours, reset and save as default.
Item {
    id: root
    objectName: "ConfigurePageSettingsComponent"

    property alias documentLayout: pageSettings.documentLayout
    property alias pageFitMode: pageSettings.pageFitMode
    property alias invertMode: pageSettings.invertMode
    property alias isZoomLocked: pageSettings.isZoomLocked
    property alias isPopupOpen: pageSettings.isPopupOpen
    property color popupOpenBrush: KvTheme.colour("Theme.Colour.Accent")
    property color popupClosedBrush: KvTheme.colour("Theme.Colour.ChromeForeground")
    readonly property ConfigurePageSettings logic: pageSettings

    signal interacted()

    implicitWidth: pageSettingsButton.implicitWidth
    implicitHeight: pageSettingsButton.implicitHeight

    ConfigurePageSettings {
        id: pageSettings
        objectName: "PageSettingsLogic"
        onInteracted: root.interacted()
        onIsPopupOpenChanged: {
            if (isPopupOpen)
                popup.open()
            else
                popup.close()
        }
    }

    IconButton {
        id: pageSettingsButton
        objectName: "PageSettingsButton"
        label: qsTr("Page settings")
        text: "\u2637"
        palette.buttonText: pageSettings.isPopupOpen ? root.popupOpenBrush : root.popupClosedBrush
        onClicked: pageSettings.openPageSettingsPopup()
    }

    Popup {
        id: popup
        objectName: "PageSettingsPopup"
        // Takes the keys while open: Tab moves through it, Escape closes it.
        focus: true
        // Below the button, or above it when the window has no room below;
        // kept inside the window either way.
        margins: 4
        // Its choices are made on its first opening, before it is placed
        // by their height: a window's start does not make them.
        property bool choicesMade: false
        onAboutToShow: {
            choicesMade = true
            const below = pageSettingsButton.height + 4
            const bottom = pageSettingsButton.mapToItem(null, 0, below).y
            const room = root.Window.height
            y = bottom + implicitHeight <= room || bottom - below < room - bottom ? below : -implicitHeight - 4
        }
        // The button closes it again; a tap elsewhere dismisses it.
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        onClosed: pageSettings.isPopupOpen = false

        // A click checks a control by itself; the controls show only what
        // the settings hold.
        Loader {
            objectName: "PageSettingsChoicesLoader"
            active: popup.choicesMade
            // The popup's keys reach its choices: Tab moves through them.
            focus: true
            sourceComponent: Column {
                spacing: 2
                RadioButton {
                    id: singlePage
                    objectName: "LayoutSinglePageRadioButton"
                    text: qsTr("Single page")
                    checked: pageSettings.checkedPages === 1
                    onClicked: {
                        pageSettings.setLayoutSinglePage()
                        checked = Qt.binding(() => pageSettings.checkedPages === 1)
                    }
                }
                RadioButton {
                    objectName: "LayoutDoublePageRadioButton"
                    text: qsTr("Double page")
                    checked: pageSettings.checkedPages === 2
                    onClicked: {
                        pageSettings.setLayoutDoublePage()
                        checked = Qt.binding(() => pageSettings.checkedPages === 2)
                    }
                }
                RadioButton {
                    objectName: "LayoutCoverPageRadioButton"
                    text: qsTr("Cover page")
                    checked: pageSettings.checkedPages === 3
                    onClicked: {
                        pageSettings.setLayoutCoverPage()
                        checked = Qt.binding(() => pageSettings.checkedPages === 3)
                    }
                }
                Switch {
                    objectName: "ContinuousSwitch"
                    text: qsTr("Continuous")
                    checked: pageSettings.isContinuousOn
                    enabled: !pageSettings.isZoomLocked
                    onToggled: {
                        pageSettings.toggleContinuousMode(checked)
                        checked = Qt.binding(() => pageSettings.isContinuousOn)
                    }
                }
                RadioButton {
                    objectName: "ZoomFullPageRadioButton"
                    text: qsTr("Whole page")
                    autoExclusive: false
                    enabled: !pageSettings.isZoomLocked
                    checked: pageSettings.checkedFit === 0
                    onClicked: {
                        pageSettings.zoomToPage()
                        checked = Qt.binding(() => pageSettings.checkedFit === 0)
                    }
                }
                RadioButton {
                    objectName: "ZoomWidthRadioButton"
                    text: qsTr("Page width")
                    autoExclusive: false
                    enabled: !pageSettings.isZoomLocked
                    checked: pageSettings.checkedFit === 1
                    onClicked: {
                        pageSettings.zoomToWidth()
                        checked = Qt.binding(() => pageSettings.checkedFit === 1)
                    }
                }
                RadioButton {
                    objectName: "ZoomHeightRadioButton"
                    text: qsTr("Page height")
                    autoExclusive: false
                    enabled: !pageSettings.isZoomLocked
                    checked: pageSettings.checkedFit === 3
                    onClicked: {
                        pageSettings.zoomToHeight()
                        checked = Qt.binding(() => pageSettings.checkedFit === 3)
                    }
                }
                Switch {
                    objectName: "InvertModeSwitch"
                    text: qsTr("Invert colours")
                    checked: pageSettings.invertMode
                    // Only the user's toggle writes the setting.
                    onToggled: {
                        pageSettings.invertModeToggled(checked)
                        checked = Qt.binding(() => pageSettings.invertMode)
                    }
                }
                Row {
                    spacing: 4
                    Button { objectName: "ResetButton"; text: qsTr("Reset"); onClicked: pageSettings.reset() }
                    ButtonEx { objectName: "SaveAsDefaultButton"; content: qsTr("Save as default"); onClicked: pageSettings.saveAsDefault() }
                }
            }
        }
    }
}
