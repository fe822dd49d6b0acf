import QtQuick

// Lines between the outer ring's eight segments.
Item {
    id: root
    objectName: "PART_Control"
    property Item control
    Item {
        objectName: "PART_Dividers"
        anchors.fill: parent
        Repeater {
            model: 8
            Rectangle {
                width: 1; height: 32
                x: root.width / 2; y: root.height / 2 - 133
                transformOrigin: Item.Bottom
                color: root.control ? root.control.dividerColor : "gray"
                transform: Rotation { origin.x: 0; origin.y: 133; angle: index * 45 + 22.5 }
            }
        }
    }
}
