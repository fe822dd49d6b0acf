import QtQuick

// A message with an optional spinner and icon, in the banner's own colours
// when it has them.
Rectangle {
    id: root
    objectName: "root"
    required property QtObject viewModel
    implicitWidth: _Row.implicitWidth + 32
    implicitHeight: 40
    // The stack keeps the dark palette in every theme.
    color: root.viewModel.BackgroundOverloadBrush !== undefined ? root.viewModel.BackgroundOverloadBrush : "#2b2b2b"
    readonly property color foreground: root.viewModel.ForegroundOverloadBrush !== undefined
                                        ? root.viewModel.ForegroundOverloadBrush : "#ffffff"

    Row {
        id: _Row
        anchors.centerIn: parent
        spacing: 8

        // A three-quarter ring in the text's colour, turning while shown.
        Canvas {
            id: _Spinner
            objectName: "spinner"
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            visible: root.viewModel.IsShowSpinner
            readonly property color ink: root.foreground
            onInkChanged: requestPaint()
            onPaint: {
                const context = getContext("2d");
                context.reset();
                context.lineWidth = 2;
                context.strokeStyle = ink;
                context.beginPath();
                context.arc(width / 2, height / 2, width / 2 - 2, 0, Math.PI * 1.5);
                context.stroke();
            }
            RotationAnimator on rotation {
                running: _Spinner.visible
                from: 0
                to: 360
                duration: 900
                loops: Animation.Infinite
            }
        }
        Item {
            objectName: "iconGrid"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.viewModel.IsShowIcon
            readonly property var margin: root.viewModel.IconMargin
            width: _Icon.width + margin[0] + margin[2]
            height: _Icon.height + margin[1] + margin[3]
            Image {
                id: _Icon
                objectName: "icon"
                x: parent.margin[0]
                y: parent.margin[1]
                width: root.viewModel.IconWidth
                height: root.viewModel.IconHeight
                sourceSize: Qt.size(width, height)
                source: root.viewModel.IconSource
            }
        }
        Text {
            objectName: "text"
            // A notice a screen reader reads out as the eye reads it.
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            anchors.verticalCenter: parent.verticalCenter
            text: root.viewModel.Text
            // Messages come from services and users: never markup.
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.weight: root.viewModel.FontWeightOverride !== undefined ? root.viewModel.FontWeightOverride
                                                                          : Font.DemiBold
            color: root.foreground
        }
    }
}
