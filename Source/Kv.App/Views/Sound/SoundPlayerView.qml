import QtQuick
import Kestrova.Themes

// A sound note playing: the transport controls the view puts in its host,
// with their close button running the view's close command.
Rectangle {
    id: root
    required property QtObject player
    implicitWidth: 360
    implicitHeight: 56
    width: implicitWidth
    height: implicitHeight
    color: KvTheme.colour("Theme.Colour.Surface")
    border.color: KvTheme.colour("Theme.Colour.Border")
    radius: 8

    Item {
        objectName: "ControlsHost"
        anchors.fill: parent
        anchors.margins: 4
    }
}
