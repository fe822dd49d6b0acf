import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The recorder: its running time and start, pause or resume, stop and close.
Rectangle {
    id: root
    required property QtObject viewModel
    implicitWidth: 440
    implicitHeight: 72
    color: "#FFFFFF"
    radius: 8

    RowLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        Label {
            objectName: "TimerText"
            text: root.viewModel.TimerText
            font.pixelSize: 20
            Layout.minimumWidth: implicitWidth
            Layout.fillWidth: true
        }
        Button {
            objectName: "StartButton"
            visible: !root.viewModel.IsRecording
            text: qsTr("Start")
            onClicked: root.viewModel.StartCommand.execute()
        }
        Button {
            objectName: "PauseButton"
            visible: root.viewModel.IsRecording
            text: root.viewModel.IsPaused ? qsTr("Resume") : qsTr("Pause")
            onClicked: root.viewModel.IsPaused ? root.viewModel.ResumeCommand.execute() : root.viewModel.PauseCommand.execute()
        }
        Button {
            objectName: "StopButton"
            enabled: root.viewModel.IsRecording
            text: qsTr("Stop")
            onClicked: root.viewModel.StopCommand.execute()
        }
        Button {
            objectName: "CloseButton"
            text: qsTr("Close")
            onClicked: root.viewModel.CloseCommand.execute()
        }
    }
}
