import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A link's border thickness: exactly the button of the current one is checked.
RowLayout {
    id: root
    objectName: "ThicknessPanel"
    property QtObject viewModel
    spacing: 4
    Repeater {
        model: [{"name": "Thin", "value": 1}, {"name": "Medium", "value": 2}, {"name": "Thick", "value": 3}]
        delegate: Button {
            required property var modelData
            objectName: modelData.name
            text: modelData.name
            checkable: true
            checked: root.viewModel ? root.viewModel.SelectedBorderThickness === modelData.value : false
            onClicked: root.viewModel.SelectedBorderThickness = modelData.value
        }
    }
}
