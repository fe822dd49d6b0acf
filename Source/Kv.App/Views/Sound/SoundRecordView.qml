import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The recorder: its running time and start, pause or resume, stop and close.
Rectangle {
    id: root
    required property QtObject viewModel
    implicitWidth: 320
    implicitHeight: 72
    color: "#FFFFFF"
    radius: 8

    RowLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        Label {
            objectName: "TimerText"
            text: root.viewModel.timerText
            font.pixelSize: 20
            Layout.fillWidth: true
        }
        Button {
            objectName: "StartButton"
            visible: !root.viewModel.isRecording
            text: qsTr("Start")
            onClicked: root.viewModel.start()
        }
        Button {
            objectName: "PauseButton"
            visible: root.viewModel.isRecording
            text: root.viewModel.isPaused ? qsTr("Resume") : qsTr("Pause")
            onClicked: root.viewModel.isPaused ? root.viewModel.resume() : root.viewModel.pause()
        }
        Button {
            objectName: "StopButton"
            enabled: root.viewModel.isRecording
            text: qsTr("Stop")
            onClicked: root.viewModel.stop()
        }
        Button {
            objectName: "CloseButton"
            text: qsTr("Close")
            onClicked: root.viewModel.close()
        }
    }
}
