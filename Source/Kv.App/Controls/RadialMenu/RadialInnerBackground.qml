import QtQuick

// The inner disc.
Item {
    id: root
    property Item control
    Rectangle {
        anchors.centerIn: parent
        width: 200; height: 200; radius: 100
        color: root.control ? root.control.background : "black"
    }
}
