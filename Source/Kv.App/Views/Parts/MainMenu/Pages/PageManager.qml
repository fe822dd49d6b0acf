import QtQuick
import QtQuick.Controls
import Kestrova.Themes
import Kestrova.Controls

// The page manager over the document: the page grid, and above it a merge
// and a close button. The grid's bindings and the drag are the
// code-behind's (host).
Rectangle {
    id: root
    objectName: "PageManager"
    Component.onCompleted: KvTheme.registerRoot()
    property QtObject host: null

    color: KvTheme.colour("Theme.Colour.Chrome")

    Row {
        id: buttons
        objectName: "PageManagerButtons"
        anchors { top: parent.top; right: parent.right; margins: 8 }
        spacing: 8
        z: 1
        Button {
            objectName: "MergeButton"
            text: qsTr("Merge")
            onClicked: if (root.host) root.host.merge()
        }
        Button {
            objectName: "CloseButton"
            text: qsTr("Close")
            onClicked: if (root.host) root.host.close()
        }
    }

    ThumbView {
        objectName: "_ThumbView"
        anchors { left: parent.left; right: parent.right; top: buttons.bottom; bottom: parent.bottom; topMargin: 8 }
    }
}
