import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes
import QtMultimedia

// A finished recording: listen to it, add it or record again.
Rectangle {
    id: root
    required property QtObject viewModel
    implicitWidth: 320
    implicitHeight: 72
    color: KvTheme.colour("Theme.Colour.Surface")
    border.color: KvTheme.colour("Theme.Colour.Border")
    radius: 8
    // A root of its own, on the dark classic palette.
    Component.onCompleted: KvTheme.registerRoot(1)

    MediaPlayer {
        id: _Player
        objectName: "ReviewPlayer"
        source: root.viewModel.RecordingMediaSource
        audioOutput: AudioOutput {}
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        ButtonEx {
            objectName: "PlayButton"
            content: _Player.playbackState === MediaPlayer.PlayingState ? qsTr("Pause") : qsTr("Play")
            onClicked: _Player.playbackState === MediaPlayer.PlayingState ? _Player.pause() : _Player.play()
            Layout.fillWidth: true
        }
        ButtonEx {
            objectName: "RestartButton"
            content: qsTr("Record again")
            onClicked: { _Player.stop(); root.viewModel.RestartCommand.execute() }
        }
        ButtonEx {
            objectName: "SaveButton"
            content: qsTr("Add")
            onClicked: { _Player.stop(); root.viewModel.SaveCommand.execute() }
        }
    }
}
