import QtQuick
import Kestrova.Themes

// One panel of the home screen's promotion card.
Rectangle {
    id: root
    objectName: "MacOSView"
    property QtObject viewModel: null
    implicitWidth: 280
    implicitHeight: column.implicitHeight + 32
    radius: 8
    color: KvTheme.colour("Theme.Colour.Surface")
    border.color: KvTheme.colour("Theme.Colour.Border")

    Column {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
        spacing: 10
        Text {
            Accessible.role: Accessible.Heading
            Accessible.name: text
            width: parent.width
            text: qsTr("Kestrova for macOS")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 18
            font.bold: true
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        Text {
            width: parent.width
            text: qsTr("Take your notes and documents to your Mac as well.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: KvTheme.colour("Theme.Colour.SecondaryForeground")
        }
        ButtonEx {
            objectName: "MacOSViewButton"
            content: qsTr("Download")
            enabled: root.viewModel !== null
            onClicked: root.viewModel.DownloadCommand.execute()
        }
    }
}
