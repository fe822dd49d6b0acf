import QtQuick

// The button's face: its text, or the loading text with a running mark.
Rectangle {
    id: root
    property Item control
    implicitWidth: Math.max(label.implicitWidth, loading.implicitWidth + 22) + 24
    implicitHeight: 32
    radius: 4
    color: "#2d7ff9"

    StateGroup {
        objectName: "LoadingStates"
        state: "NotLoading"
        states: [
            State { name: "NotLoading" },
            State {
                name: "Loading"
                PropertyChanges { target: label; visible: false }
                PropertyChanges { target: busy; visible: true }
            }
        ]
    }

    Text {
        id: label
        objectName: "Label"
        anchors.centerIn: parent
        text: root.control ? root.control.text : ""
        color: "#ffffff"
        font.pixelSize: 14
    }
    Row {
        id: busy
        objectName: "Busy"
        visible: false
        anchors.centerIn: parent
        spacing: 6
        Rectangle {
            width: 14
            height: 14
            radius: 7
            anchors.verticalCenter: parent.verticalCenter
            color: "transparent"
            border.width: 2
            border.color: loading.color
            RotationAnimation on rotation { from: 0; to: 360; duration: 900; loops: Animation.Infinite; running: busy.visible }
            Rectangle { width: 4; height: 4; radius: 2; color: loading.color; x: 5; y: -1 }
        }
        Text {
            id: loading
            objectName: "LoadingText"
            text: root.control ? root.control.loadingText : ""
            color: root.control && root.control.loadingTextForeground.valid ? root.control.loadingTextForeground : "#ffffff"
            font.pixelSize: 14
        }
    }
}
