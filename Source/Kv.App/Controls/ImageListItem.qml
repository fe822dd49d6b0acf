import QtQuick

// A picture with its title and description under it; the selection frame
// and the dimmed look of an excluded entry are the two state groups.
Item {
    id: root
    property Item control

    StateGroup {
        objectName: "SelectionStates"
        states: [
            State { name: "Selected"; PropertyChanges { target: frame; border.color: "#2f7ddb"; border.width: 3 } },
            State { name: "Unselected"; PropertyChanges { target: frame; border.color: "#c8ccd2"; border.width: 1 } }
        ]
        transitions: Transition {
            enabled: root.control ? root.control.useTransitions : false
            ColorAnimation { duration: 120 }
        }
    }

    StateGroup {
        objectName: "IncludedStates"
        states: [
            State { name: "Included"; PropertyChanges { target: content; opacity: 1 } },
            State { name: "Excluded"; PropertyChanges { target: content; opacity: 0.4 } }
        ]
        transitions: Transition {
            enabled: root.control ? root.control.useTransitions : false
            NumberAnimation { property: "opacity"; duration: 120 }
        }
    }

    Item {
        id: content
        anchors.fill: parent
        anchors.margins: 4

        Rectangle {
            id: frame
            objectName: "Frame"
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: caption.top; bottomMargin: 2 }
            color: "#ffffff"
            border.color: "#c8ccd2"
            border.width: 1

            Item {
                objectName: "PART_Picture"
                anchors.fill: parent
                anchors.margins: 4
                rotation: root.control ? root.control.imageRotation : 0
            }
        }

        Text {
            id: caption
            objectName: "Title"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 15
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font.pixelSize: 11
            color: "#303640"
            text: root.control ? (root.control.title || root.control.description || "") : ""
        }

        Rectangle {
            objectName: "OptionsButton"
            visible: root.control ? root.control.allowOptions && root.control.optionsFlyout !== null : false
            anchors { right: frame.right; top: frame.top; margins: 4 }
            width: 22; height: 22; radius: 11
            color: "#e6303640"
            Text { anchors.centerIn: parent; text: "\u22EF"; color: "white"; font.pixelSize: 14 }
            TapHandler { onTapped: root.control.optionsFlyout.open() }
        }
    }
}
