import QtQuick
import QtQuick.Controls

// The page colour picker: the section tabs over the section shown.
Rectangle {
    id: root
    property var viewModel: null

    implicitWidth: 560
    implicitHeight: 460
    color: "white"

    Row {
        id: tabs
        objectName: "SectionTabs"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 24
        spacing: 24
        Repeater {
            model: root.viewModel ? root.viewModel.MenuTitles : []
            delegate: Text {
                objectName: "SectionTab" + index
                required property int index
                required property string modelData
                activeFocusOnTab: true
                font.underline: activeFocus
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData
                Accessible.selected: !!root.viewModel && root.viewModel.SelectedMenuItem === index
                Accessible.onPressAction: if (root.viewModel) root.viewModel.SelectedMenuItem = index
                Keys.onReturnPressed: if (root.viewModel) root.viewModel.SelectedMenuItem = index
                Keys.onEnterPressed: if (root.viewModel) root.viewModel.SelectedMenuItem = index
                Keys.onSpacePressed: if (root.viewModel) root.viewModel.SelectedMenuItem = index
                text: modelData
                font.pixelSize: 16
                font.bold: !!root.viewModel && root.viewModel.SelectedMenuItem === index
                color: root.viewModel && root.viewModel.SelectedMenuItem === index ? "#1b1b1b" : "#707070"
                MouseArea {
                    anchors.fill: parent
                    onClicked: if (root.viewModel) root.viewModel.SelectedMenuItem = parent.index
                }
            }
        }
    }
    Flickable {
        anchors.top: tabs.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 24
        clip: true
        contentHeight: sectionHost.childrenRect.height
        Item {
            id: sectionHost
            objectName: "SectionHost"
            width: parent.width
        }
    }
}
