import QtQuick

// The named page colours; a click chooses one.
Grid {
    id: root
    property var viewModel: null
    columns: 5
    spacing: 12
    // The arrows walk the colours, a row at a time up and down: not the
    // window's shortcuts.
    readonly property bool keepsArrowKeys: true
    function walk(from, step) {
        const to = from + step
        const column = to >= 0 && to < swatches.count ? swatches.itemAt(to) : null
        if (column && column.children.length > 0)
            column.children[0].forceActiveFocus(Qt.TabFocusReason)
    }

    Repeater {
        id: swatches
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
                Keys.onLeftPressed: root.walk(index, -1)
                Keys.onRightPressed: root.walk(index, 1)
                Keys.onUpPressed: root.walk(index, -root.columns)
                Keys.onDownPressed: root.walk(index, root.columns)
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
