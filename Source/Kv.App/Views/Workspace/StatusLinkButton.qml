import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// A status view's secondary action, drawn as a link.
Button {
    id: root
    property QtObject command: null
    flat: true
    enabled: root.command !== null && root.command.enabled
    onClicked: if (root.command) root.command.execute()
    contentItem: Text {
        text: root.text
        color: KvTheme.colour("Theme.Colour.Accent")
        font.underline: true
        horizontalAlignment: Text.AlignHCenter
    }
}
