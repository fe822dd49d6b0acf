import QtQuick
import Kestrova.Themes

// The guides over a shape being drawn: the snapping alignment lines and the
// measurement labels. The item lies over the page in page units; lines
// keep one screen pixel and labels their screen size at any page scale.
Item {
    id: root
    // Each {x1, y1, x2, y2} in page units.
    property var lines: []
    // Each {x, y, text}: a label centred on its point.
    property var labels: []
    property real pageScale: 1
    // Turns the labels upright on a rotated page.
    property real labelRotation: 0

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

    Repeater {
        objectName: "MeasurementLabels"
        model: root.labels
        Rectangle {
            objectName: "MeasurementLabel"
            readonly property string text: modelData.text
            x: modelData.x - width / 2
            y: modelData.y - height / 2
            width: caption.implicitWidth + 12
            height: caption.implicitHeight + 6
            scale: 1 / Math.max(root.pageScale, 0.01)
            rotation: root.labelRotation
            radius: 3
            color: KvTheme.colour("Theme.Colour.Surface")
            border.color: KvTheme.colour("Theme.Colour.Border")

            Text {
                id: caption
                anchors.centerIn: parent
                text: modelData.text
                color: KvTheme.colour("Theme.Colour.Foreground")
                font.pixelSize: 12
            }
        }
    }
}
