import QtQuick

// One page thumbnail cell. The image control goes into "ThumbnailImage",
// sized by the view's rules; the check marks show in multi-select mode.
Item {
    id: root
    objectName: "thumbnailCell"
    property QtObject viewModel: null
    width: root.viewModel ? root.viewModel.ItemWidth : 0
    height: root.viewModel ? root.viewModel.ItemHeight : 0

    Item {
        objectName: "thumbnailContainerBorder"
        anchors.fill: parent

        Rectangle {
            id: container
            objectName: "thumbnailContainer"
            x: root.viewModel ? root.viewModel.ThumbnailOffsetX : 0
            y: root.viewModel ? root.viewModel.ThumbnailOffsetY : 0
            width: image.width
            height: image.height
            radius: root.viewModel ? root.viewModel.CornerRadius : 0
            clip: true
            color: "#ffffff"

            Item {
                id: image
                objectName: "ThumbnailImage"
                width: root.viewModel ? root.viewModel.ThumbnailWidth : 0
                height: root.viewModel ? root.viewModel.ThumbnailHeight : 0
            }
        }
    }

    Item {
        objectName: "CheckMarkArea"
        visible: root.viewModel ? root.viewModel.IsMultiSelectingMode : false
        anchors { right: parent.right; top: parent.top; margins: 4 }
        width: root.viewModel ? root.viewModel.CheckboxSize : 0
        height: width

        Rectangle {
            objectName: "SelectedMark"
            anchors.fill: parent
            radius: width / 2
            color: "#1a73e8"
            visible: root.viewModel ? root.viewModel.IsMultiSelected : false
            Text { anchors.centerIn: parent; color: "#ffffff"; text: "\u2714"; font.pixelSize: parent.height * 0.6 }
        }
        Rectangle {
            objectName: "UnselectedMark"
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border.color: "#9e9e9e"
            border.width: 2
            visible: root.viewModel ? !root.viewModel.IsMultiSelected : true
        }
    }
}
