import QtQuick
import Kestrova.Themes

// A list whose rows are ListViewItemEx containers around `itemDelegate`; a
// click selects the row.
ListView {
    id: view
    property Component itemDelegate
    property color pointerOverBackground: KvTheme.colour("Theme.Colour.Hover")
    property color selectedBackground: KvTheme.colour("Theme.Colour.Pressed")
    clip: true
    currentIndex: -1
    delegate: ListViewItemEx {
        id: container
        width: ListView.view ? ListView.view.width : 0
        height: contentItem ? contentItem.height : 0
        contentComponent: view.itemDelegate
        selected: ListView.isCurrentItem
        pointerOverBackground: view.pointerOverBackground
        onClicked: view.currentIndex = index
        Rectangle {
            anchors.fill: parent
            z: -1
            color: container.selected ? view.selectedBackground
                 : container.hovered ? container.pointerOverBackground : "transparent"
        }
    }
}
