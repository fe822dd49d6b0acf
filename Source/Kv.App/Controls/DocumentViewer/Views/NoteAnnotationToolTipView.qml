import QtQuick
import Kestrova.Controls
import Kestrova.Themes

// The note tooltip's look: a card in the palette's surface over a soft
// shadow, moved by the control through its transform.
Item {
    id: grid
    objectName: "grid"
    property Item control

    ShadowWrapper {
        id: toolTipTracker
        objectName: "toolTipTracker"
        width: card.width
        height: card.height
        blurRadius: 6
        offsetY: 2
        shadowOpacity: 0.35
        allowHoverEffect: false
        content: Rectangle {
            id: card
            width: Math.min(260, Math.max(120, texts.implicitWidth + 16))
            height: texts.implicitHeight + 12
            radius: 4
            color: KvTheme.colour("Theme.Colour.Surface")
            border.color: KvTheme.colour("Theme.Colour.Border")
            Column {
                id: texts
                x: 8
                y: 6
                width: card.width - 16
                spacing: 2
                Text {
                    objectName: "author"
                    width: parent.width
                    text: grid.control ? grid.control.author : ""
                    font.bold: true
                    font.pixelSize: 12
                    color: KvTheme.colour("Theme.Colour.Foreground")
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "noteContents"
                    width: parent.width
                    text: grid.control ? grid.control.noteContents : ""
                    font.pixelSize: 12
                    color: KvTheme.colour("Theme.Colour.Foreground")
                    wrapMode: Text.Wrap
                    maximumLineCount: 8
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "lastUpdated"
                    text: grid.control ? grid.control.lastUpdated : ""
                    font.pixelSize: 10
                    color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                }
            }
        }
    }
}
