import QtQuick

// A managed dialog over the window: a dimming backdrop, the dialog in the
// middle, a fade in on load and a fade out the dialog's answer waits for.
// A click on the backdrop ends the dialog as Escape does.
Item {
    id: root
    objectName: "ManagedDialogViewContainer"
    anchors.fill: parent

    property int fadeDuration: 150
    property QtObject viewModel
    property Item content: null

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
        objectName: "ManagedDialogBackdrop"
        anchors.fill: parent
        color: "#99000000"
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onClicked: if (root.viewModel) root.viewModel.dismiss()
            onWheel: (wheel) => wheel.accepted = true
            // The backdrop, no control: Escape dismisses the dialog too.
            Accessible.ignored: true
        }
    }

    Item {
        id: dialogContainer
        objectName: "dialogContainer"
        anchors.fill: parent
    }

    onContentChanged: {
        if (root.content) {
            root.content.parent = dialogContainer;
            root.content.anchors.fill = dialogContainer;
        }
    }
}
