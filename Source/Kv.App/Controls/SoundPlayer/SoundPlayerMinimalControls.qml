import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// Play and pause, the position and the time over the control's player,
// without a close button or panel brushes.
Item {
    id: root
    property Item control
    readonly property var player: control ? control.mediaPlayer : null
    implicitHeight: 48

    function timeText(ms) {
        const seconds = Math.floor(Math.max(0, ms) / 1000)
        return Math.floor(seconds / 60) + ":" + String(seconds % 60).padStart(2, "0")
    }

    Rectangle {
        objectName: "ControlPanel_ControlPanelVisibilityStates_Border"
        property color borderColor: "transparent"
        anchors.fill: parent
        color: "transparent"
        border.color: borderColor
        border.width: 1
        radius: 4

        Rectangle {
            objectName: "ControlPanelGrid"
            anchors.fill: parent
            anchors.margins: 1
            radius: 3
            color: "black"

            Row {
                anchors.fill: parent
                anchors.margins: 6
                spacing: 6

                IconButton {
                    objectName: "PlayPauseButton"
                    label: root.player && root.player.playbackState === 1 ? qsTr("Pause") : qsTr("Play")
                    width: 36; height: 36
                    // Symbols the standard fonts hold: the pause sign of its own
                    // drew as an empty box where no font had it.
                    readonly property string playSymbol: "\u25B6"
                    readonly property string pauseSymbol: "\u275A\u275A"
                    text: root.player && root.player.playbackState === 1 ? pauseSymbol : playSymbol
                    onClicked: root.control.PlayPause()
                }
                Slider {
                    objectName: "ProgressSlider"
                    Accessible.name: qsTr("Position")
                    width: parent.width - 36 - timeLabel.width - 3 * 6
                    from: 0
                    to: root.player ? Math.max(1, root.player.duration) : 1
                    value: root.player ? root.player.position : 0
                    onMoved: if (root.player) root.player.position = value
                }
                Text {
                    id: timeLabel
                    objectName: "TimeElapsedElement"
                    anchors.verticalCenter: parent.verticalCenter
                    color: "white"
                    text: root.timeText(root.player ? root.player.position : 0) + " / " + root.timeText(root.player ? root.player.duration : 0)
                }
            }
        }
    }
}
