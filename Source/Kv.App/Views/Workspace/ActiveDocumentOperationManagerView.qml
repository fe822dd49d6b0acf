import QtQuick
import QtQuick.Controls
import Kestrova.Themes
import "qrc:/Kestrova/App/Views/DocumentOperations"

// The displayed host's long operation in its list view, with the close
// button once one has finished.
Rectangle {
    id: root
    objectName: "ActiveDocumentOperationManagerView"
    Component.onCompleted: KvTheme.registerRoot()
    property QtObject viewModel: null
    // Shown while it lists an operation.
    visible: root.viewModel !== null && root.viewModel.ListViewModel !== null && root.viewModel.ListViewModel.IsAny
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.bottomMargin: 64
    implicitWidth: 360
    implicitHeight: content.implicitHeight + 24
    width: implicitWidth
    height: implicitHeight
    radius: 6
    color: KvTheme.colour("Theme.Colour.Surface")

    Column {
        id: content
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }

        ButtonEx {
            objectName: "CloseButton"
            anchors.right: parent.right
            height: 24
            content: "\u2715"
            Accessible.name: qsTr("Close")
            visible: root.viewModel ? root.viewModel.IsOperationFinished : false
            enabled: root.viewModel !== null && root.viewModel.CloseCommand.enabled
            onClicked: root.viewModel.CloseCommand.execute()
        }

        TypedDocumentOperationManagerListView {
            width: content.width
            viewModel: root.viewModel ? root.viewModel.ListViewModel : null
        }
    }
}
