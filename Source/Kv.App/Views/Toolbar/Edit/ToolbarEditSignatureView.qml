import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.App.ToolEditors 1.0

// The user's signatures; the chosen one is what the signature tool places.
// Below the list the add button, then either the sign-in panel or the line
// that says the signatures follow the account.
Item {
    id: root
    property var viewModel: null
    readonly property var texts: viewModel ? viewModel.Texts : ({})
    readonly property bool signedIn: !!(viewModel && viewModel.UserLoggedIn)

    implicitWidth: 296
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 8

        ListView {
            id: list
            objectName: "signatureList"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(3, count) * 64
            visible: count !== 0
            clip: true
            spacing: 4
            model: root.viewModel ? root.viewModel.Signatures : null
            currentIndex: root.viewModel ? root.viewModel.SelectedIndex : -1
            onCurrentIndexChanged: {
                if (currentIndex >= 0)
                    positionViewAtIndex(currentIndex, ListView.Contain)
            }

            delegate: Item {
                id: row
                required property var signature
                required property string name
                required property string company
                required property int index
                readonly property bool selected: ListView.isCurrentItem
                objectName: "signature_" + index
                width: list.width
                height: 60
                Accessible.role: Accessible.ListItem
                Accessible.name: row.name !== "" ? qsTr("Signature of %1").arg(row.name) : qsTr("Signature %1").arg(row.index + 1)
                Accessible.selected: row.selected
                Accessible.onPressAction: root.viewModel.SelectedIndex = row.index

                Rectangle {
                    anchors.fill: parent
                    radius: 6
                    color: "#FFF8F9FA"
                    border.width: row.selected ? 2 : 1
                    border.color: row.selected ? "#FF1A73E8" : "#FFDADCE0"
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.viewModel.SelectedIndex = row.index
                }
                RowLayout {
                    anchors.fill: parent
                    anchors.margins: 6
                    spacing: 8
                    Label {
                        objectName: "number"
                        text: (row.index + 1).toString()
                        color: row.selected ? "#FF1A73E8" : "#FF5F6368"
                        font.bold: true
                    }
                    SignatureDrawing {
                        objectName: "drawing"
                        Layout.preferredWidth: 96
                        Layout.fillHeight: true
                        signature: row.signature
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Label { text: row.name; visible: row.name !== ""; elide: Text.ElideRight; Layout.fillWidth: true }
                        Label { text: row.company; visible: row.company !== ""; color: "#FF5F6368"; elide: Text.ElideRight; Layout.fillWidth: true }
                    }
                    Rectangle {
                        id: remove
                        objectName: "removeButton"
                        signal clicked()
                        Layout.preferredWidth: 24
                        Layout.preferredHeight: 24
                        radius: 12
                        color: removeArea.containsMouse ? "#FFE8EAED" : "transparent"
                        Accessible.role: Accessible.Button
                        Accessible.name: root.texts.ToolbarEditRemoveItem || ""
                        Text {
                            anchors.centerIn: parent
                            text: "\u2715"
                            font.pixelSize: 12
                            color: "#FF3C4043"
                        }
                        MouseArea {
                            id: removeArea
                            anchors.fill: parent
                            hoverEnabled: true
                            onClicked: remove.clicked()
                        }
                        onClicked: root.viewModel.RemoveSignatureCommand.execute(row.signature)
                    }
                }
            }
        }

        Button {
            objectName: "addButton"
            Layout.fillWidth: true
            text: root.texts.ToolbarEditSignatureAdd || ""
            enabled: !!(root.viewModel && root.viewModel.AddSignatureCommand.enabled)
            onClicked: root.viewModel.AddSignatureCommand.execute()
        }

        ColumnLayout {
            objectName: "signInPanel"
            visible: !root.signedIn
            Layout.fillWidth: true
            spacing: 4
            Label {
                text: root.texts.ToolbarEditSignatureSignInText || ""
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
            }
            Button {
                objectName: "signInButton"
                text: root.texts.ToolbarEditSignatureSignIn || ""
                onClicked: root.viewModel.LoginCommand.execute()
            }
        }

        Label {
            objectName: "signedInLine"
            visible: root.signedIn
            Layout.fillWidth: true
            text: root.texts.ToolbarEditSignatureSignedIn || ""
            color: "#FF5F6368"
            wrapMode: Text.WordWrap
        }
    }
}
