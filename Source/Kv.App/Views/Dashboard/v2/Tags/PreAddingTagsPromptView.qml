import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// Tags belong to cloud documents: signed in, the local files can be
// uploaded first; signed out, the user can sign in or make an account.
Rectangle {
    id: root
    objectName: "PreAddingTagsPromptView"
    // Screen readers meet the prompt as one dialog, its choices inside.
    Accessible.role: Accessible.Dialog
    Accessible.name: qsTr("Tags live in the cloud")
    Component.onCompleted: KvTheme.registerRoot()
    property QtObject viewModel: null
    readonly property bool signedIn: root.viewModel !== null && root.viewModel.IsLoggedIn
    implicitWidth: 420
    implicitHeight: content.implicitHeight + 48
    color: KvTheme.colour("Theme.Colour.Surface")

    Column {
        id: content
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
        spacing: 12

        Text {
            objectName: "TagIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            font.pixelSize: 32
            color: KvTheme.colour("Theme.Colour.Accent")
            text: "#"
        }
        Text {
            objectName: "Title"
            width: content.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.bold: true
            color: KvTheme.colour("Theme.Colour.Foreground")
            text: qsTr("Tags live in the cloud")
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Rectangle {
            objectName: "SignedInRule"
            width: content.width
            height: 1
            color: KvTheme.colour("Theme.Colour.Border")
            visible: root.signedIn
        }
        Column {
            objectName: "SignedInPanel"
            width: content.width
            spacing: 8
            visible: root.signedIn
            Text {
                objectName: "UserName"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                text: root.viewModel ? (root.viewModel.UserName || "") : ""
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: KvTheme.colour("Theme.Colour.Foreground")
                text: qsTr("Upload these files to your cloud account, then tag them there.")
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        ButtonEx {
            objectName: "UploadButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.signedIn
            content: qsTr("Upload to cloud")
            onClicked: root.viewModel.UploadToCloudCommand.execute()
        }

        Rectangle {
            objectName: "SignedOutRule"
            width: content.width
            height: 1
            color: KvTheme.colour("Theme.Colour.Border")
            visible: !root.signedIn
        }
        Column {
            objectName: "SignedOutPanel"
            width: content.width
            spacing: 8
            visible: !root.signedIn
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: KvTheme.colour("Theme.Colour.Foreground")
                text: qsTr("Sign in to keep your files in the cloud and tag them.")
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                ButtonEx {
                    objectName: "CreateAccountButton"
                    content: qsTr("Create account")
                    onClicked: root.viewModel.CreateAccountCommand.execute()
                }
                ButtonEx {
                    objectName: "SignInButton"
                    content: qsTr("Sign in")
                    onClicked: root.viewModel.LoginCommand.execute()
                }
            }
        }
    }
}
