import QtQuick

// One modal over the workspace: a dimming backdrop, the view sized by its
// wishes, a fade in on load and a fade out the closing side waits for.
Item {
    id: root
    objectName: "ModalViewContainer"
    anchors.fill: parent

    property int fadeDuration: 200
    property Item content: null
    property bool stretch: false
    property real limitWidth: Infinity
    property real limitHeight: Infinity
    // From the centre, as far as the window leaves room.
    property real offsetX: 0
    property real offsetY: 0
    property alias modalContainer: modalContainer

    signal closed()

    function fadeOut() {
        fadeIn.stop();
        if (root.fadeDuration <= 0) {
            root.opacity = 0;
            root.closed();
            return;
        }
        fadeOutAnimation.start();
    }

    opacity: 0
    Component.onCompleted: {
        if (root.fadeDuration <= 0)
            root.opacity = 1;
        else
            fadeIn.start();
    }

    NumberAnimation { id: fadeIn; target: root; property: "opacity"; to: 1; duration: root.fadeDuration }
    NumberAnimation {
        id: fadeOutAnimation
        target: root; property: "opacity"; to: 0; duration: root.fadeDuration
        onFinished: root.closed()
    }

    Rectangle {
        id: rect
        objectName: "ModalBackdrop"
        anchors.fill: parent
        color: "#99000000"
    }

    // Presses and wheel turns stop at the backdrop.
    MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; hoverEnabled: true; onWheel: (wheel) => wheel.accepted = true; Accessible.ignored: true }

    // Files dragged over a modal never reach the workspace beneath.
    DropArea {
        objectName: "ModalDropGuard"
        anchors.fill: parent
        onEntered: (drag) => drag.accept()
        onDropped: (drop) => drop.accept()
    }

    Item {
        id: modalContainer
        objectName: "modalContainer"
        readonly property real fullWidth: root.content ? root.content.implicitWidth : 0
        readonly property real fullHeight: root.content ? root.content.implicitHeight : 0
        width: Math.min(root.stretch ? root.width : fullWidth, root.limitWidth, root.width)
        height: Math.min(root.stretch ? root.height : fullHeight, root.limitHeight, root.height)
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: root.clamped(root.offsetX, (root.width - width) / 2)
        anchors.verticalCenterOffset: root.clamped(root.offsetY, (root.height - height) / 2)
    }

    function clamped(offset, room) {
        const free = Math.max(room, 0)
        return Math.max(-free, Math.min(free, offset))
    }

    onContentChanged: {
        if (root.content) {
            root.content.parent = modalContainer;
            root.content.anchors.fill = modalContainer;
        }
    }
}
