import QtQuick
import Kestrova.Themes

// The one canvas a canvas-drawn control places its elements on; its border
// shows the keyboard's focus.
Rectangle {
    property Item control
    objectName: "PART_Root"
    color: "transparent"
    border.width: control && control.visualFocus ? 2 : 0
    border.color: KvTheme.colour("Theme.Colour.Accent")
}
