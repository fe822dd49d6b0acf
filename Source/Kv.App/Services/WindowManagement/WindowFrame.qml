import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// Our own frame over the window's content: the caption buttons top right,
// the plain caption strip when the system title bar is asked for, and the
// edges that resize a frameless window. Only these parts take the pointer.
Item {
    id: root
    objectName: "WindowFrame"
    required property QtObject frame
    readonly property real edge: 6
    readonly property real captionHeight: 32
    readonly property real buttonWidth: 46

    Rectangle {
        objectName: "SystemTitleStrip"
        visible: root.frame.ownFrame && !root.frame.customTitleBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: root.captionHeight
        color: root.frame.background.a > 0 ? root.frame.background : KvTheme.colour("Theme.Colour.Chrome")
        Text {
            objectName: "WindowTitle"
            anchors { left: parent.left; leftMargin: 12; right: parent.right; rightMargin: captionButtons.width + 8
                      verticalCenter: parent.verticalCenter }
            text: root.frame.title
            elide: Text.ElideRight
            font.pixelSize: 12
            color: root.frame.foreground.a > 0 ? root.frame.foreground : KvTheme.colour("Theme.Colour.ChromeForeground")
        }
        MouseArea {
            objectName: "SystemTitleStripDrag"
            anchors.fill: parent
            // The move starts once the pressed pointer moves, so a double
            // click still maximises.
            property point pressedAt
            property bool moving: false
            onPressed: (mouse) => { pressedAt = Qt.point(mouse.x, mouse.y); moving = false }
            onPositionChanged: (mouse) => {
                if (pressed && !moving && Math.abs(mouse.x - pressedAt.x) + Math.abs(mouse.y - pressedAt.y) >= 4) {
                    moving = true
                    root.frame.stripPressed()
                }
            }
            onDoubleClicked: root.frame.stripDoubleClicked()
        }
    }

    // Named for screen readers by their tool tips; as a system frame's,
    // they are no stops of the Tab order.
    component CaptionButton: ButtonEx {
        property string glyph
        property color hoverColour: root.frame.buttonHover
        width: root.buttonWidth
        height: root.captionHeight
        isTabStop: false
        controlTemplate: Component {
            Rectangle {
                property Item control
                ToolTip.text: control.toolTip
                ToolTip.visible: control.hovered
                ToolTip.delay: 500
                readonly property color glyphColour: control.pressed || control.hovered
                                                     ? (control.glyph === "close" ? "white" : root.frame.buttonForeground)
                                                     : root.frame.buttonForeground.a > 0 ? root.frame.buttonForeground
                                                     : KvTheme.colour("Theme.Colour.ChromeForeground")
                color: control.pressed ? (control.glyph === "close" ? "#8B1A12" : root.frame.buttonPressed)
                     : control.hovered ? control.hoverColour
                     : root.frame.buttonBackground
                // Minimise: a bar.
                Rectangle {
                    visible: control.glyph === "minimise"
                    anchors.centerIn: parent
                    width: 10; height: 1
                    color: parent.glyphColour
                }
                // Maximise: a square; restore: two.
                Rectangle {
                    visible: control.glyph === "maximise" || control.glyph === "restore"
                    anchors.centerIn: parent
                    anchors.horizontalCenterOffset: control.glyph === "restore" ? -1 : 0
                    anchors.verticalCenterOffset: control.glyph === "restore" ? 1 : 0
                    width: control.glyph === "restore" ? 8 : 10
                    height: width
                    color: "transparent"
                    border.width: 1
                    border.color: parent.glyphColour
                }
                Rectangle {
                    visible: control.glyph === "restore"
                    anchors.centerIn: parent
                    anchors.horizontalCenterOffset: 1
                    anchors.verticalCenterOffset: -1
                    width: 8; height: 8
                    color: "transparent"
                    border.width: 1
                    border.color: parent.glyphColour
                    z: -1
                }
                // Close: a cross.
                Repeater {
                    model: control.glyph === "close" ? [45, -45] : []
                    Rectangle {
                        required property int modelData
                        anchors.centerIn: parent
                        width: 13; height: 1
                        antialiasing: true
                        rotation: modelData
                        color: parent.glyphColour
                    }
                }
            }
        }
    }

    Row {
        id: captionButtons
        objectName: "CaptionButtons"
        // A full-screen window has no caption buttons: the title bar's
        // own controls take that corner.
        visible: root.frame.ownFrame && !root.frame.fullScreen
        anchors { right: parent.right; top: parent.top }
        onWidthChanged: root.frame.setCaptionMetrics(visible ? width : 0, visible ? height : 0)
        onVisibleChanged: root.frame.setCaptionMetrics(visible ? width : 0, visible ? height : 0)
        Component.onCompleted: root.frame.setCaptionMetrics(visible ? width : 0, visible ? height : 0)

        CaptionButton {
            objectName: "MinimiseButton"
            toolTip: qsTr("Minimise")
            glyph: "minimise"
            onClicked: root.frame.minimise()
        }
        CaptionButton {
            objectName: "MaximiseButton"
            toolTip: root.frame.maximised ? qsTr("Restore") : qsTr("Maximise")
            glyph: root.frame.maximised ? "restore" : "maximise"
            onClicked: root.frame.toggleMaximise()
        }
        CaptionButton {
            objectName: "CloseButton"
            toolTip: qsTr("Close")
            glyph: "close"
            hoverColour: "#C42B1C"
            onClicked: root.frame.close()
        }
    }

    // The frameless window's edges and corners resize it.
    Repeater {
        model: root.frame.ownFrame && !root.frame.maximised && !root.frame.fullScreen
               ? [Qt.LeftEdge, Qt.RightEdge, Qt.TopEdge, Qt.BottomEdge,
                  Qt.LeftEdge | Qt.TopEdge, Qt.RightEdge | Qt.TopEdge,
                  Qt.LeftEdge | Qt.BottomEdge, Qt.RightEdge | Qt.BottomEdge]
               : []
        MouseArea {
            required property int modelData
            readonly property bool atLeft: modelData & Qt.LeftEdge
            readonly property bool atRight: modelData & Qt.RightEdge
            readonly property bool atTop: modelData & Qt.TopEdge
            readonly property bool atBottom: modelData & Qt.BottomEdge
            objectName: "ResizeEdge_" + modelData
            x: atRight ? root.width - root.edge : 0
            y: atBottom ? root.height - root.edge : 0
            width: atLeft || atRight ? root.edge : root.width
            height: atTop || atBottom ? root.edge : root.height
            z: (atLeft || atRight) && (atTop || atBottom) ? 2 : 1
            cursorShape: (atLeft && atTop) || (atRight && atBottom) ? Qt.SizeFDiagCursor
                       : (atRight && atTop) || (atLeft && atBottom) ? Qt.SizeBDiagCursor
                       : atLeft || atRight ? Qt.SizeHorCursor : Qt.SizeVerCursor
            onPressed: root.frame.startResize(modelData)
        }
    }
}
