import QtQuick
import QtQuick.Controls

// The rating overlay: a mask over the document area while a form waits or
// asks for input, a progress ring, and the grid the forms are added to.
Item {
    id: overlay
    objectName: "InAppRatingFormContainer"
    property QtObject viewModel
    anchors.fill: parent

    Rectangle {
        id: mask
        objectName: "mask"
        anchors.fill: parent
        color: "#99000000"
        opacity: 0
        visible: opacity > 0
        // A shown mask keeps pointer input from the document beneath.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: function(wheel) { wheel.accepted = true }
            Accessible.ignored: true
        }
    }

    Item {
        objectName: "progressGrid"
        anchors.fill: parent
        visible: ring.running
        BusyIndicator {
            id: ring
            objectName: "progressRing"
            anchors.centerIn: parent
            running: overlay.viewModel ? overlay.viewModel.IsRingActive === true : false
        }
    }

    Item {
        id: formsRoot
        objectName: "root"
        anchors.fill: parent
    }
}
