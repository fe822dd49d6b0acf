import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// The delete question over its host: the template's picture, confirm and
// cancel.
Rectangle {
    id: root
    property var viewModel: null

    visible: !!root.viewModel && root.viewModel.IsBusy
    color: "#66000000"

    MouseArea {
        anchors.fill: parent
        // It only keeps presses from what lies under it.
        Accessible.ignored: true
    }

    Rectangle {
        objectName: "card"
        anchors.centerIn: parent
        width: 360
        height: column.implicitHeight + 40
        radius: 8
        color: "white"

        Column {
            id: column
            anchors.fill: parent
            anchors.margins: 20
            spacing: 12

            Text {
                Accessible.role: Accessible.Heading
                Accessible.name: text
                font.pixelSize: 18
                font.bold: true
                text: qsTr("Delete template")
            }

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 68
                height: 86
                border.color: "#C8C8C8"
                color: "white"
                Image {
                    objectName: "preview"
                    anchors.fill: parent
                    anchors.margins: 1
                    source: root.viewModel ? root.viewModel.PreviewPage : ""
                    fillMode: Image.PreserveAspectFit
                }
            }

            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: qsTr("Delete \"%1\" from your templates? This cannot be undone.")
                      .arg(root.viewModel ? root.viewModel.TemplateName : "")
            }

            Row {
                anchors.right: parent.right
                spacing: 8
                ButtonEx {
                    objectName: "cancel"
                    content: qsTr("Cancel")
                    onClicked: if (root.viewModel) root.viewModel.CancelCommand.execute()
                }
                ButtonEx {
                    objectName: "confirm"
                    content: qsTr("Delete")
                    onClicked: if (root.viewModel) root.viewModel.UpdateCommand.execute()
                }
            }
        }
    }
}
