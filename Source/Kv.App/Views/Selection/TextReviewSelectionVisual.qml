import QtQuick

// Marks a selected text review annotation on its page. The bounds follow
// the control's size when it loads (made, and again when placed on its
// page, which sizes it first) and on each call of update(), not on every
// later change.
Item {
    id: root

    function update() {
        _SourceBounds.width = root.width
        _SourceBounds.height = root.height
    }

    Component.onCompleted: update()
    onParentChanged: if (parent) update()

    Item {
        id: _Canvas
        objectName: "_Canvas"
        anchors.fill: parent

        Item {
            id: _SourceBounds
            objectName: "_SourceBounds"

            Rectangle {
                id: _SourceOverlay
                objectName: "_SourceOverlay"
                anchors.fill: parent
                color: "#33348FC3"
                border.color: "#B3348FC3"
                border.width: 1
            }
        }
    }
}
