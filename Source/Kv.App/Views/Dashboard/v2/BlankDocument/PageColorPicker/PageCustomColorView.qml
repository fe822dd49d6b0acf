import QtQuick
import QtQuick.Controls
import Kestrova.Controls

// The user's page colours after the tile that mixes a new one.
Item {
    id: root
    property var viewModel: null
    width: parent ? parent.width : 500
    height: grid.height + 24

    Grid {
        id: grid
        objectName: "CustomColorPickerGrid"
        columns: 5
        spacing: 12
        // The arrows walk the colours, a row at a time up and down: not the
        // window's shortcuts.
        readonly property bool keepsArrowKeys: true
        function walk(from, step) {
            const tile = from + step >= 0 && from + step < customs.count ? customs.itemAt(from + step) : null
            if (tile)
                tile.forceActiveFocus(Qt.TabFocusReason)
        }
        Repeater {
            id: customs
            model: root.viewModel ? root.viewModel.ColorOptions : []
            delegate: Rectangle {
                required property int index
                required property var modelData
                objectName: modelData.isAdd ? "AddColourTile" : "CustomColour" + index
                width: 68; height: 86
                function choose() {
                    if (!root.viewModel) return
                    if (modelData.isAdd) mixer.open()
                    else root.viewModel.SelectColorCommand.execute(index)
                }
                activeFocusOnTab: true
                Accessible.role: modelData.isAdd ? Accessible.Button : Accessible.RadioButton
                Accessible.name: modelData.isAdd ? qsTr("Add a colour") : qsTr("Colour %1").arg(index + 1)
                Accessible.checked: !modelData.isAdd && !!root.viewModel && root.viewModel.SelectedIndex === index
                Accessible.onPressAction: choose()
                Keys.onReturnPressed: choose()
                Keys.onEnterPressed: choose()
                Keys.onSpacePressed: choose()
                Keys.onLeftPressed: grid.walk(index, -1)
                Keys.onRightPressed: grid.walk(index, 1)
                Keys.onUpPressed: grid.walk(index, -grid.columns)
                Keys.onDownPressed: grid.walk(index, grid.columns)
                color: modelData.isAdd ? "white" : modelData.color
                border.width: (root.viewModel && root.viewModel.SelectedIndex === index && !modelData.isAdd) || activeFocus ? 3 : 1
                border.color: root.viewModel && root.viewModel.SelectedIndex === index && !modelData.isAdd ? "#2a6fdb" : "#c8c8c8"
                Text {
                    visible: modelData.isAdd
                    anchors.centerIn: parent
                    font.pixelSize: 28
                    text: "+"
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        if (!root.viewModel) return
                        if (modelData.isAdd) mixer.open()
                        else root.viewModel.SelectColorCommand.execute(index)
                    }
                }
                Rectangle {
                    objectName: "RemoveColour" + index
                    visible: !modelData.isAdd
                    anchors.top: parent.top
                    anchors.right: parent.right
                    anchors.margins: 2
                    width: 18; height: 18; radius: 9
                    color: "#f0f0f0"
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Remove colour %1").arg(index + 1)
                    Accessible.onPressAction: if (root.viewModel) root.viewModel.RemoveCustomColorCommand.execute(index)
                    Text { anchors.centerIn: parent; text: "×" }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: if (root.viewModel) root.viewModel.RemoveCustomColorCommand.execute(index)
                    }
                }
            }
        }
    }

    Popup {
        id: mixer
        objectName: "CustomColorPickerFlyout"
        // Takes the keys while open: Tab moves through it, Escape closes it.
        focus: true
        y: grid.height
        // Below the tiles the control runs past the foot of a window of
        // ordinary height: kept inside the window, it moves up instead.
        margins: 8
        padding: 8
        Column {
            spacing: 8
            ColorPickerPopup {
                id: picker
                objectName: "ColorPickerPopup"
                color: root.viewModel ? root.viewModel.CustomColor : "transparent"
                onDelayedColorChanged: if (root.viewModel) root.viewModel.CustomColor = delayedColor
            }
            Button {
                objectName: "AddColourButton"
                text: qsTr("Add")
                enabled: !!root.viewModel && root.viewModel.CanAddCustomColor
                onClicked: {
                    mixer.close()
                    if (root.viewModel && root.viewModel.AddCustomColorCommand.enabled)
                        root.viewModel.AddCustomColorCommand.execute()
                }
            }
        }
    }
}
