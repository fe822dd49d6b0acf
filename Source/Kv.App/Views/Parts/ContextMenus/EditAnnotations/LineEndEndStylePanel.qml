import QtQuick
import Kestrova.Components
import Kestrova.Converters
import Kestrova.Themes

// The ten kinds of the line's end, each drawn on a short line; nothing is
// selected while the selection's ends differ. The rules sit in `panel`.
Item {
    id: root
    objectName: "LineEndEndStylePanel"

    readonly property LineEndEndStylePanelLogic panel: logic

    implicitWidth: 96
    implicitHeight: Math.min(styles.contentHeight, 320)

    LineEndEndStylePanelLogic {
        id: logic
        objectName: "LineEndEndStylePanelLogic"
    }

    StyleListView {
        id: styles
        objectName: "_StyleList"
        anchors.fill: parent
        itemKind: qsTr("Line end")
        nameOf: (style) => Converters.convert("Converters.LineEndStyleToName", style)
        logic: logic
        itemHeight: 28
        preview: Component {
            GeometryShape {
                implicitWidth: 40
                implicitHeight: 20
                stroke: "#202020"
                strokeThickness: 3
                // The shared geometry runs along y 0 from x 0; its ends reach
                // a few units past both.
                geometry: logic.Translated(Converters.convert("Converters.ELEStoPath", parent.styleValue), 8, 10)
            }
        }
    }

    Component.onCompleted: logic.UpdateSelection()
}
