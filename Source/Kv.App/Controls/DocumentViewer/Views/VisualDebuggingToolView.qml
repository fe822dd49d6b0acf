import QtQuick
import Kestrova.Controls

// The debugging layer's look: the named values top left, the read-out box
// that follows the pointer (moved by the control through its transform).
Item {
    id: grid
    objectName: "grid"
    property Item control

    Column {
        objectName: "displayList"
        x: 8
        y: 8
        spacing: 2
        Repeater {
            model: grid.control ? grid.control.displayItems : []
            Row {
                required property var modelData
                spacing: 6
                Text { text: modelData.name; font.pixelSize: 11; font.bold: true; color: "#212730" }
                Text { text: modelData.value; font.pixelSize: 11; color: "#212730" }
            }
        }
    }

    ShadowWrapper {
        id: tracker
        objectName: "tracker"
        width: box.width
        height: box.height
        blurRadius: 4
        offsetY: 1
        shadowOpacity: 0.4
        allowHoverEffect: false
        content: Rectangle {
            id: box
            width: readout.implicitWidth + 12
            height: readout.implicitHeight + 8
            radius: 3
            color: "#E6212730"
            Column {
                id: readout
                x: 6
                y: 4
                spacing: 1
                Text { text: grid.control ? grid.control.coreWindowCoordinate : ""; font.family: "monospace"; font.pixelSize: 10; color: "white" }
                Text { text: grid.control ? grid.control.docViewerCoordinate : ""; font.family: "monospace"; font.pixelSize: 10; color: "white" }
                Text { text: grid.control ? grid.control.pageNumber : ""; font.family: "monospace"; font.pixelSize: 10; color: "white" }
                Text { text: grid.control ? grid.control.pageCoordinate : ""; font.family: "monospace"; font.pixelSize: 10; color: "white" }
                Rectangle {
                    objectName: "offPageMarker"
                    visible: grid.control ? grid.control.isNotOverPageSpace : true
                    width: 10
                    height: 10
                    radius: 5
                    color: "#E25A5A"
                }
            }
        }
    }
}
