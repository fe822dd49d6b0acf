import QtQuick
import Kestrova.Components

// The three vertical alignments of a text box, each an icon of
// text lines set that way. The rules sit in `panel`.
Item {
    id: root
    objectName: "VerticalAlignmentPanel"

    readonly property VerticalAlignmentPanelLogic panel: logic

    implicitWidth: 64
    implicitHeight: alignments.contentHeight

    VerticalAlignmentPanelLogic {
        id: logic
        objectName: "VerticalAlignmentPanelLogic"
    }

    StyleListView {
        id: alignments
        objectName: "_AlignmentList"
        anchors.fill: parent
        itemKind: qsTr("Alignment")
        logic: logic
        itemHeight: 36
        preview: Component {
            Item {
                id: icon
                readonly property int alignment: parent.styleValue
                implicitWidth: 24
                implicitHeight: 24
                Repeater {
                    model: 3
                    Rectangle {
                        required property int index
                        color: "#202020"
                        height: 2
                        width: 20
                        x: 2
                        y: (icon.alignment === 0 ? 2 : icon.alignment === 1 ? 7 : 12) + index * 4
                    }
                }
            }
        }
    }

    Component.onCompleted: logic.UpdateSelection()
}
