import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// A new tab or a new window, in the title bar's and the documents menu's
// flyouts.
Column {
    id: root
    objectName: "NewDocumentMenu"
    spacing: 4

    // The button as the sender.
    signal newTabButtonClick(var sender)
    signal newWindowButtonClick(var sender)

    ButtonEx {
        id: newTab
        objectName: "NewTabButton"
        content: qsTr("New tab")
        onClicked: root.newTabButtonClick(newTab)
    }
    ButtonEx {
        id: newWindow
        objectName: "NewWindowButton"
        content: qsTr("New window")
        onClicked: root.newWindowButtonClick(newWindow)
    }
}
