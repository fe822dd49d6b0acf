import QtQuick

// The named page colours; a click chooses one.
Grid {
    id: root
    property var viewModel: null
    columns: 5
    spacing: 12

    Repeater {
        model: root.viewModel ? root.viewModel.ColorOptions : []
        delegate: Column {
            required property int index
            required property var modelData
            objectName: "StandardColour" + index
            spacing: 4
            Rectangle {
                width: 68; height: 86
                color: modelData.color
                activeFocusOnTab: true
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.name
                Accessible.checked: !!root.viewModel && root.viewModel.SelectedIndex === index
                Accessible.onPressAction: if (root.viewModel) root.viewModel.SelectColorCommand.execute(index)
                Keys.onReturnPressed: if (root.viewModel) root.viewModel.SelectColorCommand.execute(index)
                Keys.onEnterPressed: if (root.viewModel) root.viewModel.SelectColorCommand.execute(index)
                Keys.onSpacePressed: if (root.viewModel) root.viewModel.SelectColorCommand.execute(index)
                border.width: (root.viewModel && root.viewModel.SelectedIndex === index) || activeFocus ? 3 : 1
                border.color: root.viewModel && root.viewModel.SelectedIndex === index ? "#2a6fdb" : "#c8c8c8"
                MouseArea {
                    anchors.fill: parent
                    onClicked: if (root.viewModel) root.viewModel.SelectColorCommand.execute(index)
                }
            }
            Text { width: 68; elide: Text.ElideRight; horizontalAlignment: Text.AlignHCenter; text: modelData.name }
        }
    }
}
