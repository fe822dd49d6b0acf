import QtQuick
import QtQuick.Shapes

// The chevron's two lines over the fade; the mouse area takes the pointer.
Item {
    id: root
    property Item control
    implicitWidth: 40
    implicitHeight: 24

    Rectangle {
        objectName: "PART_FadeHost"
        anchors.fill: parent
        opacity: root.control ? root.control.fadeOpacity : 1
        visible: root.control && root.control.drawn
        gradient: Gradient {
            orientation: root.control && root.control.gradientStart.x !== root.control.gradientEnd.x
                         ? Gradient.Horizontal : Gradient.Vertical
            GradientStop { position: 0.2; color: root.control ? root.control.backgroundFadeColour : "transparent" }
            GradientStop { position: 1.0; color: "transparent" }
        }
    }

    Shape {
        x: root.control ? root.control.lineOrigin.x : 0
        y: root.control ? root.control.lineOrigin.y : 0
        visible: root.control && root.control.drawn
        ShapePath {
            objectName: "PART_LineA"
            strokeColor: root.control ? root.control.lineColour : "transparent"
            strokeWidth: 2
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            startX: root.control ? root.control.lineAStart.x : 0
            startY: root.control ? root.control.lineAStart.y : 0
            PathLine { x: root.control ? root.control.lineAEnd.x : 0; y: root.control ? root.control.lineAEnd.y : 0 }
        }
        ShapePath {
            objectName: "PART_LineB"
            strokeColor: root.control ? root.control.lineColour : "transparent"
            strokeWidth: 2
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            startX: root.control ? root.control.lineBStart.x : 0
            startY: root.control ? root.control.lineBStart.y : 0
            PathLine { x: root.control ? root.control.lineBEnd.x : 0; y: root.control ? root.control.lineBEnd.y : 0 }
        }
    }

    MouseArea {
        objectName: "PART_MouseActiveArea"
        x: root.control ? root.control.activeArea.x : 0
        y: root.control ? root.control.activeArea.y : 0
        width: root.control ? root.control.activeArea.width : 0
        height: root.control ? root.control.activeArea.height : 0
        hoverEnabled: true
        onEntered: root.control.OnPointerEntered()
        onExited: root.control.OnPointerExited()
        onPressed: root.control.OnPointerPressed()
        onReleased: root.control.OnPointerReleased()
    }
}
