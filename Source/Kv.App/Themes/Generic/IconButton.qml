import QtQuick
import QtQuick.Controls

// A button that shows a glyph or an icon in place of words: its label
// names it for screen readers and shows as its tool tip. Without a label
// it is named by its text, as any button.
Button {
    property string label: ""
    Accessible.name: label !== "" ? label : text
    ToolTip.text: label
    ToolTip.visible: label !== "" && (hovered || visualFocus)
    ToolTip.delay: 500
    // Enter presses it too, as Space does: a rail of these is used by keys.
    Keys.onPressed: (event) => {
        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && !event.isAutoRepeat && enabled) {
            event.accepted = true
            clicked()
        }
    }
}
