import QtQuick
import Kestrova.Themes

// A status view's main button; its busy ring shows that its action is
// running, and a busy button takes no clicks.
ButtonEx {
    id: root
    property QtObject command: null
    property string text
    content: text
    enabled: root.command !== null && root.command.enabled
    onClicked: if (root.command) root.command.execute()
}
