import QtQuick
import QtQuick.Controls
import Kestrova.Components

// Bold, italic, underline and strikethrough as four toggles. A click
// flips its toggle and goes to `panel`, which reports it; afterwards the
// toggle follows the panel again.
Item {
    id: root
    objectName: "FontStylePanel"

    property alias bold: logic.bold
    property alias italic: logic.italic
    property alias underline: logic.underline
    property alias strikethrough: logic.strikethrough
    readonly property FontStylePanelLogic panel: logic

    implicitWidth: toggles.implicitWidth + 16
    implicitHeight: toggles.implicitHeight + 16

    FontStylePanelLogic {
        id: logic
        objectName: "FontStylePanelLogic"
    }

    component StyleToggle: ToolButton {
        checkable: true
        implicitWidth: 40
        implicitHeight: 40
        font.pixelSize: 18
    }

    Row {
        id: toggles
        anchors.centerIn: parent
        spacing: 4

        StyleToggle {
            id: boldToggle
            objectName: "BoldToggleButton"
            Accessible.name: qsTr("Bold")
            text: "B"
            font.bold: true
            checked: logic.bold
            onToggled: {
                logic.OnBoldToggled(checked)
                checked = Qt.binding(() => logic.bold)
            }
        }
        StyleToggle {
            objectName: "ItalicToggleButton"
            Accessible.name: qsTr("Italic")
            text: "I"
            font.italic: true
            checked: logic.italic
            onToggled: {
                logic.OnItalicToggled(checked)
                checked = Qt.binding(() => logic.italic)
            }
        }
        StyleToggle {
            objectName: "UnderlineToggleButton"
            Accessible.name: qsTr("Underline")
            text: "U"
            font.underline: true
            checked: logic.underline
            onToggled: {
                logic.OnUnderlineToggled(checked)
                checked = Qt.binding(() => logic.underline)
            }
        }
        StyleToggle {
            objectName: "StrikethroughToggleButton"
            Accessible.name: qsTr("Strikethrough")
            text: "S"
            font.strikeout: true
            checked: logic.strikethrough
            onToggled: {
                logic.OnStrikethroughToggled(checked)
                checked = Qt.binding(() => logic.strikethrough)
            }
        }
    }
}
