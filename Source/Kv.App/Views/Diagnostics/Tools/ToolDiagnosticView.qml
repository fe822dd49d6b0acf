import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// The favourite tools and the eraser and tool-lock settings.
Rectangle {
    id: root
    required property QtObject viewModel
    implicitWidth: 480
    implicitHeight: 560
    color: KvTheme.colour("Theme.Colour.Surface")

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 6

        Label { objectName: "CurrentTool"; text: "Current tool: " + root.viewModel.CurrentToolName }
        ListView {
            objectName: "Tools"
            Layout.fillWidth: true
            Layout.preferredHeight: 240
            clip: true
            model: root.viewModel.ToolNames
            currentIndex: root.viewModel.SelectedIndex
            delegate: ItemDelegate {
                required property int index
                required property string modelData
                width: ListView.view.width
                highlighted: ListView.isCurrentItem
                contentItem: Row {
                    Text { text: modelData; color: KvTheme.colour("Theme.Colour.Foreground") }
                }
                onClicked: root.viewModel.SelectedIndex = index
            }
        }
        Switch {
            id: _Lock
            objectName: "IsLockedTooltipAcknowledged"
            text: "Tool-lock tips acknowledged"
            checked: root.viewModel.IsLockedTooltipAcknowledged
            onToggled: root.viewModel.IsLockedTooltipAcknowledged = checked
            contentItem: Text {
                text: _Lock.text
                leftPadding: _Lock.indicator.width + _Lock.spacing
                verticalAlignment: Text.AlignVCenter
                color: KvTheme.colour("Theme.Colour.Foreground")
            }
        }
        Label { text: "Stylus eraser scaling: " + root.viewModel.StylusEraserScaling.toFixed(2) }
        Slider {
            objectName: "StylusEraserScaling"
            Layout.preferredWidth: 240
            from: 0.5; to: 10; stepSize: 0.1
            value: root.viewModel.StylusEraserScaling
            onMoved: root.viewModel.StylusEraserScaling = value
        }
        Label { text: "Eraser velocity scaling: " + root.viewModel.EraserVelocityScaling.toFixed(2) }
        Slider {
            objectName: "EraserVelocityScaling"
            Layout.preferredWidth: 240
            from: 0.5; to: 10; stepSize: 0.1
            value: root.viewModel.EraserVelocityScaling
            onMoved: root.viewModel.EraserVelocityScaling = value
        }
        RowLayout {
            Button {
                objectName: "SelectTool"
                text: "Select"
                onClicked: root.viewModel.SelectToolCommand.execute()
            }
            Button {
                objectName: "AddFavorite"
                text: "Add"
                enabled: false
            }
            Button {
                objectName: "RemoveFavorite"
                text: "Remove"
                onClicked: root.viewModel.RemoveFavoriteCommand.execute()
            }
        }
        Item { Layout.fillHeight: true }
    }
}
