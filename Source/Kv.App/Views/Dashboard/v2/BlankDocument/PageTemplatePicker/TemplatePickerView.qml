import QtQuick
import QtQuick.Controls

// The sections on the left, the selected section's page on the right, and
// the rename and delete dialogs over both.
Rectangle {
    id: root
    property var viewModel: null
    // Where the section pages and the dialogs are placed.
    readonly property Item pageHost: pageArea
    readonly property Item dialogHost: dialogs

    implicitWidth: 860
    implicitHeight: 640
    color: "white"

    ListView {
        id: menu
        objectName: "menu"
        x: 0
        width: 200
        height: parent.height
        topMargin: 24
        interactive: false
        model: root.viewModel ? root.viewModel.MenuItems : null
        currentIndex: root.viewModel ? root.viewModel.SelectedMenuIndex : -1
        delegate: Item {
            id: entry
            required property int index
            required property string title
            readonly property bool isSelected: ListView.isCurrentItem

            objectName: "menuItem"
            width: menu.width
            height: 44
            activeFocusOnTab: true
            Accessible.role: Accessible.PageTab
            Accessible.name: entry.title
            Accessible.selected: entry.isSelected
            Accessible.onPressAction: if (root.viewModel) root.viewModel.SelectedMenuIndex = entry.index
            Keys.onReturnPressed: if (root.viewModel) root.viewModel.SelectedMenuIndex = entry.index
            Keys.onEnterPressed: if (root.viewModel) root.viewModel.SelectedMenuIndex = entry.index
            Keys.onSpacePressed: if (root.viewModel) root.viewModel.SelectedMenuIndex = entry.index

            Rectangle {
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                radius: 6
                color: entry.isSelected ? "#E8F0FD" : "transparent"
                border.color: "#1F4FB5"
                border.width: entry.activeFocus ? 2 : 0
            }
            Text {
                objectName: "title"
                anchors.verticalCenter: parent.verticalCenter
                x: 24
                font.pixelSize: 14
                font.bold: entry.isSelected
                color: entry.isSelected ? "#1F4FB5" : "#3C3C3C"
                text: entry.title
            }
            MouseArea {
                anchors.fill: parent
                onClicked: if (root.viewModel) root.viewModel.SelectedMenuIndex = entry.index
            }
        }
    }

    Rectangle {
        x: menu.width
        width: 1
        height: parent.height
        color: "#E0E0E0"
    }

    Item {
        id: pageArea
        objectName: "pageArea"
        x: menu.width + 1
        width: parent.width - x
        height: parent.height
        clip: true
    }

    Item {
        id: dialogs
        objectName: "dialogs"
        anchors.fill: parent
        z: 10
    }
}
