import QtQuick
import Kestrova.Components
import Kestrova.Converters
import Kestrova.Themes

// A straight or a cloudy border, each drawn as a line. The rules sit in
// `panel`.
Item {
    id: root
    objectName: "BorderStylePanel"

    readonly property BorderStylePanelLogic panel: logic

    implicitWidth: 240
    implicitHeight: styles.contentHeight

    BorderStylePanelLogic {
        id: logic
        objectName: "BorderStylePanelLogic"
    }

    StyleListView {
        id: styles
        objectName: "_StyleList"
        anchors.fill: parent
        itemKind: qsTr("Border")
        logic: logic
        preview: Component {
            GeometryShape {
                implicitWidth: 220
                implicitHeight: 22
                stroke: "#202020"
                strokeThickness: 2
                geometry: Converters.convert("Converters.SStoPG", parent.styleValue, "214,2,0,6")
            }
        }
    }

    Component.onCompleted: logic.UpdateSelection()
}
