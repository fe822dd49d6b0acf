import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// The screen's notification bar: a severity stripe, a title, a message and
// a close button that reports the bar closed.
Rectangle {
    id: bar
    // Informational 0, Success 1, Warning 2, Error 3.
    property int severity: 0
    property bool isOpen: false
    property string title
    property string message
    signal closed()

    visible: bar.isOpen
    implicitHeight: row.implicitHeight + 16
    radius: 6
    color: ["#E8F1FB", "#E6F4EA", "#FFF4E0", "#FDE7E9"][Math.max(0, Math.min(3, bar.severity))]
    border.color: ["#8AB4E8", "#7BC389", "#F0B653", "#E58A92"][Math.max(0, Math.min(3, bar.severity))]

    RowLayout {
        id: row
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 10 }
        spacing: 10
        Text {
            objectName: "InfoBarTitle"
            text: bar.title
            font.bold: true
            color: "#1F1F1F"
        }
        Text {
            objectName: "InfoBarMessage"
            Layout.fillWidth: true
            text: bar.message
            wrapMode: Text.Wrap
            color: "#1F1F1F"
        }
        IconToolButton {
            objectName: "InfoBarCloseButton"
            label: qsTr("Close")
            text: "\u2715"
            onClicked: bar.closed()
        }
    }
}
