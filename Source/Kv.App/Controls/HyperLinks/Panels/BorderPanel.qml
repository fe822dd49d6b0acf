import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A link's line style: exactly the button of the current style is checked.
RowLayout {
    id: root
    objectName: "BorderPanel"
    property QtObject viewModel
    spacing: 4
    Repeater {
        model: [{"name": "None", "value": 0}, {"name": "Solid", "value": 1}, {"name": "Dashed", "value": 2},
                {"name": "Underline", "value": 3}]
        delegate: Button {
            required property var modelData
            objectName: modelData.name
            text: modelData.name
            checkable: true
            checked: root.viewModel ? root.viewModel.SelectedBorderStyle === modelData.value : false
            onClicked: root.viewModel.SelectedBorderStyle = modelData.value
        }
    }
}
