import QtQuick
import QtQuick.Shapes

// The highlight of selected text, drawn twice (a light and a dark pass),
// and the canvas that holds the two grippers.
Item {
    id: root
    property Item control

    Shape {
        objectName: "PART_Lighten"
        opacity: 0.25
        ShapePath {
            strokeWidth: 0
            strokeColor: "transparent"
            fillColor: "#FF3054B4"
            PathSvg { path: root.control ? root.control.selectionPathData : "" }
        }
    }
    Shape {
        objectName: "PART_Darken"
        opacity: 0.15
        ShapePath {
            strokeWidth: 0
            strokeColor: "transparent"
            fillColor: "#FF1A2F66"
            PathSvg { path: root.control ? root.control.selectionPathData : "" }
        }
    }
    Item { objectName: "PART_Canvas" }
}
