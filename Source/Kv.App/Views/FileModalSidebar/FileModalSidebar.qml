import QtQuick
import Kestrova.Themes

// A document's thumbnail in a shadowed frame, its title and, for a cloud
// document, a badge.
Item {
    id: root
    objectName: "FileModalSidebar"
    property QtObject viewModel
    readonly property int maximum: viewModel ? viewModel.MaximumImageDimension : 160
    implicitWidth: maximum + 32
    implicitHeight: column.implicitHeight + 32

    Column {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
        spacing: 12

        Item {
            width: parent.width
            height: frame.height + 8
            // The drop shadow: an offset, blurred-looking border.
            Rectangle {
                x: frame.x + 3
                y: frame.y + 4
                width: frame.width
                height: frame.height
                radius: 2
                color: "#33000000"
            }
            Rectangle {
                id: frame
                objectName: "ThumbnailFrame"
                anchors.horizontalCenter: parent.horizontalCenter
                // The thumbnail's shape within a square of the largest size;
                // the code-behind draws the picture inside.
                readonly property int pictureWidth: root.viewModel ? root.viewModel.ThumbnailWidth : 0
                readonly property int pictureHeight: root.viewModel ? root.viewModel.ThumbnailHeight : 0
                readonly property real scaleDown: pictureWidth > 0 && pictureHeight > 0
                    ? Math.min(1, root.maximum / pictureWidth, root.maximum / pictureHeight) : 1
                width: pictureWidth > 0 ? Math.round(pictureWidth * scaleDown) : Math.round(root.maximum * 0.75)
                height: pictureHeight > 0 ? Math.round(pictureHeight * scaleDown) : root.maximum
                color: "white"
                border.color: KvTheme.colour("Theme.Colour.Border")
                Text {
                    objectName: "CloudBadge"
                    z: 1
                    anchors { right: parent.right; bottom: parent.bottom; margins: 4 }
                    visible: root.viewModel ? root.viewModel.IsCloud : false
                    text: "\u2601"
                    font.pixelSize: 18
                    color: KvTheme.colour("Theme.Colour.Accent")
                }
            }
        }
        Text {
            objectName: "SidebarTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.viewModel ? root.viewModel.Title : ""
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
    }
}
