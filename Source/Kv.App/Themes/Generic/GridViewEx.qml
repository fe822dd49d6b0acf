import QtQuick
import Kestrova.Themes

// A grid whose cells are GridViewItemEx containers around `itemDelegate`; a
// click selects the cell.
GridView {
    id: view
    property Component itemDelegate
    property color pointerOverBackground: KvTheme.colour("Theme.Colour.Hover")
    property color selectedBackground: KvTheme.colour("Theme.Colour.Pressed")
    clip: true
    currentIndex: -1
    delegate: GridViewItemEx {
        id: container
        width: GridView.view ? GridView.view.cellWidth : 0
        height: GridView.view ? GridView.view.cellHeight : 0
        contentComponent: view.itemDelegate
        selected: GridView.isCurrentItem
        pointerOverBackground: view.pointerOverBackground
        selectedBackground: view.selectedBackground
        onClicked: view.currentIndex = index
        Rectangle {
            anchors.fill: parent
            z: -1
            color: container.selected ? container.selectedBackground
                 : container.hovered ? container.pointerOverBackground : "transparent"
        }
    }
}
