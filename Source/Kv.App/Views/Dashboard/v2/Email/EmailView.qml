import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// The upload e-mail dialog: the switch, the upload address with copy and a
// new address, and the senders allowed to mail to it.
Rectangle {
    id: root
    property var viewModel: null
    readonly property bool busy: !!root.viewModel && root.viewModel.IsBusy
    readonly property bool featureOn: !!root.viewModel && root.viewModel.IsFeatureEnabled

    implicitWidth: 520
    implicitHeight: 460
    color: KvTheme.colour("Theme.Colour.Surface")

    Column {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 14

        Text {
            Accessible.role: Accessible.Heading
            Accessible.name: text
            font.pixelSize: 20
            font.bold: true
            color: KvTheme.colour("Theme.Colour.Foreground")
            text: qsTr("Upload by e-mail")
        }
        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            color: KvTheme.colour("Theme.Colour.SecondaryForeground")
            text: qsTr("Mail PDF files to your own upload address and they appear in your cloud documents. Mail from your account address is always accepted:")
        }
        Text {
            objectName: "UserEmailText"
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            width: parent.width
            color: KvTheme.colour("Theme.Colour.Foreground")
            text: root.viewModel ? root.viewModel.UserEmail : ""
        }

        Item {
            width: parent.width
            height: 40
            Text {
                anchors.verticalCenter: parent.verticalCenter
                color: KvTheme.colour("Theme.Colour.Foreground")
                text: qsTr("Upload address")
            }
            Switch {
                objectName: "FeatureSwitch"
                Accessible.name: qsTr("Upload address")
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: !root.busy
                enabled: !!root.viewModel && !root.viewModel.IsCreateNewEmailInProgress
                checked: root.featureOn
                onToggled: if (root.viewModel) root.viewModel.IsFeatureEnabled = checked
            }
            BusyIndicator {
                objectName: "BusyRing"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 32; height: 32
                visible: root.busy
                running: visible
            }
        }

        Text {
            objectName: "FeatureOffNote"
            visible: !root.featureOn
            width: parent.width
            wrapMode: Text.WordWrap
            color: KvTheme.colour("Theme.Colour.SecondaryForeground")
            text: qsTr("Turn the upload address on to mail documents into your account.")
        }

        Item {
            objectName: "Panel"
            width: parent.width
            height: panelColumn.implicitHeight

            Column {
                id: panelColumn
                width: parent.width
                spacing: 10

                Row {
                    spacing: 8
                    width: parent.width
                    Text {
                        objectName: "UploadEmailText"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - copyButton.width - newButton.width - 16
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        font.bold: true
                        color: KvTheme.colour("Theme.Colour.Foreground")
                        text: root.viewModel ? root.viewModel.UploadEmail : ""
                    }
                    ButtonEx {
                        id: copyButton
                        objectName: "CopyButton"
                        content: qsTr("Copy")
                        onClicked: if (root.viewModel) root.viewModel.CopyEmailCommand.execute()
                    }
                    ButtonEx {
                        id: newButton
                        objectName: "NewAddressButton"
                        content: qsTr("New address")
                        isBusy: !!root.viewModel && root.viewModel.IsCreateNewEmailInProgress
                        onClicked: if (root.viewModel) root.viewModel.CreateNewEmailCommand.execute()
                    }
                }
                Text {
                    color: KvTheme.colour("Theme.Colour.Foreground")
                    text: qsTr("Also accept mail from")
                }
                ItemsTextBox {
                    objectName: "AllowList"
                    width: parent.width
                    height: 40
                    enabled: !!root.viewModel && root.viewModel.IsPanelEnabled && !root.busy
                    placeholderText: qsTr("Add an address, then press Enter")
                }
                Text {
                    objectName: "AllowListError"
                    visible: !!root.viewModel && root.viewModel.IsAllowListError
                    width: parent.width
                    wrapMode: Text.WordWrap
                    color: KvTheme.colour("Theme.Colour.Error")
                    text: qsTr("The allowed senders could not be changed. The list shows what is saved.")
                }
            }

            Rectangle {
                objectName: "PanelCover"
                anchors.fill: parent
                visible: !(!!root.viewModel && root.viewModel.IsPanelEnabled)
                color: KvTheme.colour("Theme.Colour.Surface")
                opacity: 0.6
                MouseArea { anchors.fill: parent; Accessible.ignored: true }
            }
        }
    }
}
