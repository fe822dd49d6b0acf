import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// One managed dialog over its host: a dimmed backdrop, the texts, the
// buttons in order and the optional check box. Escape or a click on the
// backdrop ends it with the configuration's own answer.
FocusScope {
    id: root
    objectName: "ManagedDialog"
    anchors.fill: parent
    focus: true

    property string title
    property string message
    property real maxContentColumnWidth: 400
    property var buttons: []
    property bool hasCheckbox: false
    property string checkboxLabel
    property bool checkboxValue: false
    property bool critical: false
    property int defaultResult: 0
    readonly property bool checked: checkBox.checked
    readonly property Item extraContentSlot: extraSlot

    signal answered(int result, bool checked)

    function dismiss() {
        answered(defaultResult, checkBox.checked)
    }

    Keys.onEscapePressed: dismiss()

    Rectangle {
        objectName: "ManagedDialogBackdrop"
        anchors.fill: parent
        color: "#99000000"
        MouseArea {
            anchors.fill: parent
            onClicked: root.dismiss()
        }
    }

    Rectangle {
        objectName: "ManagedDialogPanel"
        anchors.centerIn: parent
        width: Math.min(root.maxContentColumnWidth + 48, root.width - 24)
        height: column.implicitHeight + 48
        radius: 8
        color: KvTheme.colour("Theme.Colour.Surface")
        border.color: root.critical ? KvTheme.colour("Theme.Colour.Error") : KvTheme.colour("Theme.Colour.Border")
        border.width: root.critical ? 2 : 1
        // A root of its own: its check box and buttons take the palette.
        Component.onCompleted: KvTheme.registerRoot()

        MouseArea {
            anchors.fill: parent
        }

        ColumnLayout {
            id: column
            anchors.fill: parent
            anchors.margins: 24
            spacing: 12

            Label {
                Layout.fillWidth: true
                text: root.title
                color: KvTheme.colour("Theme.Colour.Foreground")
                font.pixelSize: 20
                font.bold: true
                wrapMode: Text.Wrap
            }
            Label {
                Layout.fillWidth: true
                text: root.message
                color: KvTheme.colour("Theme.Colour.Foreground")
                wrapMode: Text.Wrap
            }
            Item {
                id: extraSlot
                objectName: "ManagedDialogExtraContent"
                Layout.fillWidth: true
                implicitHeight: childrenRect.height
            }
            CheckBox {
                id: checkBox
                objectName: "ManagedDialogCheckbox"
                visible: root.hasCheckbox
                text: root.checkboxLabel
                checked: root.checkboxValue
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 8
                Repeater {
                    model: root.buttons
                    Button {
                        objectName: "OptionButton" + (index + 1)
                        text: modelData.label
                        highlighted: index === 0
                        onClicked: root.answered(modelData.value, checkBox.checked)
                    }
                }
            }
        }
    }
}
