import QtQuick
import QtQuick.Shapes

// The tool icon's default look: the ten layers of the artwork's 24-unit
// box, scaled into the control less its margin. The outline lies lowest,
// then the tool's stroke and fill colours, the fixed details, the overlays.
Item {
    id: root
    property Item control
    implicitWidth: 24
    implicitHeight: 24

    // Aliases only: an icon is made by the dozen, so its layers evaluate no
    // bindings of their own.
    component Layer: Shape {
        property alias fill: path.fillColor
        property alias fillRule: path.fillRule
        property alias paths: polygons.paths
        property alias strokeColor: path.strokeColor
        property alias strokeThickness: path.strokeWidth
        anchors.fill: parent
        ShapePath {
            id: path
            fillColor: "transparent"
            fillRule: ShapePath.WindingFill
            strokeColor: "transparent"
            strokeWidth: -1
            PathMultiline { id: polygons }
        }
    }

    Item {
        id: artwork
        x: root.control ? root.control.artworkRect.x : 0
        y: root.control ? root.control.artworkRect.y : 0
        width: 24
        height: 24
        transform: Scale {
            xScale: root.control ? root.control.artworkRect.width / 24 : 1
            yScale: root.control ? root.control.artworkRect.height / 24 : 1
        }
        Layer { objectName: "PART_AutoColoredOutlineFillPath" }
        Layer { id: strokeLayer; objectName: "PART_DynamicColoredStrokePath"; strokeColor: strokeLayer.fill }
        Layer { objectName: "PART_DynamicColoredFillPath" }
        Layer { objectName: "PART_StaticColoredPath" }
        Layer { objectName: "PART_Overlay1Path" }
        Layer { objectName: "PART_Overlay2Path" }
        Layer { objectName: "PART_Overlay3Path" }
        Layer { objectName: "PART_Overlay4Path" }
        Layer { objectName: "PART_Overlay5Path" }
        Layer { objectName: "PART_Overlay6Path" }
    }
}
