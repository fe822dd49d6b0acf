import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Controls 1.0
import Kestrova.Converters

// The colour and opacity of a text markup tool.
ColumnLayout {
    id: root
    objectName: "ToolbarEditColourView"
    property var viewModel: null
    spacing: 8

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

    ToolOpacityRow {
        viewModel: root.viewModel
        Layout.fillWidth: true
    }
}
