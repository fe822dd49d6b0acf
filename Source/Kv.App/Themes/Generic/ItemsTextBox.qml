import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// The chips in a wrapping row, then the text box; an I-beam over the box.
Item {
    id: root
    property Item control
    implicitWidth: 320
    implicitHeight: flow.implicitHeight + 8

    Rectangle {
        objectName: "PART_Grid"
        anchors.fill: parent
        radius: 4
        color: KvTheme.colour("Theme.Colour.Surface")
        border.color: KvTheme.colour("Theme.Colour.Border")
        HoverHandler { cursorShape: Qt.IBeamCursor }
        // It only brings the text box the focus.
        Accessible.ignored: true
        TapHandler { onTapped: box.forceActiveFocus() }
    }
    Flow {
        id: flow
        objectName: "PART_ItemsControl"
        anchors.fill: parent
        anchors.margins: 4
        spacing: 4
        Repeater {
            model: root.control ? root.control.chips : []
            delegate: Rectangle {
                objectName: "chip"
                required property var modelData
                height: 24
                width: chipRow.implicitWidth + 12
                radius: 12
                color: KvTheme.colour("Theme.Colour.Hover")
                Row {
                    id: chipRow
                    anchors.centerIn: parent
                    spacing: 6
                    Text {
                        objectName: "chipText"
                        // Typed text, never markup.
                        textFormat: Text.PlainText
                        text: modelData.data
                        color: root.control && root.control.primaryForeground.a > 0 ? root.control.primaryForeground
                                                                                  : KvTheme.colour("Theme.Colour.Foreground")
                    }
                    Text {
                        objectName: "chipRemove"
                        text: "\u00d7"
                        color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                        Accessible.role: Accessible.Button
                        Accessible.name: qsTr("Remove %1").arg(modelData.data)
                        Accessible.onPressAction: modelData.Remove()
                        TapHandler { onTapped: modelData.Remove() }
                    }
                }
            }
        }
        TextField {
            id: box
            objectName: "PART_Textbox"
            Accessible.name: root.control ? root.control.placeholderText : ""
            // Empty, it is as wide as its placeholder (within the row): a
            // narrower box cut the hint to its first word.
            width: Math.max(60, contentWidth + 16,
                            text.length === 0 ? Math.min(flow.width, hint.advanceWidth + leftPadding + rightPadding + 4) : 0)
            height: 24
            padding: 2
            background: null
            color: KvTheme.colour("Theme.Colour.Foreground")
            TextMetrics {
                id: hint
                font: box.font
                text: box.placeholderText
            }
        }
    }
}
