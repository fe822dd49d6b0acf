import QtQuick

// The shadow's container under the content's.
Item {
    property Item control
    implicitWidth: content.childrenRect.width
    implicitHeight: content.childrenRect.height

    Item {
        objectName: "PART_ShadowContainer"
        anchors.fill: parent
    }
    Item {
        id: content
        objectName: "PART_ContentContainer"
        anchors.fill: parent
    }
}
