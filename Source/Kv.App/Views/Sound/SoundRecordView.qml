import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// The recorder: its running time, the input level and start, pause or
// resume, stop and close.
Rectangle {
    id: root
    required property QtObject viewModel
    implicitWidth: 500
    implicitHeight: 72
    // The host's container takes its size from this panel.
    width: implicitWidth
    height: implicitHeight
    color: KvTheme.colour("Theme.Colour.Surface")
    border.color: KvTheme.colour("Theme.Colour.Border")
    radius: 8
    // Its Close is told apart from the window's by the panel it sits in.
    Accessible.role: Accessible.Grouping
    Accessible.name: qsTr("Sound recorder")
    // A root of its own, on the dark classic palette.
    Component.onCompleted: KvTheme.registerRoot(1)

    RowLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        // The input level, bottom-aligned in its full-scale box.
        Item {
            objectName: "InputLevel"
            Layout.preferredWidth: 6
            Layout.preferredHeight: root.viewModel.MaxSoundInputBarHeight
            Rectangle {
                anchors.fill: parent
                color: KvTheme.colour("Theme.Colour.Border")
                radius: 2
            }
            Rectangle {
                objectName: "InputLevelBar"
                anchors.bottom: parent.bottom
                width: parent.width
                height: root.viewModel.ActiveSoundInputBarHeight
                color: KvTheme.colour("Theme.Colour.Accent")
                radius: 2
            }
        }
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
            enabled: root.viewModel.StartCommand.enabled
            content: qsTr("Start")
            onClicked: root.viewModel.StartCommand.execute()
        }
        ButtonEx {
            objectName: "PauseButton"
            visible: root.viewModel.IsRecording && !root.viewModel.IsPaused
            enabled: root.viewModel.PauseCommand.enabled
            content: qsTr("Pause")
            onClicked: root.viewModel.PauseCommand.execute()
        }
        ButtonEx {
            objectName: "ResumeButton"
            visible: root.viewModel.IsRecording && root.viewModel.IsPaused
            enabled: root.viewModel.ResumeCommand.enabled
            content: qsTr("Resume")
            onClicked: root.viewModel.ResumeCommand.execute()
        }
        ButtonEx {
            objectName: "StopButton"
            visible: root.viewModel.IsRecording
            enabled: root.viewModel.StopCommand.enabled
            content: qsTr("Stop")
            onClicked: root.viewModel.StopCommand.execute()
        }
        ButtonEx {
            objectName: "CloseButton"
            enabled: root.viewModel.CloseCommand.enabled
            content: qsTr("Close")
            onClicked: root.viewModel.CloseCommand.execute()
        }
    }
}
