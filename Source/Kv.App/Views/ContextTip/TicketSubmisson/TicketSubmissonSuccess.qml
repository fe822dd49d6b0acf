import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// The support ticket was sent.
Item {
    id: root
    objectName: "TicketSubmissonSuccess"
    required property QtObject viewModel

    Rectangle {
        id: tip
        objectName: "tip"
        anchors { right: parent.right; bottom: parent.bottom; margins: 24 }
        width: row.implicitWidth + 32
        height: row.implicitHeight + 24
        radius: 8
        color: "#009BE6"
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 12
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Thanks, your ticket was sent")
                color: "white"
            }
            Button {
                objectName: "DismissButton"
                text: qsTr("Dismiss")
                onClicked: root.viewModel.CommandDismiss.execute()
            }
        }
    }
}
