import QtQuick
import Kestrova.Themes

// A settings section whose page is not there: its title alone.
Rectangle {
    id: root
    objectName: "SettingsEmptyPage"
    property QtObject viewModel
    implicitWidth: 640
    implicitHeight: 120
    color: KvTheme.colour("Theme.Colour.Surface")

    Text {
        Accessible.role: Accessible.Heading
        Accessible.name: text
        objectName: "SettingsEmptyPageTitle"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 24
        text: root.viewModel ? root.viewModel.Title : ""
        font.pixelSize: 22
        font.bold: true
        color: KvTheme.colour("Theme.Colour.Foreground")
    }
}
