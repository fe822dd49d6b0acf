import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// One attached file: its upload's progress, then done or failed.
Item {
    id: root
    objectName: "TicketAttachment"
    required property QtObject viewModel
    implicitWidth: 420
    implicitHeight: 40
    state: "Uploading"

    states: [
        State { name: "Uploading"; PropertyChanges { target: uploadControl; visible: true } },
        State { name: "UploadCompleted"; PropertyChanges { target: uploadCompletedControl; visible: true } },
        State { name: "UploadFailed"; PropertyChanges { target: uploadFailedControl; visible: true } },
        State { name: "WaitingForConsent"; PropertyChanges { target: waitingControl; visible: true } }
    ]

    component HandArea: MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        acceptedButtons: Qt.NoButton
    }

    RowLayout {
        id: uploadControl
        objectName: "UploadControl"
        anchors.fill: parent
        visible: false
        spacing: 8
        Label {
            objectName: "UploadFileName"
            Layout.fillWidth: true
            elide: Text.ElideMiddle
            text: root.viewModel.FileName || ""
        }
        ProgressBar {
            objectName: "UploadProgress"
            Layout.preferredWidth: 90
            from: 0; to: 100
            value: root.viewModel.Progress
        }
        Label {
            objectName: "UploadProgressText"
            text: root.viewModel.Progress + "%"
        }
        Rectangle {
            objectName: "CancelBorder"
            implicitWidth: cancel.implicitWidth
            implicitHeight: cancel.implicitHeight
            color: "transparent"
            Button {
                id: cancel
                objectName: "CancelUploadButton"
                flat: true
                text: qsTr("Cancel")
                onClicked: root.viewModel.CommandCancelUpload.execute()
            }
            HandArea {}
        }
    }

    RowLayout {
        id: uploadCompletedControl
        objectName: "UploadCompletedControl"
        anchors.fill: parent
        visible: false
        spacing: 8
        Label {
            objectName: "CompletedFileName"
            Layout.fillWidth: true
            elide: Text.ElideMiddle
            text: root.viewModel.FileName || ""
        }
        Button {
            objectName: "RemoveCompletedButton"
            flat: true
            text: qsTr("Remove")
            onClicked: root.viewModel.CommandRemoveAttachment.execute()
            HandArea {}
        }
    }

    RowLayout {
        id: uploadFailedControl
        objectName: "UploadFailedControl"
        anchors.fill: parent
        visible: false
        spacing: 8
        Label {
            objectName: "FailedFileName"
            Layout.fillWidth: true
            elide: Text.ElideMiddle
            color: "#C42B1C"
            text: root.viewModel.FileName || ""
        }
        Label {
            color: "#C42B1C"
            text: qsTr("Upload failed")
        }
        Button {
            objectName: "RemoveFailedButton"
            flat: true
            text: qsTr("Remove")
            onClicked: root.viewModel.CommandRemoveAttachment.execute()
            HandArea {}
        }
    }

    RowLayout {
        id: waitingControl
        objectName: "WaitingForConsentControl"
        anchors.fill: parent
        visible: false
        spacing: 8
        Label {
            objectName: "WaitingFileName"
            Layout.fillWidth: true
            elide: Text.ElideMiddle
            text: root.viewModel.FileName || ""
        }
        Label {
            objectName: "WaitingText"
            color: KvTheme.colour("Theme.Colour.SecondaryForeground")
            text: qsTr("Sent once you agree below")
        }
        Button {
            objectName: "RemoveWaitingButton"
            flat: true
            text: qsTr("Remove")
            Accessible.name: qsTr("Remove %1").arg(root.viewModel.FileName || "")
            onClicked: root.viewModel.CommandRemoveAttachment.execute()
            HandArea {}
        }
    }
}
