import QtQuick
import QtQuick.Controls

// A tool button that shows a glyph or an icon in place of words, as
// IconButton: its label names it for screen readers and shows as its tool
// tip; without a label it is named by its text.
ToolButton {
    property string label: ""
    Accessible.name: label !== "" ? label : text
    ToolTip.text: label
    ToolTip.visible: label !== "" && (hovered || visualFocus)
    ToolTip.delay: 500
}
