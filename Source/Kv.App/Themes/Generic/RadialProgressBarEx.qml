import QtQuick
import QtQuick.Shapes
import Kestrova.Themes

// A track ring and an accent arc for the value's share of the range.
Item {
    id: root
    property Item control
    readonly property real span: control && control.maximum > control.minimum ? control.maximum - control.minimum : 0
    readonly property real share: span > 0 ? Math.max(0, Math.min(1, (control.value - control.minimum) / span)) : 0
    readonly property real thickness: 4
    implicitWidth: 40
    implicitHeight: 40

    Shape {
        objectName: "PART_Ring"
        anchors.fill: parent
        ShapePath {
            strokeColor: KvTheme.colour("Theme.Colour.Border")
            strokeWidth: root.thickness
            fillColor: "transparent"
            PathAngleArc {
                centerX: root.width / 2; centerY: root.height / 2
                radiusX: Math.min(root.width, root.height) / 2 - root.thickness
                radiusY: radiusX
                startAngle: 0; sweepAngle: 360
            }
        }
        ShapePath {
            strokeColor: KvTheme.colour("Theme.Colour.Accent")
            strokeWidth: root.thickness
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: root.width / 2; centerY: root.height / 2
                radiusX: Math.min(root.width, root.height) / 2 - root.thickness
                radiusY: radiusX
                startAngle: -90; sweepAngle: 360 * root.share
            }
        }
    }
}
