import QtQuick
import QtQuick.Shapes
import Kestrova.Controls

// An inner ring segment pointing straight up from the menu's centre; the
// whole drawing turns by the control's angle, the content back by its
// negative angle so that icon and tip stay upright.
Item {
    id: root
    property Item control
    readonly property real cx: width / 2
    readonly property real cy: height / 2
    readonly property real inner: 34
    readonly property real outer: 100
    readonly property real half: (control ? control.sweep : 45) / 2 * Math.PI / 180
    function px(r, a) { return cx + r * Math.sin(a) }
    function py(r, a) { return cy - r * Math.cos(a) }

    rotation: control ? control.angle : 0

    StateGroup {
        objectName: "CommonStates"
        states: [
            State { name: "MouseOver"; PropertyChanges { target: hover; opacity: 1 } },
            State { name: "Normal"; PropertyChanges { target: hover; opacity: 0 } }
        ]
        transitions: Transition {
            enabled: root.control ? root.control.useTransitions : false
            NumberAnimation { property: "opacity"; duration: 100 }
        }
    }

    // The segment's background.
    Shape {
        anchors.fill: parent
        ShapePath {
            fillColor: root.control ? root.control.background : "transparent"
            strokeColor: root.control ? root.control.background : "transparent"
            startX: root.px(root.outer, -root.half); startY: root.py(root.outer, -root.half)
            PathArc { x: root.px(root.outer, root.half); y: root.py(root.outer, root.half); radiusX: root.outer; radiusY: root.outer }
            PathLine { x: root.px(root.inner, root.half); y: root.py(root.inner, root.half) }
            PathArc { x: root.px(root.inner, -root.half); y: root.py(root.inner, -root.half); radiusX: root.inner; radiusY: root.inner; direction: PathArc.Counterclockwise }
            PathLine { x: root.px(root.outer, -root.half); y: root.py(root.outer, -root.half) }
        }
    }
    // Hover feedback and the hit box.
    Shape {
        id: hover
        objectName: "PART_Hitbox"
        anchors.fill: parent
        opacity: 0
        containsMode: Shape.FillContains
        ShapePath {
            fillColor: "#33FFFFFF"
            strokeColor: "transparent"
            startX: root.px(root.outer, -root.half); startY: root.py(root.outer, -root.half)
            PathArc { x: root.px(root.outer, root.half); y: root.py(root.outer, root.half); radiusX: root.outer; radiusY: root.outer }
            PathLine { x: root.px(root.inner, root.half); y: root.py(root.inner, root.half) }
            PathArc { x: root.px(root.inner, -root.half); y: root.py(root.inner, -root.half); radiusX: root.inner; radiusY: root.inner; direction: PathArc.Counterclockwise }
            PathLine { x: root.px(root.outer, -root.half); y: root.py(root.outer, -root.half) }
        }
    }
    // The keyboard focus ring.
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
    // The selected-tool mark along the segment's outer edge.
    Shape {
        objectName: "PART_Indicator"
        anchors.fill: parent
        visible: false
        ShapePath {
            fillColor: "transparent"
            strokeColor: root.control ? root.control.indicatorBrush : "transparent"
            strokeWidth: 4
            startX: root.px(root.outer - 4, -root.half * 0.6); startY: root.py(root.outer - 4, -root.half * 0.6)
            PathArc { x: root.px(root.outer - 4, root.half * 0.6); y: root.py(root.outer - 4, root.half * 0.6); radiusX: root.outer - 4; radiusY: root.outer - 4 }
        }
    }

    // The content, upright whatever the angle.
    Item {
        id: content
        width: 44; height: 44
        x: root.cx - width / 2
        y: root.cy - (root.inner + root.outer) / 2 - height / 2
        rotation: root.control ? root.control.negativeAngle : 0

        Rectangle {
            objectName: "PART_ColorIndicator"
            anchors.centerIn: parent
            width: 30; height: 30; radius: 15
            visible: false
            color: root.control ? root.control.selectedColorBrush : "transparent"
            border.color: "#80FFFFFF"
        }
        ToolIcon {
            objectName: "PART_ToolIcon"
            anchors.fill: parent
            anchors.margins: 6
        }
        IconPresenter {
            objectName: "PART_Icon"
            anchors.fill: parent
            anchors.margins: 8
            foreground: root.control ? root.control.iconForegroundColor : "white"
        }
        Rectangle {
            objectName: "PART_TipBackground"
            width: 22; height: 22; radius: 11
            x: parent.width - 14; y: -6
            visible: false
            color: "#CC000000"
        }
        Text {
            objectName: "PART_Tip"
            anchors.centerIn: tipHolder
            visible: false
            text: root.control && root.control.tip.length > 0 ? root.control.tip : "10"
            color: "white"
            font.pixelSize: 9
        }
        Item { id: tipHolder; width: 22; height: 22; x: parent.width - 14; y: -6 }
    }

    // Presses, hovers and releases inside the segment only; a release
    // over it acts. Mouse, touch and a pen (synthesised by Qt) alike.
    MouseArea {
        objectName: "PART_HitArea"
        anchors.fill: parent
        hoverEnabled: true
        containmentMask: hover
        onEntered: root.control.OnHitBoxEntered()
        onExited: root.control.OnHitBoxExited()
        onPressed: root.control.OnHitBoxPressed()
        onReleased: (mouse) => {
            if (hover.contains(Qt.point(mouse.x, mouse.y)))
                root.control.OnHitBoxReleased()
            else
                root.control.OnHitBoxExited()
        }
    }
    Item { objectName: "PART_KeyboarCloser"; visible: false }
}
