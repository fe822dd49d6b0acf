import QtQuick

// The user's templates in a grid of the shared custom item: a click on a
// picture picks it, the item's own menu renames or deletes it through the
// page's commands.
GridView {
    id: grid
    property var holderBridges: null
    property var renameCommand: null
    property var deleteCommand: null
    signal picked(int index)

    interactive: false
    clip: true
    cellWidth: sharedResources.previewImageWidth + 16
    cellHeight: sharedResources.previewImageHeight + 40
    highlightFollowsCurrentItem: false

    TemplateOverlaySharedResources {
        id: sharedResources
    }

    delegate: Item {
        id: cell
        required property int index
        required property var item
        property var face: null

        objectName: "customCell"
        width: grid.cellWidth
        height: grid.cellHeight

        Rectangle {
            x: 6
            y: -2
            width: sharedResources.previewImageWidth + 4
            height: sharedResources.previewImageHeight + 4
            visible: cell.GridView.isCurrentItem
            color: "transparent"
            border.width: 2
            border.color: "#3B76EC"
        }

        MouseArea {
            objectName: "pick"
            Accessible.role: Accessible.ListItem
            Accessible.name: cell.face && cell.face.holder ? cell.face.holder.Title : ""
            Accessible.selected: cell.GridView.isCurrentItem
            Accessible.onPressAction: grid.picked(cell.index)
            x: 8
            width: sharedResources.previewImageWidth
            height: sharedResources.previewImageHeight
            onClicked: grid.picked(cell.index)
        }

        Component.onCompleted: {
            face = sharedResources.customTemplate.createObject(cell, {
                holder: grid.holderBridges ? grid.holderBridges.bridgeOf(cell.item) : null,
                renameCommand: grid.renameCommand,
                deleteCommand: grid.deleteCommand
            })
        }
        Component.onDestruction: if (face) face.destroy()
    }
}
