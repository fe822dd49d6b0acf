import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtMultimedia

// A finished recording: listen to it, add it or record again.
Rectangle {
    id: root
    required property QtObject viewModel
    implicitWidth: 320
    implicitHeight: 72
    color: "#FFFFFF"
    radius: 8

    MediaPlayer {
        id: _Player
        source: root.viewModel.RecordingMediaSource
        audioOutput: AudioOutput {}
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        Button {
            objectName: "PlayButton"
            text: _Player.playbackState === MediaPlayer.PlayingState ? qsTr("Pause") : qsTr("Play")
            onClicked: _Player.playbackState === MediaPlayer.PlayingState ? _Player.pause() : _Player.play()
            Layout.fillWidth: true
        }
        Button {
            objectName: "RestartButton"
            text: qsTr("Record again")
            onClicked: { _Player.stop(); root.viewModel.RestartCommand.execute() }
        }
        Button {
            objectName: "SaveButton"
            text: qsTr("Add")
            onClicked: { _Player.stop(); root.viewModel.SaveCommand.execute() }
        }
    }
}
