import QtQuick
import Kestrova.Themes

// In place of the file list when no file carries the built-in tag the home
// screen is filtered by: what the tag means and the actions that would
// make such files. All and Custom have no panel.
Item {
    id: root
    objectName: "DashboardNoFileMatchTagView"
    // The home screen's view model: its commands are taken once.
    property QtObject viewModel: null
    // The filter tag, read through its Type.
    property QtObject tagFilter: null
    readonly property int tagType: tagFilter ? tagFilter.Type : -1
    implicitWidth: 520
    implicitHeight: 320

    // Taken once, when the view model first arrives.
    property QtObject _commands: null
    onViewModelChanged: if (_commands === null && viewModel !== null) _commands = viewModel

    component Action: ButtonEx {
        property string commandName
        onClicked: if (root._commands) root._commands[commandName].execute()
    }

    component Panel: Column {
        property int kind
        property string title
        property string body
        visible: root.tagType === kind
        anchors.centerIn: parent
        width: Math.min(root.width - 48, 440)
        spacing: 12
        Text {
            Accessible.role: Accessible.Heading
            Accessible.name: text
            width: parent.width
            text: parent.title
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: 20
            font.bold: true
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        Text {
            width: parent.width
            text: parent.body
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: KvTheme.colour("Theme.Colour.SecondaryForeground")
        }
    }

    Panel {
        objectName: "DevicePanel"
        kind: 1
        title: qsTr("No files on this device yet")
        body: qsTr("Open a PDF from your computer or start a new document.")
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            Action { objectName: "OpenLocalFileButton"; commandName: "OpenLocalFileCommand"; content: qsTr("Open file") }
            Action { objectName: "NewBlankDocumentButton"; commandName: "NewBlankDocumentCommand"; content: qsTr("New document") }
        }
    }
    Panel {
        objectName: "CloudPanel"
        kind: 2
        title: qsTr("No files in the cloud yet")
        body: qsTr("Upload a document to reach it from all your devices. Sign in or create a free account to start.")
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            Action { objectName: "CloudUploadButton"; commandName: "UploadCloudFileCommand"; content: qsTr("Upload") }
            Action { objectName: "CreateAccountButton"; commandName: "CreateAccountCommand"; content: qsTr("Create account") }
            Action { objectName: "LoginButton"; commandName: "LoginCommand"; content: qsTr("Sign in") }
        }
    }
    Panel {
        objectName: "SharedByMePanel"
        kind: 3
        title: qsTr("You have not shared any files")
        body: qsTr("Upload a document and invite others to read or edit it.")
        Action {
            objectName: "SharedByMeUploadNShareButton"
            anchors.horizontalCenter: parent.horizontalCenter
            commandName: "UploadNShareCloudFileCommand"
            content: qsTr("Upload and share")
        }
    }
    Panel {
        objectName: "SharedWithMePanel"
        kind: 4
        title: qsTr("Nothing has been shared with you")
        body: qsTr("Files others share with you show here. Share one of yours to start working together.")
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            Action { objectName: "SharedWithMeUploadNShareButton"; commandName: "UploadNShareCloudFileCommand"; content: qsTr("Upload and share") }
            Action { objectName: "SharedWithMeUploadButton"; commandName: "UploadCloudFileCommand"; content: qsTr("Upload") }
        }
    }
}
