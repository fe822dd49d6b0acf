import QtQuick

// A text selection handle: a round knob and the bar down the text line.
Item {
    id: root
    property Item control
    readonly property real knob: control ? control.size : 13

    Rectangle {
        width: root.knob
        height: root.knob
        radius: root.knob / 2
        color: root.control ? root.control.fill : "white"
        border.color: root.control ? root.control.stroke : "#FF3054B4"
        border.width: root.control ? root.control.strokeThickness : 1
    }
    Rectangle {
        objectName: "PART_Bar"
        width: root.control ? Math.max(1, root.control.strokeThickness) : 1
        height: root.control ? root.control.barHeight : 0
        color: root.control ? root.control.stroke : "#FF3054B4"
    }
}
