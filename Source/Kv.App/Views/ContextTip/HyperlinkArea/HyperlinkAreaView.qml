import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// How to draw a link's area; at the left on a two-page layout.
Item {
    id: root
    objectName: "HyperlinkAreaView"
    required property QtObject viewModel
    property bool isDualPage: false
    property real tipRightMargin: 0

    Rectangle {
        id: tip
        objectName: "tip"
        readonly property real rightMargin: root.tipRightMargin
        x: root.isDualPage ? 0 : (root.width - width) / 2
        anchors { top: parent.top; topMargin: 90 }
        width: 320
        height: column.implicitHeight + 32
        radius: 8
        color: KvTheme.colour("Theme.Colour.Surface")
        border.color: "#33000000"
        HoverHandler { cursorShape: Qt.ArrowCursor }
        Column {
            id: column
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 10
            Label {
                width: parent.width
                wrapMode: Text.Wrap
                text: qsTr("Drag over the page to mark the link's area.")
                color: KvTheme.colour("Theme.Colour.Foreground")
            }
            Row {
                spacing: 12
                CheckBox {
                    objectName: "DismissCheckBox"
                    text: qsTr("Don't show again")
                    onClicked: root.viewModel.CommandDismiss.execute()
                }
                Button {
                    objectName: "btnClose"
                    text: qsTr("Close")
                    onClicked: root.viewModel.CommandClose.execute()
                }
            }
        }
    }
}
