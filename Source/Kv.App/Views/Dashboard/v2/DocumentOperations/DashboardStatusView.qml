import QtQuick
import QtQuick.Controls
import Kestrova.Themes
import "qrc:/Kestrova/App/Views/DocumentOperations"

// The dashboard's running and finished operations, one group per kind in a
// fixed order, each later group under a divider while it shows; one close
// button clears every finished one.
Rectangle {
    id: root
    objectName: "DashboardStatusView"
    Component.onCompleted: KvTheme.registerRoot()
    property QtObject viewModel: null
    visible: root.viewModel !== null && root.viewModel.HasContent
    implicitWidth: 360
    implicitHeight: content.implicitHeight + 24
    width: implicitWidth
    height: implicitHeight
    radius: 6
    color: KvTheme.colour("Theme.Colour.Surface")
    border.color: KvTheme.colour("Theme.Colour.Border")

    Column {
        id: content
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
        spacing: 8

        ButtonEx {
            objectName: "CloseButton"
            toolTip: qsTr("Close")
            anchors.right: parent.right
            height: 24
            content: "\u2715"
            Accessible.name: qsTr("Close")
            visible: root.viewModel !== null && root.viewModel.CompletedCount > 0
            enabled: root.viewModel !== null && root.viewModel.CloseCommand.enabled
            onClicked: root.viewModel.CloseCommand.execute()
        }

        TypedDocumentOperationManagerListView {
            id: uploads
            objectName: "UploadsGroup"
            width: content.width
            viewModel: root.viewModel ? root.viewModel.UploadOperationsList : null
            visible: viewModel !== null && viewModel.IsAny
        }

        Rectangle {
            objectName: "DownloadsDivider"
            width: content.width
            height: 1
            color: KvTheme.colour("Theme.Colour.Border")
            visible: downloads.visible
        }
        TypedDocumentOperationManagerListView {
            id: downloads
            objectName: "DownloadsGroup"
            width: content.width
            viewModel: root.viewModel ? root.viewModel.DownloadOperationsList : null
            visible: viewModel !== null && viewModel.IsAny
        }

        Rectangle {
            objectName: "ExportsDivider"
            width: content.width
            height: 1
            color: KvTheme.colour("Theme.Colour.Border")
            visible: exports.visible
        }
        TypedDocumentOperationManagerListView {
            id: exports
            objectName: "ExportsGroup"
            width: content.width
            viewModel: root.viewModel ? root.viewModel.ExportOperationsList : null
            visible: viewModel !== null && viewModel.IsAny
        }

        Rectangle {
            objectName: "SendToDocBuilderDivider"
            width: content.width
            height: 1
            color: KvTheme.colour("Theme.Colour.Border")
            visible: sendToDocBuilder.visible
        }
        TypedDocumentOperationManagerListView {
            id: sendToDocBuilder
            objectName: "SendToDocBuilderGroup"
            width: content.width
            viewModel: root.viewModel ? root.viewModel.SendToDocBuilderOperationsList : null
            visible: viewModel !== null && viewModel.IsAny
        }
    }
}
