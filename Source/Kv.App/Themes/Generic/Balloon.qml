import QtQuick
import Kestrova.Themes

// A rounded box with a triangle on the side the control shows.
Item {
    id: root
    property Item control
    readonly property real arrow: 8
    readonly property color fill: KvTheme.colour("Theme.Colour.Surface")
    readonly property color edge: KvTheme.colour("Theme.Colour.Border")
    implicitWidth: label.implicitWidth + 24 + ((control && (control.leftArrowVisibility || control.rightArrowVisibility)) ? arrow : 0)
    implicitHeight: label.implicitHeight + 16 + ((control && (control.topArrowVisibility || control.bottomArrowVisibility)) ? arrow : 0)

    Rectangle {
        id: box
        anchors.fill: parent
        anchors.topMargin: control && control.topArrowVisibility ? root.arrow : 0
        anchors.bottomMargin: control && control.bottomArrowVisibility ? root.arrow : 0
        anchors.leftMargin: control && control.leftArrowVisibility ? root.arrow : 0
        anchors.rightMargin: control && control.rightArrowVisibility ? root.arrow : 0
        radius: 4
        color: root.fill
        border.color: root.edge
        Text {
            id: label
            anchors.centerIn: parent
            text: control && control.content !== undefined ? control.content : ""
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
    }

    component Arrow: Canvas {
        property int side
        width: side < 2 ? 2 * root.arrow : root.arrow
        height: side < 2 ? root.arrow : 2 * root.arrow
        onPaint: {
            const g = getContext("2d")
            g.reset()
            g.fillStyle = root.fill
            g.strokeStyle = root.edge
            g.beginPath()
            if (side === 0) { g.moveTo(0, height); g.lineTo(width / 2, 0); g.lineTo(width, height) }
            else if (side === 1) { g.moveTo(0, 0); g.lineTo(width / 2, height); g.lineTo(width, 0) }
            else if (side === 2) { g.moveTo(width, 0); g.lineTo(0, height / 2); g.lineTo(width, height) }
            else { g.moveTo(0, 0); g.lineTo(width, height / 2); g.lineTo(0, height) }
            g.fill(); g.stroke()
        }
    }
    Arrow { objectName: "TopArrow"; side: 0; visible: control && control.topArrowVisibility
        x: 12 + (control ? control.arrowMargin.left : 0); y: 0 }
    Arrow { objectName: "BottomArrow"; side: 1; visible: control && control.bottomArrowVisibility
        x: 12 + (control ? control.arrowMargin.left : 0); y: root.height - height }
    Arrow { objectName: "LeftArrow"; side: 2; visible: control && control.leftArrowVisibility
        x: 0; y: 8 + (control ? control.arrowMargin.top : 0) }
    Arrow { objectName: "RightArrow"; side: 3; visible: control && control.rightArrowVisibility
        x: root.width - width; y: 8 + (control ? control.arrowMargin.top : 0) }
}
