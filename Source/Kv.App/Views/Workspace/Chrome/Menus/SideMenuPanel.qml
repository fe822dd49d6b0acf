import QtQuick
import Kestrova.Themes

// The frame of a side menu around one list: the list fills "panelContent".
Rectangle {
    id: root
    color: KvTheme.colour("Theme.Colour.Surface")
    clip: true

    Item {
        objectName: "panelContent"
        anchors.fill: parent
        anchors.margins: 8
    }
}
