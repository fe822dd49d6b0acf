import QtQuick
import Kestrova.Components

// The three horizontal alignments of a text box, each an icon of
// text lines set that way. The rules sit in `panel`.
Item {
    id: root
    objectName: "HorizontalAlignmentPanel"

    readonly property HorizontalAlignmentPanelLogic panel: logic

    implicitWidth: 64
    implicitHeight: alignments.contentHeight

    HorizontalAlignmentPanelLogic {
        id: logic
        objectName: "HorizontalAlignmentPanelLogic"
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
                        width: index === 1 ? 12 : 20
                        x: icon.alignment === 0 ? 0 : icon.alignment === 1 ? (24 - width) / 2 : 24 - width
                        y: 4 + index * 7
                    }
                }
            }
        }
    }

    Component.onCompleted: logic.UpdateSelection()
}
