import QtQuick
import QtQuick.Controls

// A new tab or a new window, in the title bar's and the documents menu's
// flyouts.
Column {
    id: root
    objectName: "NewDocumentMenu"
    spacing: 4

    // The button as the sender.
    signal newTabButtonClick(var sender)
    signal newWindowButtonClick(var sender)

    Button {
        id: newTab
        objectName: "NewTabButton"
        text: qsTr("New tab")
        onClicked: root.newTabButtonClick(newTab)
    }
    Button {
        id: newWindow
        objectName: "NewWindowButton"
        text: qsTr("New window")
        onClicked: root.newWindowButtonClick(newWindow)
    }
}
