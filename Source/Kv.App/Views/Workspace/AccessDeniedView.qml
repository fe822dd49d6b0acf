import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// The document's context reports no access to it.
Rectangle {
    id: root
    objectName: "AccessDeniedView"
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
            text: qsTr("You no longer have access to this document")
        }
        StatusButton {
            objectName: "RefreshButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Refresh")
            command: root.viewModel ? root.viewModel.RefreshCommand : null
            isBusy: root.viewModel ? root.viewModel.IsRefreshLoading : false
        }
        StatusLinkButton {
            objectName: "CloseDocumentButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Close document")
            command: root.viewModel ? root.viewModel.CloseDocumentCommand : null
        }
    }
}
