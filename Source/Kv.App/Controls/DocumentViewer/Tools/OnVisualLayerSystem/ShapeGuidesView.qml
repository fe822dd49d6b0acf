import QtQuick

// The guides over a shape being drawn: the snapping alignment lines. The
// item lies over the page in page units; lines keep one screen pixel at any
// page scale.
Item {
    id: root
    // Each {x1, y1, x2, y2} in page units.
    property var lines: []
    property real pageScale: 1

    Repeater {
        objectName: "AlignmentLines"
        model: root.lines
        Rectangle {
            objectName: "AlignmentLine"
            readonly property real dx: modelData.x2 - modelData.x1
            readonly property real dy: modelData.y2 - modelData.y1
            x: modelData.x1
            y: modelData.y1 - height / 2
            width: Math.sqrt(dx * dx + dy * dy)
            height: 1 / Math.max(root.pageScale, 0.01)
            transformOrigin: Item.Left
            rotation: Math.atan2(dy, dx) * 180 / Math.PI
            // A guide colour, not the palette's: it lies on the page, which
            // is light in either theme.
            color: "#E6E8336E"
        }
    }
}
