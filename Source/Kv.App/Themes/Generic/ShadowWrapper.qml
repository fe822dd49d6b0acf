import QtQuick

// The shape the shadow takes, under the content.
Item {
    id: root
    property Item control
    implicitWidth: content.childrenRect.width
    implicitHeight: content.childrenRect.height

    Rectangle {
        objectName: "ShadowShape"
        anchors.fill: parent
        radius: root.control ? Math.max(root.control.radiusX, root.control.radiusY) : 0
        color: "#ffffff"
    }
    Item {
        id: content
        objectName: "PART_ContentPresenter"
        anchors.fill: parent
    }
}
