import QtQuick
import Kestrova.Components
import Kestrova.Converters
import Kestrova.Themes

// The line patterns, each drawn along a line, filled white where the
// pattern has filled shapes. The rules sit in `panel`.
Item {
    id: root
    objectName: "LinePatternStylePanel"

    readonly property LinePatternStylePanelLogic panel: logic

    implicitWidth: 130
    implicitHeight: Math.min(styles.contentHeight, 360)

    LinePatternStylePanelLogic {
        id: logic
        objectName: "LinePatternStylePanelLogic"
    }

    StyleListView {
        id: styles
        objectName: "_StyleList"
        anchors.fill: parent
        itemKind: qsTr("Line pattern")
        logic: logic
        itemHeight: 28
        preview: Component {
            GeometryShape {
                implicitWidth: 102
                implicitHeight: 20
                stroke: "#202020"
                strokeThickness: 2
                fill: Converters.convert("Converters.LinePatternFilledColor", parent.styleValue, "white")
                geometry: logic.Translated(Converters.convert("Converters.LinePatternToPath", parent.styleValue, "98,2"), 2, 10)
            }
        }
    }

    Component.onCompleted: logic.UpdateSelection()
}
