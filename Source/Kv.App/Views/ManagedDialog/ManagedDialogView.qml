import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Converters
import Kestrova.Themes

// One managed dialog: the texts, the buttons in order, the optional check
// box and extra content. Escape ends it with the configuration's own answer.
FocusScope {
    id: root
    objectName: "ManagedDialog"
    focus: true
    implicitWidth: panel.width
    implicitHeight: panel.height

    property QtObject viewModel
    readonly property string primaryStyle: Converters.convert("Converter.Style.ButtonEx.Primary",
                                                              viewModel ? viewModel.theme : 0)

    Keys.onEscapePressed: viewModel.dismiss()
    // Return presses the button drawn as the default, the first, unless
    // another one has the keys.
    Keys.onReturnPressed: root.pressDefault()
    Keys.onEnterPressed: root.pressDefault()
    function pressDefault() {
        if (!viewModel)
            return
        if (button2.visible && button2.activeFocus)
            viewModel.press(2)
        else if (button3.visible && button3.activeFocus)
            viewModel.press(3)
        else
            viewModel.press(1)
    }

    Rectangle {
        id: panel
        objectName: "ManagedDialogPanel"
        anchors.centerIn: parent
        // A screen reader meets it as the dialog it is, by its title.
        Accessible.role: Accessible.Dialog
        Accessible.name: root.viewModel ? root.viewModel.title : ""
        width: Math.min(mainContentColumn.maximumWidth + 48, Math.max(root.parent ? root.parent.width - 24 : 0, 0))
        height: column.implicitHeight + 48
        radius: 8
        color: KvTheme.colour("Theme.Colour.Surface")
        border.color: root.primaryStyle === "Critical" ? KvTheme.colour("Theme.Colour.Error")
                                                       : KvTheme.colour("Theme.Colour.Border")
        border.width: root.primaryStyle === "Critical" ? 2 : 1
        // A root of its own: its check box and buttons take the palette.
        Component.onCompleted: KvTheme.registerRoot()

        // Presses on the panel stay on it.
        MouseArea { anchors.fill: parent; Accessible.ignored: true }

        ColumnLayout {
            id: column
            anchors.fill: parent
            anchors.margins: 24
            spacing: 12

            Item {
                id: mainContentColumn
                objectName: "MainContentColumn"
                readonly property real maximumWidth: root.viewModel ? root.viewModel.maxWidthContentColumn : 400
                Layout.fillWidth: true
                Layout.maximumWidth: maximumWidth
                implicitHeight: texts.implicitHeight
                ColumnLayout {
                    id: texts
                    width: parent.width
                    spacing: 12
                    Text {
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                        Layout.fillWidth: true
                        text: root.viewModel ? root.viewModel.title : ""
                        textFormat: Text.PlainText
                        color: KvTheme.colour("Theme.Colour.Foreground")
                        font.pixelSize: 20
                        font.bold: true
                        wrapMode: Text.Wrap
                    }
                    Label {
                        objectName: "ManagedDialogMessage"
                        Layout.fillWidth: true
                        text: root.viewModel ? root.viewModel.message : ""
                        // Messages carry names and addresses the user gave: never markup.
                        textFormat: Text.PlainText
                        color: KvTheme.colour("Theme.Colour.Foreground")
                        wrapMode: Text.Wrap
                    }
                }
            }
            Item {
                id: extraSlot
                objectName: "ManagedDialogExtraContent"
                Layout.fillWidth: true
                implicitHeight: childrenRect.height
                readonly property Item extra: root.viewModel ? root.viewModel.extraContent : null
                onExtraChanged: if (extra) extra.parent = extraSlot
                Component.onCompleted: if (extra) extra.parent = extraSlot
            }
            CheckBox {
                id: checkBox
                objectName: "ManagedDialogCheckbox"
                visible: Converters.convert("Converters.Visibility", root.viewModel ? root.viewModel.checkboxLabel : "")
                text: root.viewModel ? root.viewModel.checkboxLabel : ""
                checked: root.viewModel ? root.viewModel.checkboxValue : false
                onToggled: root.viewModel.checkboxValue = checked
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 8
                Button {
                    objectName: "OptionButton1"
                    property string buttonStyle: root.primaryStyle
                    text: root.viewModel ? root.viewModel.button1Label : ""
                    highlighted: true
                    // One fill for every role the style may draw it in; read
                    // from the palette itself, the roles would bind in a loop.
                    property color fill: buttonStyle === "Critical" ? "#c42b1c" : "#2f6fdb"
                    palette.button: fill
                    palette.highlight: fill
                    palette.dark: fill
                    palette.buttonText: "white"
                    // Highlighted, the style draws its text in this role.
                    palette.brightText: "white"
                    onClicked: root.viewModel.press(1)
                }
                Button {
                    id: button2
                    objectName: "OptionButton2"
                    visible: root.viewModel ? root.viewModel.isAvailableButton2 : false
                    text: root.viewModel ? root.viewModel.button2Label : ""
                    onClicked: root.viewModel.press(2)
                }
                Button {
                    id: button3
                    objectName: "OptionButton3"
                    visible: root.viewModel ? root.viewModel.isAvailableButton3 : false
                    text: root.viewModel ? root.viewModel.button3Label : ""
                    onClicked: root.viewModel.press(3)
                }
            }
        }
    }
}
