import QtQuick
import QtQuick.Controls
import Kestrova.Themes
import Kestrova.Controls
import Kestrova.Walkthrough as Walkthrough

// The first-run sign-up step: sign in, create an account or skip, and the
// one question whether usage reports may leave this machine.
Rectangle {
    id: root
    objectName: "GettingStartedSignupView"
    property QtObject viewModel
    readonly property var vm: root.viewModel
    color: KvTheme.colour("Theme.Colour.Background")

    Rectangle {
        objectName: "heroImage"
        x: 48
        y: 48
        width: 96
        height: 96
        radius: 20
        color: KvTheme.colour("Theme.Colour.Accent")
        Text {
            anchors.centerIn: parent
            text: "K"
            font.pixelSize: 56
            font.bold: true
            color: KvTheme.colour("Theme.Colour.AccentForeground")
        }
    }
    Rectangle {
        objectName: "reveal"
        x: 176
        y: 48
        width: 2
        height: parent.height - 96
        color: KvTheme.colour("Theme.Colour.Accent")
    }

    Column {
        objectName: "page1"
        x: 208
        y: 48
        width: Math.min(460, root.width - 240)
        spacing: 14
        opacity: 0

        Text {
            Accessible.role: Accessible.Heading
            Accessible.name: text
            width: parent.width
            wrapMode: Text.WordWrap
            font.pixelSize: 26
            font.bold: true
            text: qsTr("Welcome to Kestrova")
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        Walkthrough.MenuItem {
            id: cloudAccount
            objectName: "miCloudAccount"
            width: parent.width
            height: 72
            // Its members are named as the walkthrough's controls name them.
            Component.onCompleted: {
                cloudAccount["Icon"] = KestrovaIcon.Cloud
                cloudAccount["Title"] = qsTr("Your documents in the cloud")
                cloudAccount["Description"] = qsTr("Sign in to keep your documents in the cloud and work on them with others.")
            }
        }
        Row {
            spacing: 10
            ButtonEx {
                objectName: "btnLogin"
                content: qsTr("Sign in")
                onClicked: root.vm.CommandLogin.execute()
            }
            ButtonEx {
                objectName: "btnCreateAccount"
                content: qsTr("Create an account")
                onClicked: root.vm.CommandCreateAccount.execute()
            }
        }
        Column {
            objectName: "telemetryConsent"
            width: parent.width
            spacing: 6
            visible: root.vm ? root.vm.IsTelemetryConsentAsked : false
            Switch {
                objectName: "swTelemetryConsent"
                text: qsTr("Send usage statistics")
                checked: root.vm ? root.vm.TelemetryConsent : false
                onToggled: root.vm.TelemetryConsent = checked
            }
            Text {
                objectName: "TelemetryConsentDescription"
                width: parent.width
                wrapMode: Text.WordWrap
                text: root.vm ? root.vm.TelemetryConsentDescription : ""
                color: KvTheme.colour("Theme.Colour.SecondaryForeground")
            }
        }
        Column {
            objectName: "skipLogin"
            width: parent.width
            spacing: 6
            visible: root.vm ? root.vm.IsOnboardingSkipable : false
            ButtonEx {
                objectName: "btnSkip"
                content: qsTr("Continue without an account")
                Accessible.description: qsTr("Open and mark up PDF files on this computer; you can sign in later from the home screen or the settings.")
                onClicked: root.vm.CommandSkip.execute()
            }
            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: qsTr("You can sign in later from the home screen or the settings.")
                color: KvTheme.colour("Theme.Colour.SecondaryForeground")
            }
        }
    }
}
