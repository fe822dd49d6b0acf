import QtQuick
import Kestrova.Themes

// One panel of the home screen's promotion card.
Rectangle {
    id: root
    objectName: "StudentsView"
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
            text: qsTr("Kestrova for students")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 18
            font.bold: true
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        Text {
            width: parent.width
            text: qsTr("Lecture notes, readings and assignments in one place, written by hand.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: KvTheme.colour("Theme.Colour.SecondaryForeground")
        }
        ButtonEx {
            objectName: "StudentsViewButton"
            content: qsTr("Learn more")
            enabled: root.viewModel !== null
            onClicked: root.viewModel.LearnMoreCommand.execute()
        }
    }
}
