import QtQuick
import QtQuick.Controls

// The ways to start a document, one card each.
Rectangle {
    id: root
    property var viewModel: null

    implicitWidth: 640
    implicitHeight: 420
    color: "white"

    component Entry: Button {
        property var command: null
        width: 180
        height: 96
        enabled: !!command && command.enabled
        onClicked: if (command) command.execute()
    }

    Column {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16

        Text { font.pixelSize: 20; font.bold: true; text: qsTr("Create a new document") }

        Grid {
            columns: 3
            spacing: 12
            Entry { objectName: "BlankDocumentButton"; text: qsTr("Blank document"); command: root.viewModel ? root.viewModel.BlankDocumentCommand : null }
            Entry { objectName: "FromImageButton"; text: qsTr("From image"); command: root.viewModel ? root.viewModel.FromImageCommand : null }
            Entry { objectName: "FromCameraButton"; text: qsTr("From camera"); command: root.viewModel ? root.viewModel.FromCameraCommand : null }
            Entry { objectName: "Office365Button"; text: qsTr("From Office file"); command: root.viewModel ? root.viewModel.Office365Command : null }
            Entry { objectName: "CombineButton"; text: qsTr("Combine files"); command: root.viewModel ? root.viewModel.CombineCommand : null }
        }

        Row {
            spacing: 12
            Entry { objectName: "OpenFileButton"; text: qsTr("Open file"); command: root.viewModel ? root.viewModel.OpenFileCommand : null }
            Entry { objectName: "PinnedFoldersButton"; text: qsTr("Pinned folders"); command: root.viewModel ? root.viewModel.PinnedFoldersCommand : null }
            Item {
                width: 180
                height: 96
                visible: !!root.viewModel && root.viewModel.IsUploadVisible
                Entry {
                    id: upload
                    objectName: "UploadButton"
                    anchors.fill: parent
                    text: root.viewModel && root.viewModel.IsLoginRequired ? qsTr("Sign in to upload") : qsTr("Upload to account")
                    command: root.viewModel ? root.viewModel.UploadFileCommand : null
                }
                // Offline the entry is covered and takes no input.
                Rectangle {
                    objectName: "OfflineCover"
                    anchors.fill: parent
                    color: "#80ffffff"
                    visible: !!root.viewModel && !root.viewModel.IsOnline
                    MouseArea { anchors.fill: parent; enabled: parent.visible; Accessible.ignored: true }
                }
            }
        }

        Button {
            objectName: "SignInButton"
            visible: !!root.viewModel && root.viewModel.IsLoginRequired
            text: qsTr("Sign in")
            onClicked: if (root.viewModel) root.viewModel.LoginCommand.execute()
        }
    }
}
