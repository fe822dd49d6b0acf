import QtQuick
import QtQuick.Controls
import Kestrova.Components
import Kestrova.Themes

// Zoom out and in (held buttons repeat), the zoom as an editable percent,
// the zoom level popup with its five actions, and the lock indicator.
Item {
    id: root
    objectName: "ZoomControlsComponent"

    property alias isZoomLocked: zoomControls.isZoomLocked
    property alias isEditingZoomLevel: zoomControls.isEditingZoomLevel
    property alias zoomScale: zoomControls.zoomScale
    readonly property ZoomControls controls: zoomControls
    readonly property ZoomConverter converter: zoomConverter

    signal interacted()

    function closePopupUnlessFocused() {
        if (!zoomControls.isEditingZoomLevel && !zoomPopup.activeFocus)
            zoomPopup.close()
    }

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    ZoomControls {
        id: zoomControls
        objectName: "ZoomControls"
        onInteracted: root.interacted()
        // Editing ends when the box loses focus, which a press on one of
        // the popup's buttons also does: the popup stays while the focus
        // went into it, so that the press becomes a click.
        onIsEditingZoomLevelChanged: {
            if (isEditingZoomLevel)
                zoomPopup.open()
            else
                Qt.callLater(root.closePopupUnlessFocused)
        }
    }
    ZoomConverter {
        id: zoomConverter
        objectName: "Converters.Zoom"
        scalingFactor: 50
    }

    StateGroup {
        id: zoomChangeable
        objectName: "ZoomChangeable"
        state: zoomControls.state
        states: [
            State { name: "Changeable" },
            State {
                name: "Unchangeable"
                PropertyChanges { target: zoomOutButton; enabled: false; opacity: 0.4 }
                PropertyChanges { target: zoomInButton; enabled: false; opacity: 0.4 }
                PropertyChanges { target: toggleLockedButton; visible: true }
            }
        ]
        transitions: Transition {
            NumberAnimation { property: "opacity"; duration: 150 }
        }
    }

    Row {
        id: row
        spacing: 4

        IconButton {
            id: zoomOutButton
            objectName: "ZoomOutButton"
            label: qsTr("Zoom out")
            implicitWidth: 40
            text: "\u2212"
            autoRepeat: true
            onClicked: zoomControls.zoomOut()
        }
        RangeInput {
            id: zoomRangeInput
            objectName: "ZoomRangeInput"
            Accessible.name: qsTr("Zoom")
            width: 72
            height: zoomOutButton.height
            isPercent: true
            isMaxDisplayed: false
            min: zoomConverter.minimum
            max: zoomConverter.maximum
            value: zoomConverter.convert(zoomControls.zoomScale)
            isEditMode: zoomControls.isEditingZoomLevel
            onIsEditModeChanged: zoomControls.isEditingZoomLevel = isEditMode
            // Only a value the user committed goes back to the document.
            onValueChanged: {
                if (isEditMode)
                    zoomControls.commitTypedScale(zoomConverter.convertBack(value))
            }
            // The field's signal starts with a capital, which has no handler name.
            Component.onCompleted: PercentageTapped.connect(zoomControls.percentSymbolTapped)
        }
        IconButton {
            id: zoomInButton
            objectName: "ZoomInButton"
            label: qsTr("Zoom in")
            implicitWidth: 40
            text: "+"
            autoRepeat: true
            onClicked: zoomControls.zoomIn()
        }
        IconButton {
            id: toggleLockedButton
            objectName: "ToggleLockedButton"
            label: qsTr("Unlock zoom")
            implicitWidth: 40
            visible: false
            hoverEnabled: true
            onHoveredChanged: hovered ? zoomControls.lockPointerEntered() : zoomControls.lockPointerExited()
            onClicked: zoomControls.unlockZoom()
            contentItem: Item {
                implicitWidth: 20
                implicitHeight: 20
                Text {
                    objectName: "LockedIcon"
                    anchors.centerIn: parent
                    visible: zoomControls.isLockedIconVisible
                    text: "\ud83d\udd12"
                }
                Text {
                    objectName: "UnlockedIcon"
                    anchors.centerIn: parent
                    visible: !zoomControls.isLockedIconVisible
                    text: "\ud83d\udd13"
                }
            }
        }
    }

    Popup {
        id: zoomPopup
        objectName: "ZoomLevelPopup"
        y: -implicitHeight - 4
        // A tap on the controls themselves is theirs, not a dismissal.
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        // Closing by itself ends editing too.
        onClosed: zoomControls.isEditingZoomLevel = false
        // Its choices are made on its first opening: a window's start does
        // not make them.
        property bool choicesMade: false
        onAboutToShow: choicesMade = true

        Loader {
            objectName: "ZoomLevelChoicesLoader"
            active: zoomPopup.choicesMade
            sourceComponent: Column {
                spacing: 2
                Button { objectName: "ZoomToPageButton"; text: qsTr("Fit page"); onClicked: { zoomControls.zoomToPage(); zoomPopup.close() } }
                Button { objectName: "ZoomToWidthButton"; text: qsTr("Fit width"); onClicked: { zoomControls.zoomToWidth(); zoomPopup.close() } }
                Button { objectName: "ZoomToHeightButton"; text: qsTr("Fit height"); onClicked: { zoomControls.zoomToHeight(); zoomPopup.close() } }
                Button { objectName: "ZoomTo100Button"; text: qsTr("100 %"); onClicked: { zoomControls.zoomTo100(); zoomPopup.close() } }
                Button { objectName: "LockZoomButton"; text: qsTr("Lock zoom"); onClicked: { zoomControls.lockZoom(); zoomPopup.close() } }
            }
        }
    }
}
