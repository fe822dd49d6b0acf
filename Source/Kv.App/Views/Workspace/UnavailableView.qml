import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// A cloud document while nobody is signed in.
Rectangle {
    id: root
    objectName: "UnavailableView"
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
            text: qsTr("Sign in to see this document")
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            color: KvTheme.colour("Theme.Colour.SecondaryForeground")
            text: qsTr("It is kept in your cloud account.")
        }
        StatusButton {
            objectName: "LoginButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Sign in")
            command: root.viewModel ? root.viewModel.LoginCommand : null
            isBusy: root.viewModel ? root.viewModel.IsLoginLoading : false
        }
        StatusLinkButton {
            objectName: "CloseDocumentButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Close document")
            command: root.viewModel ? root.viewModel.CloseDocumentCommand : null
        }
    }
}
