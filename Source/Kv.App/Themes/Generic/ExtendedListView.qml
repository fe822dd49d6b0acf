import QtQuick

// The list's default look: a vertical list of rows, each the item template
// over its item, the selected rows tinted.
Item {
    id: root
    property Item control
    implicitWidth: 240
    implicitHeight: 200

    ListView {
        objectName: "PART_List"
        anchors.fill: parent
        clip: true
        model: root.control ? root.control.model : null
        delegate: Item {
            id: container
            objectName: "ItemContainer"
            required property var modelData
            required property int index
            readonly property bool selected: root.control ? root.control.selectedItemsList.indexOf(modelData) >= 0 : false
            width: ListView.view ? ListView.view.width : 0
            height: Math.max(32, presenter.implicitHeight)
            Component.onCompleted: root.control.OnContainerAdded(container)

            Rectangle {
                anchors.fill: parent
                color: container.selected ? "#dde8f8" : "transparent"
            }
            Item {
                id: presenter
                objectName: "ItemPresenter"
                anchors.fill: parent
                implicitHeight: content.implicitHeight
                readonly property bool multiSelecting: root.control
                    ? root.control.isMultiSelectCheckBoxEnabled && root.control.selectionMode === 2 : false

                // The multi-select box and its mark; the list restyles them.
                Rectangle {
                    objectName: "MultiSelectBox"
                    visible: presenter.multiSelecting
                    width: 20; height: 20
                    color: "#5a6270"
                    border.color: "#808080"
                    border.width: 2
                    Text {
                        objectName: "MultiSelectCheckMark"
                        anchors.centerIn: parent
                        visible: container.selected
                        text: "\u2713"
                        font.pixelSize: 12
                    }
                }
                Loader {
                    id: content
                    x: presenter.multiSelecting ? 40 : 0
                    width: parent.width - x
                    height: parent.height
                    sourceComponent: root.control ? root.control.itemTemplate : null
                    // What the item template reads as parent.modelItem.
                    property var modelItem: container.modelData
                }
            }
            TapHandler {
                onTapped: root.control.OnItemClick(container.modelData)
                onDoubleTapped: root.control.OnDoubleTapped(container)
            }
        }
    }
}
