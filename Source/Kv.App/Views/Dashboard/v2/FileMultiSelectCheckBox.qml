import QtQuick
import Kestrova.Themes
import Kestrova.Dashboard

// A tile's check box: pressed, it starts multi-selection with its file;
// with Shift held the press goes on to the tile (a range).
Item {
    id: root
    objectName: "FileMultiSelectCheckBox"
    property QtObject viewModel: null
    property QtObject fileViewItem: null
    property int checkBoxStyle: 0
    property real checkBoxSize: 20
    // Where a press with Shift goes.
    signal passedThrough(int modifiers)
    width: checkBoxSize
    height: checkBoxSize
    Accessible.role: Accessible.CheckBox
    Accessible.name: root.fileViewItem && root.fileViewItem.File ? qsTr("Select %1").arg(root.fileViewItem.File.Name) : qsTr("Select")
    Accessible.checked: root.fileViewItem !== null && root.fileViewItem.IsMultiSelected
    Accessible.onPressAction: DashboardRules.checkBoxPressed(root.viewModel, root.fileViewItem, Qt.NoModifier)
    Accessible.onToggleAction: DashboardRules.checkBoxPressed(root.viewModel, root.fileViewItem, Qt.NoModifier)

    Rectangle {
        anchors.fill: parent
        radius: root.checkBoxStyle === 0 ? width / 2 : 3
        color: root.fileViewItem && root.fileViewItem.IsMultiSelected ? KvTheme.colour("Theme.Colour.Accent") : "#ccffffff"
        border.color: KvTheme.colour("Theme.Colour.Border")
        Text {
            objectName: "CheckMark"
            anchors.centerIn: parent
            visible: root.fileViewItem !== null && root.fileViewItem.IsMultiSelected
            text: "\ue5ca"
            font.family: "Material Icons"
            font.pixelSize: root.checkBoxSize - 4
            color: KvTheme.colour("Theme.Colour.AccentForeground")
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: function(mouse) {
            if (!DashboardRules.checkBoxPressed(root.viewModel, root.fileViewItem, mouse.modifiers))
                root.passedThrough(mouse.modifiers)
        }
    }
}
