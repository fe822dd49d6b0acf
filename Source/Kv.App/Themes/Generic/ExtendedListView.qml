import QtQuick

// The list's default look: a vertical list of rows, each the item template
// over its item, the selected rows tinted. While several rows may be
// selected with the check box on, each row shows a white 16-unit box whose
// mark takes the box's own white.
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
            // The check-box look, for the row and for the item template.
            readonly property bool multiSelect: root.control
                ? root.control.isMultiSelectCheckBoxEnabled && root.control.selectionMode === 2 : false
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

                Rectangle {
                    id: box
                    objectName: "MultiSelectBox"
                    readonly property color background: "white"
                    visible: container.multiSelect
                    x: 16; y: 2
                    width: 16; height: 16
                    // A checked row fills its box so the white mark shows.
                    color: container.selected ? "#2b6cd4" : background
                    border.color: "#808080"
                    border.width: 1
                    Text {
                        objectName: "MultiSelectCheckMark"
                        anchors.centerIn: parent
                        visible: container.selected
                        color: box.background
                        text: "\u2713"
                        font.pixelSize: 12
                    }
                }
                Loader {
                    id: content
                    x: container.multiSelect ? 40 : 0
                    width: parent.width - x
                    height: parent.height
                    sourceComponent: root.control ? root.control.itemTemplate : null
                    // What the item template reads as parent.modelItem and
                    // parent.multiSelect.
                    property var modelItem: container.modelData
                    property bool multiSelect: container.multiSelect
                }
            }
            TapHandler {
                onTapped: root.control.OnItemClick(container.modelData)
                onDoubleTapped: root.control.OnDoubleTapped(container)
            }
        }
    }
}
