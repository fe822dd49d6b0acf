import QtQuick
import QtQuick.Shapes
import Kestrova.Components
import Kestrova.Converters

// The dash styles, each a line with its dashes; nothing is selected while
// the selection's styles differ. The rules sit in `panel`.
Item {
    id: root
    objectName: "StrokeStylePanel"

    readonly property StrokeStylePanelLogic panel: logic

    implicitWidth: 240
    implicitHeight: styles.contentHeight

    StrokeStylePanelLogic {
        id: logic
        objectName: "StrokeStylePanelLogic"
    }

    StyleListView {
        id: styles
        objectName: "_StyleList"
        anchors.fill: parent
        itemKind: qsTr("Stroke")
        itemNames: ({ 0: qsTr("Solid"), 1: qsTr("Dotted"), 2: qsTr("Hidden"), 3: qsTr("Dashed"), 4: qsTr("Dash dot") })
        logic: logic
        preview: Component {
            Shape {
                id: line
                readonly property var dashes: Converters.convert("Converters.SStoDashedData", parent.styleValue)
                ShapePath {
                    strokeColor: "#202020"
                    strokeWidth: 2
                    fillColor: "transparent"
                    capStyle: ShapePath.FlatCap
                    strokeStyle: line.dashes && line.dashes.length > 0 ? ShapePath.DashLine : ShapePath.SolidLine
                    dashPattern: line.dashes && line.dashes.length > 0 ? line.dashes : [1, 0]
                    startX: 0
                    startY: line.height / 2
                    PathLine { x: line.width; y: line.height / 2 }
                }
            }
        }
    }

    Component.onCompleted: logic.UpdateSelection()
}
