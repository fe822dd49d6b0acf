import QtQuick

// The preview's face: a square drawing area (or icon) over the tool's
// short name and, when it matters, the tool's number.
Rectangle {
    id: root
    property Item control
    color: "#ffffff"
    radius: 6
    implicitWidth: 96
    implicitHeight: 124

    Item {
        id: area
        objectName: "CanvasHost"
        x: 8
        y: 8
        width: Math.max(0, root.width - 16)
        height: width
    }
    Item {
        objectName: "IconHost"
        anchors.fill: area
    }
    Row {
        anchors.top: area.bottom
        anchors.topMargin: 4
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 4
        Text {
            objectName: "ToolName"
            font.pixelSize: 12
            color: "#333333"
        }
        Text {
            objectName: "DisplayNumber"
            visible: root.control ? root.control.isDisplayNumberRelevant : false
            text: root.control ? String(root.control.displayNumber) : ""
            font.pixelSize: 12
            color: "#333333"
        }
    }
}
