import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// The rename dialog over its host: the template's picture, its name (at
// most the limit, counted as typed), update and cancel.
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
        id: card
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
                text: qsTr("Rename template")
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

            TextField {
                id: name
                objectName: "name"
                Accessible.name: qsTr("Template name")
                width: parent.width
                maximumLength: root.viewModel ? root.viewModel.MaxTemplateNameLength : 150
                text: root.viewModel ? root.viewModel.TemplateName : ""
                onTextEdited: if (root.viewModel) root.viewModel.TemplateName = text
            }

            Text {
                objectName: "counter"
                anchors.right: parent.right
                color: "#6B6B6B"
                text: root.viewModel ? root.viewModel.TemplateNameLength + " / " + root.viewModel.MaxTemplateNameLength : ""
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
                    objectName: "update"
                    content: qsTr("Update")
                    enabled: root.viewModel ? root.viewModel.UpdateCommand.enabled : false
                    onClicked: if (root.viewModel) root.viewModel.UpdateCommand.execute()
                }
            }
        }
    }
}
