import QtQuick
import Kestrova.Themes

// The diagnostics page's own banner: one line of text.
Rectangle {
    id: root
    required property QtObject viewModel
    implicitWidth: _Text.implicitWidth + 24
    implicitHeight: _Text.implicitHeight + 16
    color: KvTheme.colour("Theme.Colour.Surface")
    radius: 6

    Text {
        id: _Text
        objectName: "Text"
        anchors.centerIn: parent
        text: root.viewModel.Text
        color: KvTheme.colour("Theme.Colour.Foreground")
    }
}
