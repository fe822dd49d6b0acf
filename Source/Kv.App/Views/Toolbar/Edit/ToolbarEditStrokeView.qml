import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Controls 1.0
import Kestrova.Converters

// The outline of a pen or shape: colour, thickness and opacity; a header
// when the panel also shows the fill. The tool icon drawn in the outline
// colour stands apart from the header, so outline-only tools show it too.
ColumnLayout {
    id: root
    objectName: "ToolbarEditStrokeView"
    property var viewModel: null
    property int toolType: 0
    readonly property real thicknessValue: viewModel ? viewModel.Thickness : 0
    spacing: 8

    function writeThickness(value) {
        if (root.viewModel && Math.abs(value - root.viewModel.Thickness) > 1e-6)
            root.viewModel.Thickness = value
    }

    RowLayout {
        objectName: "strokeHeader"
        Layout.fillWidth: true
        visible: Converters.convert("Converters.Visibility", !!root.viewModel && root.viewModel.IsHeaderNeeded)
        spacing: 8
        Label {
            Layout.fillWidth: true
            text: qsTr("Outline")
            font.bold: true
        }
    }

    ToolbarColorPicker {
        objectName: "colourPicker"
        Accessible.name: qsTr("Colour")
        Layout.fillWidth: true
        colours: root.viewModel ? root.viewModel.FavouriteColours : []
        // One row of swatches per six colours, beside the custom button.
        implicitHeight: 44 * Math.max(1, Math.ceil(colours.length / 6))
        selectedColor: root.viewModel ? root.viewModel.Color : "transparent"
        onSelectedColorChanged: {
            if (root.viewModel && !Qt.colorEqual(selectedColor, root.viewModel.Color))
                root.viewModel.Color = selectedColor
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Label { text: qsTr("Thickness") }
        Slider {
            objectName: "thicknessSlider"
            Accessible.name: qsTr("Thickness")
            Layout.fillWidth: true
            from: 0
            to: 30
            stepSize: 0.5
            value: root.thicknessValue
            onMoved: root.writeThickness(value)
        }
        NumericUpDown {
            objectName: "thicknessBox"
            Accessible.name: qsTr("Thickness")
            implicitWidth: 72
            implicitHeight: 32
            minimum: 0
            maximum: 100
            smallChange: 0.5
            value: root.thicknessValue
            // A tool's value beyond the box's range comes back clamped: that is
            // the box's doing, not the user's, and is not written.
            onValueChanged: if (value === root.thicknessValue || value !== Math.min(Math.max(root.thicknessValue, minimum), maximum)) root.writeThickness(value)
        }
    }

    ToolOpacityRow {
        viewModel: root.viewModel
        Layout.fillWidth: true
    }

    ToolIcon {
        objectName: "strokeToolIcon"
        Layout.preferredWidth: 24
        Layout.preferredHeight: 24
        tool: root.toolType
        stroke: root.viewModel ? root.viewModel.Color : "transparent"
    }
}
