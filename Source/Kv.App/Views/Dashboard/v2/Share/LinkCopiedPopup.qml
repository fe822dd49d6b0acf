import QtQuick
import Kestrova.Themes

// The short notice that a link is on the clipboard.
Rectangle {
    objectName: "LinkCopiedPopup"
    implicitWidth: label.implicitWidth + 24
    implicitHeight: label.implicitHeight + 12
    radius: 4
    color: KvTheme.colour("Theme.Colour.Foreground")
    Text {
        id: label
        anchors.centerIn: parent
        color: KvTheme.colour("Theme.Colour.Surface")
        text: qsTr("Link copied")
    }
}
