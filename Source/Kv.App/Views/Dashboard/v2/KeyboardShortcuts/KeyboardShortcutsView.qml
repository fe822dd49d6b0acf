import QtQuick
import QtQuick.Controls
import Kestrova.Themes
import Kestrova.Converters

// Every keyboard shortcut in four blocks of coloured sections and a list
// of everything else. Edit mode turns each row into a button that opens
// the editor over the screen.
Rectangle {
    id: root
    objectName: "KeyboardShortcutsView"
    property QtObject viewModel
    readonly property bool editMode: viewModel ? viewModel.IsEditMode : false
    readonly property QtObject editor: viewModel ? viewModel.EditKeyboardShortcutViewModel : null
    // Where the code-behind puts the editor's face.
    property alias editorHost: editorHost
    implicitWidth: 1000
    implicitHeight: 700
    color: KvTheme.colour("Theme.Colour.Surface")

    function edit(shortcut) {
        if (root.viewModel)
            root.viewModel.EditShortcutCommand.execute(shortcut)
    }

    Item {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 20
        height: 40

        Text {
            objectName: "Title"
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Keyboard shortcuts")
            Accessible.role: Accessible.Heading
            Accessible.name: text
            font.pixelSize: 22
            font.bold: true
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        Row {
            objectName: "ViewModeHeader"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            visible: !root.editMode
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Pick Edit to change a shortcut.")
                color: KvTheme.colour("Theme.Colour.SecondaryForeground")
            }
            ButtonEx {
                objectName: "EditButton"
                content: qsTr("Edit")
                onClicked: root.viewModel.EditModeCommand.execute()
            }
        }
        Row {
            objectName: "EditModeHeader"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            visible: root.editMode
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Pick a shortcut to change it.")
                color: KvTheme.colour("Theme.Colour.SecondaryForeground")
            }
            ButtonEx {
                objectName: "ResetAllButton"
                content: qsTr("Reset all")
                onClicked: root.viewModel.ResetAllCommand.execute()
            }
            ButtonEx {
                objectName: "DoneButton"
                content: qsTr("Done")
                onClicked: root.viewModel.EditModeCommand.execute()
            }
        }
    }

    Flickable {
        id: scroller
        objectName: "ShortcutScroller"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.margins: 20
        clip: true
        contentWidth: width
        contentHeight: content.implicitHeight
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: content
            width: scroller.width
            spacing: 24

            Flow {
                id: blocks
                width: parent.width
                spacing: 24
                // As many columns as there are blocks, so no room goes unused.
                readonly property int columns: Math.max(1, Math.min(3, blockRepeater.count))
                readonly property real blockWidth: Math.max(240, (width - (columns - 1) * spacing) / columns)

                Repeater {
                    id: blockRepeater
                    objectName: "BlockRepeater"
                    model: root.viewModel ? root.viewModel.Groups : null
                    delegate: Column {
                        objectName: "ShortcutBlock"
                        required property var sections
                        width: blocks.blockWidth
                        spacing: 18

                        Repeater {
                            model: sections
                            delegate: Column {
                                objectName: "ShortcutSection"
                                required property var modelData
                                width: parent.width
                                spacing: 4
                                Text {
                                    objectName: "SectionTitle"
                                    text: modelData.GroupName
                                    // The group's colour, deepened on a light sheet to stay readable.
                                    readonly property color groupColour: Converters.convert("Converters.Brush.Solid", modelData.GroupColour)
                                    color: KvTheme.dark ? groupColour : Qt.darker(groupColour, 2.2)
                                    Accessible.role: Accessible.Heading
                                    Accessible.name: text
                                    font.pixelSize: 15
                                    font.bold: true
                                }
                                Repeater {
                                    model: modelData.Shortcuts
                                    delegate: ShortcutRow {
                                        required property var modelData
                                        row: modelData
                                        editMode: root.editMode
                                        onEditRequested: shortcut => root.edit(shortcut)
                                    }
                                }
                            }
                        }
                    }
                }
            }

            Column {
                objectName: "EverythingElse"
                width: parent.width
                spacing: 4
                Text {
                    text: qsTr("Everything else")
                    color: KvTheme.colour("Theme.Colour.Grey100")
                    font.pixelSize: 15
                    font.bold: true
                }
                Flow {
                    id: others
                    width: parent.width
                    spacing: 4
                    Repeater {
                        model: root.viewModel ? root.viewModel.EverythingElse : null
                        delegate: ShortcutRow {
                            required property var entry
                            row: entry
                            width: Math.max(240, (others.width - 3 * 24) / 4)
                            editMode: root.editMode
                            onEditRequested: shortcut => root.edit(shortcut)
                        }
                    }
                }
            }
        }
    }

    // The editor over the screen; clicks do not reach the list beneath.
    Rectangle {
        objectName: "EditOverlay"
        anchors.fill: parent
        visible: root.editor ? root.editor.IsVisible : false
        color: "#99000000"
        MouseArea {
            anchors.fill: parent
            Accessible.ignored: true
        }
        Item {
            id: editorHost
            objectName: "EditorHost"
            anchors.centerIn: parent
            width: childrenRect.width
            height: childrenRect.height
        }
    }
}
