import QtQuick
import Kestrova.Controls

// The plane with a round handle centred on its translation.
Item {
    id: root
    property Item control
    implicitWidth: 200
    implicitHeight: 200

    Item {
        id: area
        objectName: "PART_SelectionArea"
        anchors.fill: parent

        SaturationValueControl {
            objectName: "PART_SaturationValueControl"
            anchors.fill: parent
        }

        Rectangle {
            objectName: "PART_SelectionHandle"
            width: 16
            height: 16
            radius: 8
            x: -width / 2
            y: -height / 2
            color: "transparent"
            border.width: 2
            border.color: "white"
            transform: Translate {
                x: root.control ? root.control.handleTranslation.x : 0
                y: root.control ? root.control.handleTranslation.y : 0
            }
            Rectangle {
                anchors.fill: parent
                anchors.margins: 2
                radius: width / 2
                color: "transparent"
                border.width: 1
                border.color: "#80000000"
            }
        }
    }
}
