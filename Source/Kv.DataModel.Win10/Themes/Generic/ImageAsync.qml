import QtQuick

// The fetched image, faded in once it is there; the control draws it into
// the image part.
Item {
    id: root
    property Item control

    StateGroup {
        objectName: "ImageStates"
        states: [
            State { name: "Empty"; PropertyChanges { target: image; opacity: 0 } },
            State { name: "Loading"; PropertyChanges { target: image; opacity: 0 } },
            State { name: "LoadSuccessful"; PropertyChanges { target: image; opacity: 1 } }
        ]
        transitions: Transition {
            enabled: root.control ? root.control.useTransitions : false
            NumberAnimation { property: "opacity"; duration: 150 }
        }
    }

    Item {
        id: image
        objectName: "PART_Image"
        anchors.fill: parent
        opacity: 0
    }
}
