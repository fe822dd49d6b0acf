import QtQuick

// A dropped picture where it is going, shown while it is prepared: the
// picture itself, faded, with how far its compression has come.
Item {
    id: root
    objectName: "ImagePlaceholderView"

    // Set by the viewer from the preview record.
    property url imageSource
    property int compressProgress: 0

    Image {
        objectName: "ImagePlaceholderImage"
        anchors.fill: parent
        source: root.imageSource
        asynchronous: true
        fillMode: Image.Stretch
        opacity: 0.6
        // A large picture is drawn at the placeholder's size only.
        sourceSize.width: Math.max(1, Math.ceil(root.width))
        sourceSize.height: Math.max(1, Math.ceil(root.height))
    }
    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.color: "#0078d4"
    }
    Text {
        objectName: "ImagePlaceholderProgress"
        anchors.centerIn: parent
        visible: root.compressProgress > 0
        text: root.compressProgress + "%"
        color: "#0078d4"
    }
}
