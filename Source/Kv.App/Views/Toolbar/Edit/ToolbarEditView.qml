import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Controls 1.0
import Kestrova.Themes

// The tool style panel: the editors of the tool's kind, stacked, then the
// tool's icon, title and number, its lock and the change, duplicate and
// delete buttons. Every editor writes straight into the tool.
Rectangle {
    id: root
    property var viewModel: null
    // The registered view of each editor, by the panel's property name.
    property var editorViews: ({})
    readonly property var tool: viewModel ? viewModel.Tool : null

    implicitWidth: 320
    implicitHeight: column.implicitHeight + 24
    color: KvTheme.colour("Brush.Toolbar.Panel")
    radius: 8
    border.color: KvTheme.colour("Brush.Toolbar.Border")

    component EditorSlot: Loader {
        id: slot
        required property string property
        property bool takesToolType: false
        readonly property var editor: root.viewModel ? root.viewModel[property] : null
        Layout.fillWidth: true
        visible: editor !== null && editor !== undefined
        active: visible && !!root.editorViews[property]
        source: root.editorViews[property] || ""
        onLoaded: {
            item.viewModel = Qt.binding(function() { return slot.editor })
            if (takesToolType)
                item.toolType = Qt.binding(function() { return root.tool ? root.tool.Type : 0 })
        }
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        Item {
            objectName: "penStyleSection"
            Layout.fillWidth: true
            visible: !!(root.viewModel && root.viewModel.PenStyleViewModel)
            implicitHeight: penStyle.implicitHeight
            EditorSlot { id: penStyle; property: "PenStyleViewModel"; width: parent.width }
        }
        EditorSlot { property: "InkToLineViewModel" }
        EditorSlot { property: "InkPressureViewModel" }
        EditorSlot { property: "ColourViewModel" }
        EditorSlot { property: "StrokeViewModel"; takesToolType: true }
        EditorSlot { property: "TextViewModel" }
        EditorSlot { property: "FillViewModel"; takesToolType: true }
        EditorSlot { property: "PartialEraseViewModel" }
        EditorSlot { property: "ThicknessViewModel" }
        EditorSlot { property: "LineViewModel" }
        EditorSlot { property: "LineEndViewModel" }
        EditorSlot { property: "BorderStyleViewModel" }
        EditorSlot { property: "HyperlinkViewModel" }
        EditorSlot { property: "SignatureViewModel" }
        EditorSlot { property: "SoundViewModel" }
        EditorSlot { property: "MarkupLibraryViewModel" }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            ToolIcon {
                objectName: "toolIcon"
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                tool: root.viewModel ? root.viewModel.ToolType : 0
                stroke: root.tool ? root.tool.Color : "transparent"
                fill: root.tool ? root.tool.FillColor : "transparent"
                fillOpacity: root.tool ? root.tool.FillOpacity : 1
            }
            Text {
                Accessible.role: Accessible.Heading
                Accessible.name: text
                color: KvTheme.colour("Brush.Toolbar.Foreground")
                objectName: "title"
                Layout.fillWidth: true
                text: root.viewModel ? root.viewModel.Title : ""
                font.pixelSize: 16
                font.bold: true
                elide: Text.ElideRight
            }
            Rectangle {
                objectName: "numberBorder"
                visible: !!(root.viewModel && root.viewModel.HasNumberDisplay)
                implicitWidth: numberGrid.implicitWidth + 12
                implicitHeight: 28
                radius: 4
                color: KvTheme.colour("Brush.Toolbar.Well")
                Item {
                    id: numberGrid
                    objectName: "numberGrid"
                    anchors.centerIn: parent
                    visible: !!root.tool && root.tool.DisplayNumber !== undefined && root.tool.DisplayNumber !== null
                    implicitWidth: number.implicitWidth
                    implicitHeight: number.implicitHeight
                    Label {
                        id: number
                        objectName: "number"
                        text: root.tool && root.tool.DisplayNumber !== undefined ? root.tool.DisplayNumber : ""
                    }
                }
            }
        }

        Switch {
            objectName: "lockSwitch"
            text: qsTr("Keep tool selected")
            checked: !!(root.tool && root.tool.IsToolLocked)
            onToggled: {
                if (root.tool)
                    root.tool.IsToolLocked = checked
                // Keep following the tool after the user's flip.
                checked = Qt.binding(function() { return !!(root.tool && root.tool.IsToolLocked) })
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Button {
                objectName: "changeButton"
                text: qsTr("Change")
                enabled: !!(root.viewModel && root.viewModel.ChangeToolCommand)
                onClicked: root.viewModel.ChangeToolCommand.execute()
            }
            Button {
                objectName: "duplicateButton"
                text: qsTr("Duplicate")
                enabled: !!root.viewModel
                onClicked: root.viewModel.DuplicateCommand.execute()
            }
            Button {
                objectName: "deleteButton"
                text: qsTr("Delete")
                enabled: !!root.viewModel
                onClicked: root.viewModel.DeleteCommand.execute()
            }
        }
    }
}
