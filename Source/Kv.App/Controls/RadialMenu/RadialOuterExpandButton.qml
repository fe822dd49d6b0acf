import QtQuick
import QtQuick.Shapes

// An outer ring segment pointing straight up, with a chevron; turned by
// the control's angle.
Item {
    id: root
    property Item control
    readonly property real cx: width / 2
    readonly property real cy: height / 2
    readonly property real inner: 102
    readonly property real outer: 132
    readonly property real half: ((control ? control.sweep : 45) / 2 - 1) * Math.PI / 180
    readonly property color foreground: control ? control.outerForeground : "white"
    readonly property color hoverColor: control ? control.hoverBrush : "gray"
    function px(r, a) { return cx + r * Math.sin(a) }
    function py(r, a) { return cy - r * Math.cos(a) }

    rotation: control ? control.angle : 0

    Item {
        objectName: "PART_HostGrid"
        anchors.fill: parent
        StateGroup {
            objectName: "CommonStates"
            states: [
                State { name: "MouseOver"; PropertyChanges { target: hover; opacity: 1 } },
                State { name: "Normal"; PropertyChanges { target: hover; opacity: 0.001 } }
            ]
        }
        Shape {
            id: hover
            objectName: "PART_Hover"
            anchors.fill: parent
            opacity: 0.001
            containsMode: Shape.FillContains
            ShapePath {
                fillColor: root.hoverColor
                strokeColor: "transparent"
                startX: root.px(root.outer, -root.half); startY: root.py(root.outer, -root.half)
                PathArc { x: root.px(root.outer, root.half); y: root.py(root.outer, root.half); radiusX: root.outer; radiusY: root.outer }
                PathLine { x: root.px(root.inner, root.half); y: root.py(root.inner, root.half) }
                PathArc { x: root.px(root.inner, -root.half); y: root.py(root.inner, -root.half); radiusX: root.inner; radiusY: root.inner; direction: PathArc.Counterclockwise }
                PathLine { x: root.px(root.outer, -root.half); y: root.py(root.outer, -root.half) }
            }
        }
        Shape {
            anchors.fill: parent
            visible: root.control ? root.control.isKeyboardFocused : false
            ShapePath {
                fillColor: "transparent"
                strokeColor: "#FFFFFFFF"
                strokeWidth: 2
                startX: root.px(root.outer - 2, -root.half); startY: root.py(root.outer - 2, -root.half)
                PathArc { x: root.px(root.outer - 2, root.half); y: root.py(root.outer - 2, root.half); radiusX: root.outer - 2; radiusY: root.outer - 2 }
                PathLine { x: root.px(root.inner + 2, root.half); y: root.py(root.inner + 2, root.half) }
                PathArc { x: root.px(root.inner + 2, -root.half); y: root.py(root.inner + 2, -root.half); radiusX: root.inner + 2; radiusY: root.inner + 2; direction: PathArc.Counterclockwise }
                PathLine { x: root.px(root.outer - 2, -root.half); y: root.py(root.outer - 2, -root.half) }
            }
        }
        Shape {
            objectName: "PART_Arrow"
            anchors.fill: parent
            // Read once, when the segment loads: the flag has no notification.
            Component.onCompleted: visible = root.control ? root.control.showChevron : false
            ShapePath {
                fillColor: "transparent"
                strokeColor: root.foreground
                strokeWidth: 2
                startX: root.cx - 5; startY: root.cy - root.inner - 11
                PathLine { x: root.cx; y: root.cy - root.inner - 18 }
                PathLine { x: root.cx + 5; y: root.cy - root.inner - 11 }
            }
        }
        MouseArea {
            objectName: "PART_HitArea"
            anchors.fill: parent
            hoverEnabled: true
            containmentMask: hover
            onEntered: root.control.UIHover_OnPointerEntered()
            onExited: root.control.UIHover_OnPointerExited()
            onPressed: root.control.UIHover_OnPointerPressed()
            onReleased: (mouse) => {
                if (hover.contains(Qt.point(mouse.x, mouse.y)))
                    root.control.UIHover_OnPointerReleased()
                else
                    root.control.UIHover_OnPointerExited()
            }
        }
    }
}
