import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// The About page: the version and the identifiers support asks for.
Rectangle {
    id: root
    property QtObject viewModel
    implicitWidth: 640
    implicitHeight: column.implicitHeight + 48
    color: KvTheme.colour("Theme.Colour.Surface")

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 24
        spacing: 14

        Heading { text: qsTr("About") }
        TextEdit {
            width: parent.width
            readOnly: true
            Accessible.name: qsTr("Version details")
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            text: root.viewModel ? root.viewModel.VersionInfo : ""
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        Row {
            spacing: 10
            ButtonEx {
                content: qsTr("Copy")
                Accessible.name: qsTr("Copy the version details")
                onClicked: root.viewModel.CopyToClipboardCommand.execute()
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.viewModel ? root.viewModel.IsCopied : false
                text: qsTr("Copied")
                color: KvTheme.colour("Theme.Colour.SecondaryForeground")
            }
        }
    }
}
