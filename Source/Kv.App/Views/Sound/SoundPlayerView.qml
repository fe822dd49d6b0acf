import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// A sound note playing: play or pause, how far it got, close.
Rectangle {
    id: root
    required property QtObject player
    implicitWidth: 320
    implicitHeight: 56
    color: KvTheme.colour("Theme.Colour.Surface")
    border.color: KvTheme.colour("Theme.Colour.Border")
    radius: 8

    RowLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8

        Button {
            objectName: "PlayButton"
            text: root.player.isPlaying ? qsTr("Pause") : qsTr("Play")
            onClicked: root.player.isPlaying ? root.player.pause() : root.player.play()
        }
        ProgressBar {
            objectName: "Progress"
            Layout.fillWidth: true
            from: 0
            to: Math.max(1, root.player.duration)
            value: root.player.position
        }
        Button {
            objectName: "CloseButton"
            text: qsTr("Close")
            onClicked: root.player.close()
        }
    }
}
