import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// After a template was made from the open document: another, or done.
Rectangle {
    id: root
    property var viewModel: null

    implicitWidth: 480
    implicitHeight: 320
    color: "white"

    Column {
        anchors.centerIn: parent
        spacing: 16
        width: Math.min(parent.width - 48, 400)

        Text {
            Accessible.role: Accessible.Heading
            Accessible.name: text
            anchors.horizontalCenter: parent.horizontalCenter
            font.pixelSize: 20
            font.bold: true
            text: qsTr("Template created")
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("Your template is saved to your account and can be picked for new documents and pages.")
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            ButtonEx {
                objectName: "addAnother"
                content: qsTr("Add another")
                onClicked: if (root.viewModel) root.viewModel.AddAnotherCommand.execute()
            }
            ButtonEx {
                objectName: "finish"
                content: qsTr("Finish")
                onClicked: if (root.viewModel) root.viewModel.FinishCommand.execute()
            }
        }
    }
}
