import QtQuick
import QtQuick.Controls
import Kestrova.Themes
import Kestrova.Components

// The current page background as a thumbnail and a popup of the offered
// backgrounds; a choice leaves the popup open.
Item {
    id: root
    objectName: "ChoosePageBackgroundComponent"

    property alias selectedPageBackground: chooser.selectedPageBackground
    property alias isPopupOpen: chooser.isPopupOpen
    readonly property ChoosePageBackground logic: chooser

    signal interacted()

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight

    // Each background's preview from the page-background pictures.
    PageBackgroundConverter {
        id: pictures
        objectName: "PageBackgroundPictures"
        Component.onCompleted: {
            const names = modeNames()
            for (let mode = 0; mode < names.length; ++mode)
                pictures[names[mode]] = "image://pageoverlay/" + mode + "/full"
        }
    }

    ChoosePageBackground {
        id: chooser
        objectName: "PageBackgroundLogic"
        onInteracted: root.interacted()
        onIsPopupOpenChanged: {
            if (isPopupOpen)
                popup.open()
            else
                popup.close()
        }
    }

    IconButton {
        id: button
        objectName: "PageBackgroundButton"
        label: qsTr("Page background")
        onClicked: chooser.togglePopup()
        contentItem: Image {
            objectName: "PageBackgroundThumbnail"
            source: "image://pageoverlay/" + chooser.selectedPageBackground
            sourceSize: Qt.size(17, 22)
            fillMode: Image.PreserveAspectFit
        }
    }

    Popup {
        id: popup
        objectName: "PageBackgroundPopup"
        // Takes the keys while open: Tab moves through it, Escape closes it.
        focus: true
        // Kept inside the window.
        margins: 4
        // The button closes it again; a tap elsewhere dismisses it.
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        width: 3 * 96 + 2 * padding
        // Below the button or, with more room there, above it; never over
        // it: where the window is short, the grid scrolls.
        onAboutToShow: {
            const whole = 4 * 132 + 2 * padding
            const top = button.mapToItem(null, 0, 0).y
            const below = root.Window.height - (top + button.height + 4) - 4
            const above = top - 4 - 4
            const down = below >= whole || below >= above
            height = Math.max(0, Math.min(whole, down ? below : above))
            y = down ? button.height + 4 : -height - 4
        }
        onClosed: chooser.isPopupOpen = false

        GridView {
            objectName: "PageBackgroundGrid"
            anchors.fill: parent
            cellWidth: 96
            cellHeight: 132
            clip: true
            model: chooser.availablePageBackgrounds
            currentIndex: chooser.availablePageBackgrounds.indexOf(chooser.selectedPageBackground)
            delegate: ItemDelegate {
                required property int modelData
                required property int index
                objectName: "PageBackground_" + modelData
                Accessible.name: chooser.backgroundName(modelData)
                width: 92
                height: 128
                highlighted: modelData === chooser.selectedPageBackground
                onClicked: chooser.selectedPageBackground = modelData
                contentItem: Column {
                    spacing: 2
                    Image {
                        anchors.horizontalCenter: parent.horizontalCenter
                        // Read again once the pictures are given.
                        source: pictures.pictureCount > 0 ? pictures.pictureOf(modelData) : ""
                        sourceSize: Qt.size(68, 88)
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        font.pixelSize: 10
                        text: chooser.backgroundName(modelData)
                    }
                }
            }
        }
    }
}
