import QtQuick
import Kestrova.Converters

// A row's keys: a caption for each key and a plus sign between two, each
// drawn by the template its entry names ("VirtualKey" or "Plus").
Row {
    id: root
    property var keys: []
    spacing: 4

    Component {
        id: keyTemplate
        // The caption: a panel over its shadow, the key's text in its colour.
        Item {
            readonly property var entry: parent ? parent.entry : ({})
            implicitWidth: Math.max(28, caption.implicitWidth + 14)
            implicitHeight: 26
            Rectangle {
                x: 1
                y: 2
                width: parent.width
                height: parent.height
                radius: 4
                color: "#66000000"
            }
            Rectangle {
                anchors.fill: parent
                radius: 4
                color: "#3c4450"
                border.color: "#56606e"
                Text {
                    id: caption
                    objectName: "KeyCaptionText"
                    anchors.centerIn: parent
                    text: Converters.convert("KeyConverter", entry.Key) || ""
                    color: Converters.convert("Converters.Brush.Solid", entry.KeyColour)
                    font.pixelSize: 13
                    font.bold: true
                }
            }
        }
    }
    Component {
        id: plusTemplate
        Item {
            implicitWidth: plus.implicitWidth
            implicitHeight: 26
            Text {
                id: plus
                anchors.centerIn: parent
                text: "+"
                color: "#c8c8c8"
                font.pixelSize: 13
            }
        }
    }

    Repeater {
        objectName: "KeyRepeater"
        model: root.keys
        delegate: Loader {
            required property var modelData
            readonly property var entry: modelData
            objectName: modelData.Template === "Plus" ? "PlusSeparator" : "KeyCaption"
            sourceComponent: modelData.Template === "Plus" ? plusTemplate : keyTemplate
        }
    }
}
