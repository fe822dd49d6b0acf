import QtQuick
import Kestrova.Controls

// A link's colour. The picker's live colour and its committed one both go
// back, so the link follows the plane while it is dragged over.
ColorPicker {
    id: picker
    objectName: "ColorPicker"
    property QtObject viewModel
    implicitWidth: 320
    implicitHeight: 360
    Component.onCompleted: {
        if (viewModel) {
            delayedColor = viewModel.SelectedColor
            color = viewModel.SelectedColor
        }
    }
    onColorChanged: if (viewModel && viewModel.SelectedColor !== color) viewModel.SelectedColor = color
    onDelayedColorChanged: if (viewModel && viewModel.SelectedColor !== delayedColor) viewModel.SelectedColor = delayedColor
}
