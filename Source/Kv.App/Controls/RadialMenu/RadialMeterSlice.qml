import QtQuick
import QtQuick.Shapes

// One tick of a meter pointing straight up, its label kept upright.
Item {
    id: root
    property Item control
    readonly property real cx: width / 2
    readonly property real cy: height / 2
    readonly property real inner: 40
    readonly property real outer: 132
    readonly property real half: (control ? control.sweep : 18) / 2 * Math.PI / 180
    function px(r, a) { return cx + r * Math.sin(a) }
    function py(r, a) { return cy - r * Math.cos(a) }

    rotation: control ? control.angle : 0

    StateGroup {
        objectName: "CommonStates"
        states: [
            State { name: "MouseOver"; PropertyChanges { target: needle; opacity: 1 } },
            State { name: "Normal"; PropertyChanges { target: needle; opacity: 0.35 } }
        ]
    }
    Shape {
        id: hitBox
        objectName: "PART_HitBox"
        anchors.fill: parent
        containsMode: Shape.FillContains
        ShapePath {
            fillColor: "#01000000"
            strokeColor: "transparent"
            startX: root.px(root.outer, -root.half); startY: root.py(root.outer, -root.half)
            PathArc { x: root.px(root.outer, root.half); y: root.py(root.outer, root.half); radiusX: root.outer; radiusY: root.outer }
            PathLine { x: root.px(root.inner, root.half); y: root.py(root.inner, root.half) }
            PathArc { x: root.px(root.inner, -root.half); y: root.py(root.inner, -root.half); radiusX: root.inner; radiusY: root.inner; direction: PathArc.Counterclockwise }
            PathLine { x: root.px(root.outer, -root.half); y: root.py(root.outer, -root.half) }
        }
    }
    Shape {
        id: needle
        objectName: "PART_HoverNeedle"
        anchors.fill: parent
        opacity: 0.35
        ShapePath {
            strokeColor: root.control && root.control.isKeyboardFocused ? "#FFFFFFFF" : "#FFC2C2C2"
            strokeWidth: root.control && root.control.isKeyboardFocused ? 4 : 2
            startX: root.cx; startY: root.cy - root.outer + 4
            PathLine { x: root.cx; y: root.cy - root.outer + 18 }
        }
    }
    Text {
        objectName: "PART_Label"
        width: 30; height: 16
        x: root.cx - width / 2
        y: root.cy - root.outer + 22
        horizontalAlignment: Text.AlignHCenter
        rotation: root.control ? root.control.negativeAngle : 0
        opacity: 0
        text: root.control && root.control.label.length > 0 ? root.control.label : "20"
        color: "white"
        font.pixelSize: 10
    }
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        containmentMask: hitBox
        onEntered: root.control.OnHitBoxPointerEntered()
        onExited: root.control.OnHitBoxPointerExited()
        onReleased: (mouse) => {
            if (hitBox.contains(Qt.point(mouse.x, mouse.y)))
                root.control.OnHitBoxPointerReleased()
        }
    }
}
