import QtQuick

// A bordered box; the arrow that points at the owner sits outside its top
// or left edge.
Item {
    id: root
    property Item control
    readonly property real arrowSize: 8

    Item {
        objectName: "PART_TopArrow"
        // x: the control places it by its alignment and margin.
        y: -root.arrowSize
        width: root.arrowSize * 2
        height: root.arrowSize
        clip: true
        Rectangle {
            width: root.arrowSize * 1.42
            height: width
            x: (parent.width - width) / 2
            y: root.arrowSize / 2 + 1
            rotation: 45
            color: "#ffffff"
            border.color: "#c8c8c8"
        }
    }
    Item {
        objectName: "PART_LeftArrow"
        visible: false
        x: -root.arrowSize
        width: root.arrowSize
        height: root.arrowSize * 2
        clip: true
        Rectangle {
            width: root.arrowSize * 1.42
            height: width
            x: root.arrowSize / 2 + 1
            y: (parent.height - height) / 2
            rotation: 45
            color: "#ffffff"
            border.color: "#c8c8c8"
        }
    }
    Rectangle {
        anchors.fill: parent
        color: "#ffffff"
        border.color: "#c8c8c8"
        z: -1
    }
    Item {
        objectName: "PART_ContentPresenter"
        anchors.fill: parent
        anchors.margins: 4
    }
}
