import QtQuick
import Kestrova.Themes

// A page's title (level 1) or a section's heading (level 2): drawn bold in
// the theme's text colour and listed among the headings by screen readers.
Text {
    property int level: 1
    font.pixelSize: level <= 1 ? 22 : 15
    font.bold: true
    color: KvTheme.colour("Theme.Colour.Foreground")
    wrapMode: Text.Wrap
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
