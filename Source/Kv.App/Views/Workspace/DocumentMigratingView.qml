import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// The document is being migrated.
Rectangle {
    id: root
    objectName: "DocumentMigratingView"
    Component.onCompleted: KvTheme.registerRoot()
    property QtObject viewModel: null
    anchors.fill: parent
    color: KvTheme.colour("Theme.Colour.Background")

    Column {
        anchors.centerIn: parent
        spacing: 12
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            color: KvTheme.colour("Theme.Colour.Foreground")
            font.pixelSize: 18
            text: qsTr("This document is being moved")
        }
        StatusButton {
            objectName: "SupportButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Learn more")
            command: root.viewModel ? root.viewModel.SupportCommand : null
        }
        StatusLinkButton {
            objectName: "CloseDocumentButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Close document")
            command: root.viewModel ? root.viewModel.CloseCommand : null
        }
    }
}
