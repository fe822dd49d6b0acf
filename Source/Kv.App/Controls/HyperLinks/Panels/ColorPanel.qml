import QtQuick
import Kestrova.Controls

// A link's colour. Only the picker's committed colour goes back: a drag
// over the colour plane is one edit, not one per colour it passes.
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
    onDelayedColorChanged: if (viewModel && viewModel.SelectedColor !== delayedColor) viewModel.SelectedColor = delayedColor
}
