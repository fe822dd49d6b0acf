import QtQuick

// A 32 x 32 round frame: the placeholder over the picture until the flip.
// The control draws the picture into the frame itself.
Item {
    id: root
    property Item control
    implicitWidth: 32
    implicitHeight: 32
    // The control's corner radius, round while it is unset.
    readonly property real frameRadius: root.control && !isNaN(root.control.cornerRadius)
                                        ? root.control.cornerRadius : Math.min(width, height) / 2

    Rectangle {
        objectName: "PictureContainer"
        anchors.fill: parent
        radius: root.frameRadius
        clip: true
        color: "#d0d0d0"
    }
    Rectangle {
        objectName: "Icon"
        anchors.fill: parent
        radius: root.frameRadius
        color: "#9aa0a6"
        Text {
            anchors.centerIn: parent
            text: "\u263a"
            color: "#ffffff"
            font.pixelSize: parent.height * 0.6
        }
    }
}
