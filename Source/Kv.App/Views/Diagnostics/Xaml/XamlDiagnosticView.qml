import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// The window's item tree as JSON text.
Rectangle {
    id: root
    required property QtObject viewModel
    implicitWidth: 640
    implicitHeight: 560
    color: KvTheme.colour("Theme.Colour.Surface")

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 6

        RowLayout {
            Button {
                objectName: "DumpXaml"
                text: "Dump"
                onClicked: root.viewModel.DumpXamlCommand.execute()
            }
            Button {
                objectName: "CopyXaml"
                text: "Copy"
                onClicked: root.viewModel.CopyXamlCommand.execute()
            }
        }
        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            TextArea {
                objectName: "XamlDump"
                readOnly: true
                font.family: "monospace"
                text: root.viewModel.XamlDump
                color: KvTheme.colour("Theme.Colour.Foreground")
            }
        }
    }
}
