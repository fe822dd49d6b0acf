import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// The recorder: its running time and start, pause or resume, stop and close.
Rectangle {
    id: root
    required property QtObject viewModel
    implicitWidth: 440
    implicitHeight: 72
    color: KvTheme.colour("Theme.Colour.Surface")
    border.color: KvTheme.colour("Theme.Colour.Border")
    radius: 8
    // A root of its own, on the dark classic palette.
    Component.onCompleted: KvTheme.registerRoot(1)

    RowLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        Label {
            objectName: "TimerText"
            text: root.viewModel.TimerText
            color: KvTheme.colour("Theme.Colour.Foreground")
            font.pixelSize: 20
            Layout.minimumWidth: implicitWidth
            Layout.fillWidth: true
        }
        ButtonEx {
            objectName: "StartButton"
            visible: !root.viewModel.IsRecording
            content: qsTr("Start")
            onClicked: root.viewModel.StartCommand.execute()
        }
        ButtonEx {
            objectName: "PauseButton"
            visible: root.viewModel.IsRecording
            content: root.viewModel.IsPaused ? qsTr("Resume") : qsTr("Pause")
            onClicked: root.viewModel.IsPaused ? root.viewModel.ResumeCommand.execute() : root.viewModel.PauseCommand.execute()
        }
        ButtonEx {
            objectName: "StopButton"
            enabled: root.viewModel.IsRecording
            content: qsTr("Stop")
            onClicked: root.viewModel.StopCommand.execute()
        }
        ButtonEx {
            objectName: "CloseButton"
            content: qsTr("Close")
            onClicked: root.viewModel.CloseCommand.execute()
        }
    }
}
