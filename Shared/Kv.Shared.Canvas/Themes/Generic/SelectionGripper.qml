import QtQuick

// A selection handle: a rounded rectangle with a shadow that falls "down"
// relative to the rotated frame.
Item {
    id: root
    property Item control
    width: rect.width
    height: rect.height

    Rectangle {
        x: root.control ? root.control.shadowOffsetX : 0
        y: root.control ? root.control.shadowOffsetY : 0
        width: rect.width
        height: rect.height
        radius: rect.radius
        color: "#33000000"
    }
    Rectangle {
        id: rect
        objectName: "PART_GripperRectangle"
        width: 12
        height: 12
        radius: 6
        color: root.control && root.control.fill.a > 0 ? root.control.fill : "white"
        border.color: root.control && root.control.stroke.a > 0 ? root.control.stroke : "#FF3054B4"
        border.width: root.control && root.control.strokeThickness > 0 ? root.control.strokeThickness : 2
    }

    StateGroup {
        objectName: "CommonStates"
        states: [
            State { name: "Normal" },
            State { name: "MouseOver"; PropertyChanges { target: rect; scale: 1.15 } },
            State { name: "Pressed"; PropertyChanges { target: rect; scale: 0.9 } }
        ]
    }
    StateGroup {
        objectName: "GripperStyle"
        states: [
            State { name: "Horizontal"; PropertyChanges { target: rect; width: 20; height: 8; radius: 4 } },
            State { name: "HorizontalTouch"; PropertyChanges { target: rect; width: 30; height: 12; radius: 6 } },
            State { name: "HorizontalText"; PropertyChanges { target: rect; width: 18; height: 6; radius: 3 } },
            State { name: "HorizontalTextTouch"; PropertyChanges { target: rect; width: 27; height: 9; radius: 4.5 } },
            State { name: "Vertical"; PropertyChanges { target: rect; width: 8; height: 20; radius: 4 } },
            State { name: "VerticalTouch"; PropertyChanges { target: rect; width: 12; height: 30; radius: 6 } },
            State { name: "VerticalText"; PropertyChanges { target: rect; width: 6; height: 18; radius: 3 } },
            State { name: "VerticalTextTouch"; PropertyChanges { target: rect; width: 9; height: 27; radius: 4.5 } },
            State { name: "Corner"; PropertyChanges { target: rect; width: 12; height: 12; radius: 6 } },
            State { name: "CornerTouch"; PropertyChanges { target: rect; width: 18; height: 18; radius: 9 } },
            State { name: "CornerText"; PropertyChanges { target: rect; width: 12; height: 12; radius: 6 } },
            State { name: "CornerTextTouch"; PropertyChanges { target: rect; width: 18; height: 18; radius: 9 } }
        ]
    }
}
