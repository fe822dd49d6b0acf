import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// The cloud environment, the session and tokens, and the hub's state.
Rectangle {
    id: root
    required property QtObject viewModel
    implicitWidth: 520
    implicitHeight: 420
    color: KvTheme.colour("Theme.Colour.Surface")

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 6

        ComboBox {
            objectName: "Environment"
            Layout.preferredWidth: 240
            model: root.viewModel.Environments
            currentIndex: root.viewModel.SelectedEnvironmentIndex
            onActivated: (index) => root.viewModel.SelectedEnvironmentIndex = index
        }
        Button {
            objectName: "CopyAccessToken"
            text: "Copy the access token"
            onClicked: root.viewModel.CopyAccessTokenCommand.execute()
        }
        Button {
            objectName: "ForceSessionExpiration"
            text: "Expire the session"
            onClicked: root.viewModel.ForceSessionExpirationCommand.execute()
        }
        Button {
            objectName: "InvalidateRefreshToken"
            text: "Invalidate the refresh token"
            onClicked: root.viewModel.InvalidateRefreshTokenCommand.execute()
        }
        Switch {
            id: _Version
            objectName: "IsV2DereferenceAnnotation"
            text: "Annotation processing version 2"
            checked: root.viewModel.IsV2DereferenceAnnotation
            onToggled: root.viewModel.IsV2DereferenceAnnotation = checked
            contentItem: Text {
                text: _Version.text
                leftPadding: _Version.indicator.width + _Version.spacing
                verticalAlignment: Text.AlignVCenter
                color: KvTheme.colour("Theme.Colour.Foreground")
            }
        }
        RowLayout {
            Label { objectName: "RedirectUri"; text: root.viewModel.RedirectUri }
            Button {
                objectName: "CopyRedirectUri"
                text: "Copy"
                onClicked: root.viewModel.CopyRedirectUriCommand.execute()
            }
        }
        Label { objectName: "SocketStatus"; text: "Socket: " + root.viewModel.SocketStatus }
        Item { Layout.fillHeight: true }
    }
}
