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

    component Layer: Shape {
        id: layer
        property color fill: "transparent"
        property real brushOpacity: 1
        property real strokeThickness: 0
        property alias paths: polygons.paths
        property int fillRule: ShapePath.WindingFill
        anchors.fill: parent
        ShapePath {
            fillColor: Qt.rgba(layer.fill.r, layer.fill.g, layer.fill.b, layer.fill.a * layer.brushOpacity)
            fillRule: layer.fillRule
            strokeColor: layer.strokeThickness > 0 ? fillColor : "transparent"
            strokeWidth: layer.strokeThickness > 0 ? layer.strokeThickness : -1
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
        Layer { objectName: "PART_DynamicColoredStrokePath" }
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
