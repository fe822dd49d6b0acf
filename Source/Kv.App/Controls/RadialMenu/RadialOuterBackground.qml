import QtQuick

// The outer ring behind the expand buttons.
Item {
    id: root
    property Item control
    Rectangle {
        anchors.centerIn: parent
        width: 266; height: 266; radius: 133
        color: root.control ? root.control.fillColor : "black"
        border.color: root.control ? root.control.borderColor : "black"
        border.width: 1
    }
}
