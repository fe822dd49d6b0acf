import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Asks before a document's address opens: the address, a box to stop
// asking, open and refuse. An address the program never opens says so.
FocusScope {
    id: root
    objectName: "SecurityWarningPrompt"
    property QtObject viewModel
    implicitWidth: 420
    implicitHeight: column.implicitHeight + 40

    Rectangle {
        anchors.fill: parent
        color: "#2b2b2b"
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12
        Label {
            text: qsTr("Open this address?")
            font.bold: true
            color: "white"
        }
        Label {
            objectName: "AddressText"
            Layout.fillWidth: true
            wrapMode: Text.WrapAnywhere
            text: root.viewModel ? root.viewModel.Uri : "https://www.example.com"
            color: "#9fd3ff"
        }
        Label {
            objectName: "RefusedText"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            visible: root.viewModel ? !root.viewModel.CanOpen : false
            text: qsTr("Only web and mail addresses can be opened from a document.")
            color: "#ff9a9a"
        }
        CheckBox {
            objectName: "DismissCheckBox"
            visible: root.viewModel ? root.viewModel.CanOpen : true
            text: qsTr("Don't ask again")
            checked: root.viewModel ? root.viewModel.IsDismissPromptPermanently : false
            onToggled: if (root.viewModel) root.viewModel.IsDismissPromptPermanently = checked
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            Button {
                objectName: "AcceptButton"
                text: qsTr("Open")
                enabled: root.viewModel ? root.viewModel.CommandAccept.enabled : false
                onClicked: root.viewModel.CommandAccept.execute()
            }
            Button {
                objectName: "BlockButton"
                text: qsTr("Cancel")
                onClicked: root.viewModel.CommandBlock.execute()
            }
        }
    }
}
