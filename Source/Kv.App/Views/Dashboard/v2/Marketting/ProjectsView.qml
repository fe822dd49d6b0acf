import QtQuick
import Kestrova.Themes

// One panel of the home screen's promotion card.
Rectangle {
    id: root
    objectName: "ProjectsView"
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
            text: qsTr("Plans and drawings, together")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 18
            font.bold: true
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        Text {
            width: parent.width
            text: qsTr("Mark up drawings and share them with your whole project team.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: KvTheme.colour("Theme.Colour.SecondaryForeground")
        }
        ButtonEx {
            objectName: "ProjectsViewButton"
            content: qsTr("Contact us")
            enabled: root.viewModel !== null
            onClicked: root.viewModel.ContactUsCommand.execute()
        }
    }
}
