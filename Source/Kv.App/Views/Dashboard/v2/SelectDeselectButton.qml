import QtQuick
import QtQuick.Controls
import Kestrova.Themes
import Kestrova.Dashboard

// Select all shown files, or deselect them all when all are selected.
Item {
    id: root
    objectName: "SelectDeselectButton"
    property QtObject viewModel: null
    // 0 an ellipse, 1 a rectangle.
    property int checkBoxStyle: 0
    property real checkBoxSize: 20
    property bool showDescriptionText: false
    readonly property bool allSelected: viewModel !== null && viewModel.IsSelectAllOn
    implicitWidth: content.implicitWidth
    implicitHeight: Math.max(content.implicitHeight, 36)
    activeFocusOnTab: true
    Accessible.role: Accessible.CheckBox
    Accessible.name: root.allSelected ? qsTr("Deselect all") : qsTr("Select all")
    Accessible.checked: root.allSelected
    Accessible.onPressAction: root.toggle()
    Accessible.onToggleAction: root.toggle()

    function toggle() { if (root.viewModel) DashboardRules.selectAllToggle(root.viewModel) }

    Row {
        id: content
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        Rectangle {
            objectName: root.allSelected ? "DeselectAllPanel" : "SelectAllPanel"
            width: root.checkBoxSize
            height: root.checkBoxSize
            radius: root.checkBoxStyle === 0 ? width / 2 : 3
            color: root.allSelected ? KvTheme.colour("Theme.Colour.Accent") : "transparent"
            border.color: root.activeFocus ? KvTheme.colour("Theme.Colour.Accent") : KvTheme.colour("Theme.Colour.Border")
            border.width: root.activeFocus ? 2 : 1
        }
        Text {
            visible: root.showDescriptionText
            anchors.verticalCenter: parent.verticalCenter
            text: root.allSelected ? qsTr("Deselect all") : qsTr("Select all")
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
    }
    MouseArea {
        anchors.fill: parent
        onReleased: root.toggle()
    }
    Keys.onSpacePressed: root.toggle()
    Keys.onReturnPressed: root.toggle()
    Keys.onEnterPressed: root.toggle()
}
