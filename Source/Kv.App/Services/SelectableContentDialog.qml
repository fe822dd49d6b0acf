import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// A dialog whose text can be selected and copied (a failure report, say).
// Buttons without a label are not shown.
Dialog {
    id: dialog
    objectName: "SelectableContentDialog"
    modal: true
    closePolicy: Popup.CloseOnEscape
    width: parent ? Math.min(600, parent.width - 48) : 600
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? Math.max(24, (parent.height - height) / 2) : 0

    // A pop-up lies in the window's overlay: it takes the palette of the
    // window's newest root.
    palette.windowText: KvTheme.colour("Theme.Colour.Foreground")
    palette.text: KvTheme.colour("Theme.Colour.Foreground")
    palette.button: KvTheme.colour("Theme.Colour.Chrome")
    palette.buttonText: KvTheme.colour("Theme.Colour.ChromeForeground")
    palette.highlight: KvTheme.colour("Theme.Colour.Accent")
    palette.highlightedText: KvTheme.colour("Theme.Colour.AccentForeground")
    background: Rectangle {
        color: KvTheme.colour("Theme.Colour.Surface")
        border.color: KvTheme.colour("Theme.Colour.Border")
        radius: 8
    }

    header: Text {
        objectName: "SelectableContentTitle"
        Accessible.role: Accessible.Heading
        Accessible.name: dialog.title
        text: dialog.title
        color: KvTheme.colour("Theme.Colour.Foreground")
        font.bold: true
        font.pixelSize: 18
        padding: 16
        wrapMode: Text.Wrap
    }

    property string content
    property string closeLabel
    property string primaryLabel
    property string secondaryLabel

    signal closeChosen()
    signal primaryChosen()
    signal secondaryChosen()
    signal dismissed()

    contentItem: ScrollView {
        implicitHeight: Math.min(text.implicitHeight, 320)
        TextArea {
            id: text
            objectName: "SelectableContentText"
            text: dialog.content
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            color: KvTheme.colour("Theme.Colour.Foreground")
            background: null
        }
    }

    footer: Item {
        implicitHeight: buttons.implicitHeight + 24
        RowLayout {
            id: buttons
            anchors.fill: parent
            anchors.margins: 12
            spacing: 8
            Item {
                Layout.fillWidth: true
            }
        Button {
            objectName: "PrimaryButton"
            visible: dialog.primaryLabel !== ""
            highlighted: true
            text: dialog.primaryLabel
            onClicked: { dialog.primaryChosen(); dialog.close() }
        }
        Button {
            objectName: "SecondaryButton"
            visible: dialog.secondaryLabel !== ""
            text: dialog.secondaryLabel
            onClicked: { dialog.secondaryChosen(); dialog.close() }
        }
        Button {
            objectName: "CloseButton"
            text: dialog.closeLabel
            onClicked: { dialog.closeChosen(); dialog.close() }
        }
        }
    }

    onClosed: dismissed()
}
