import QtQuick
import QtQuick.Controls

// The keyboard-shortcut list's face inside a modal.
Rectangle {
    objectName: "KeyboardShortcutsView"
    implicitWidth: 480
    implicitHeight: 320
    color: "#2b2b2b"

    Label {
        anchors.centerIn: parent
        text: "Keyboard shortcuts"
        color: "white"
        font.pixelSize: 20
    }
}
