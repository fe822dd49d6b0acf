import QtQuick
import Kestrova.Converters
import Kestrova.Themes

// A row's keys: a caption for each key and a plus sign between two, as the
// entry's template names it ("VirtualKey" or "Plus"). One light delegate
// holds both faces: a screen reload makes several hundred of them.
Row {
    id: root
    property var keys: []
    // The keys as a screen reader says them: "Ctrl+Alt+S".
    readonly property string spoken: {
        const captions = []
        for (let i = 0; i < (root.keys ? root.keys.length : 0); ++i) {
            const key = root.keys[i]
            if (key && key.Template !== "Plus")
                captions.push(Converters.convert("KeyConverter", key.Key) || "")
        }
        return captions.join("+")
    }
    spacing: 4
    // Keys are drawn in the theme around them: dark caps in the dark theme,
    // light caps with the key's colour deepened in the light one.
    readonly property bool dark: KvTheme.dark
    Accessible.role: Accessible.StaticText
    Accessible.name: root.spoken

    Repeater {
        objectName: "KeyRepeater"
        model: root.keys
        delegate: Item {
            id: entry
            required property var modelData
            readonly property bool isPlus: modelData.Template === "Plus"
            objectName: isPlus ? "PlusSeparator" : "KeyCaption"
            width: isPlus ? plus.implicitWidth : Math.max(28, caption.implicitWidth + 14)
            height: 26

            // The caption: a panel over its shadow, the key's text in its colour.
            Rectangle {
                visible: !entry.isPlus
                x: 1
                y: 2
                width: parent.width
                height: parent.height
                radius: 4
                color: root.dark ? "#66000000" : "#33000000"
            }
            Rectangle {
                visible: !entry.isPlus
                anchors.fill: parent
                radius: 4
                color: root.dark ? "#3c4450" : "#f2f4f7"
                border.color: root.dark ? "#56606e" : "#c3c9d2"
                Text {
                    id: caption
                    objectName: "KeyCaptionText"
                    anchors.centerIn: parent
                    text: entry.isPlus ? "" : (Converters.convert("KeyConverter", entry.modelData.Key) || "")
                    readonly property color keyColour: Converters.convert("Converters.Brush.Solid", entry.modelData.KeyColour)
                    color: root.dark ? keyColour : Qt.darker(keyColour, 2.6)
                    font.pixelSize: 13
                    font.bold: true
                }
            }
            Text {
                id: plus
                visible: entry.isPlus
                anchors.centerIn: parent
                text: "+"
                color: root.dark ? "#c8c8c8" : "#6b7280"
                font.pixelSize: 13
            }
        }
    }
}
