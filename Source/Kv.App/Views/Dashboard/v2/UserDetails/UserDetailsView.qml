import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// The account pane: the signed-in account with its picture, name and
// address, or a sign-in offer while nobody is signed in.
Rectangle {
    id: root
    property var viewModel: null
    readonly property bool signedIn: !!root.viewModel && root.viewModel.IsSignedIn

    implicitWidth: 420
    implicitHeight: 360
    color: KvTheme.colour("Theme.Colour.Surface")

    Column {
        objectName: "SignedInPanel"
        visible: root.signedIn
        anchors.fill: parent
        anchors.margins: 24
        spacing: 14

        Rectangle {
            objectName: "Avatar"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 88; height: 88; radius: 44
            clip: true
            color: KvTheme.colour("Theme.Colour.Accent")
            Image {
                objectName: "AvatarImage"
                anchors.fill: parent
                fillMode: Image.PreserveAspectCrop
                visible: source != ""
                source: root.viewModel ? root.viewModel.Profile : ""
            }
        }
        Text {
            objectName: "NameText"
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            textFormat: Text.PlainText
            font.pixelSize: 20
            font.bold: true
            color: KvTheme.colour("Theme.Colour.Foreground")
            text: root.viewModel ? root.viewModel.FullName : ""
        }
        Text {
            objectName: "EmailText"
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideMiddle
            textFormat: Text.PlainText
            color: KvTheme.colour("Theme.Colour.SecondaryForeground")
            text: root.viewModel ? root.viewModel.Email : ""
        }
        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            ButtonEx {
                objectName: "SettingsButton"
                width: 240
                content: qsTr("Settings")
                onClicked: if (root.viewModel) root.viewModel.SettingsCommand.execute()
            }
            ButtonEx {
                objectName: "UploadEmailButton"
                width: 240
                content: qsTr("Upload by e-mail")
                onClicked: if (root.viewModel) root.viewModel.EmailAttachmentsCommand.execute()
            }
            ButtonEx {
                objectName: "SignOutButton"
                width: 240
                visible: !!root.viewModel && root.viewModel.IsSignOutVisible
                enabled: !!root.viewModel && root.viewModel.LogoutCommand.enabled
                isBusy: !!root.viewModel && root.viewModel.IsLoggingOut
                content: qsTr("Sign out")
                onClicked: if (root.viewModel) root.viewModel.LogoutCommand.execute()
            }
        }
    }

    Column {
        objectName: "SignedOutPanel"
        visible: !root.signedIn
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 16
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: KvTheme.colour("Theme.Colour.Foreground")
            text: qsTr("Sign in to keep your documents in the cloud.")
        }
        ButtonEx {
            objectName: "SignInButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 240
            enabled: !!root.viewModel && root.viewModel.LoginCommand.enabled
            isBusy: !!root.viewModel && root.viewModel.IsLoginStateChanging
            content: qsTr("Sign in")
            onClicked: if (root.viewModel) root.viewModel.LoginCommand.execute()
        }
    }
}
