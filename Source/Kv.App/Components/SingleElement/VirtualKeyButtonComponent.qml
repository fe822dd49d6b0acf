import QtQuick
import Kestrova.Themes

// A labelled on-screen key. It is down exactly while a pointer presses or
// holds it; sliding off it lets it go.
Item {
    id: root
    objectName: "VirtualKeyButtonComponent"

    // Taken once, when the key loads.
    property string text
    readonly property bool isKeyDown: tapHandler.pressed || holding

    property bool holding: false

    signal keyPressedChanged(bool pressed)

    Accessible.role: Accessible.Button
    Accessible.name: root.text
    implicitWidth: Math.max(48, label.implicitWidth + 16)
    implicitHeight: 40

    Component.onCompleted: label.text = root.text

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: root.isKeyDown ? KvTheme.colour("Theme.Colour.Accent") : KvTheme.colour("Theme.Colour.Chrome")
        border.color: KvTheme.colour("Theme.Colour.Border")
    }
    Text {
        id: label
        objectName: "VirtualKeyText"
        anchors.centerIn: parent
        color: root.isKeyDown ? KvTheme.colour("Theme.Colour.AccentForeground") : KvTheme.colour("Theme.Colour.ChromeForeground")
    }

    TapHandler {
        id: tapHandler
        objectName: "VirtualKeyTapHandler"
        gesturePolicy: TapHandler.WithinBounds
        onPressedChanged: {
            if (!pressed)
                root.holding = false
            root.keyPressedChanged(pressed)
        }
        onLongPressed: {
            root.holding = true
            root.keyPressedChanged(true)
        }
        onCanceled: {
            root.holding = false
            root.keyPressedChanged(false)
        }
    }
}
