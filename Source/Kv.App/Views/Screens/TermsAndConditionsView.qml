import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// New terms to approve: the page opens in the browser; accepting needs the box ticked.
Rectangle {
    id: root
    objectName: "TermsAndConditionsView"
    required property QtObject viewModel
    implicitWidth: 640
    implicitHeight: 320
    color: KvTheme.colour("Theme.Colour.Surface")
    radius: 8

    ColumnLayout {
        anchors { fill: parent; margins: 28 }
        spacing: 16
        Label {
            text: qsTr("Our terms have changed")
            font.pixelSize: 22
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: qsTr("Please read the new terms and conditions, then accept them to go on.")
            color: KvTheme.colour("Theme.Colour.SecondaryForeground")
        }
        Button {
            objectName: "OpenTermsButton"
            text: qsTr("Read the terms")
            enabled: root.viewModel.Url !== ""
            onClicked: root.viewModel.OpenTermsPageCommand.execute()
        }
        Item { Layout.fillHeight: true }
        RowLayout {
            Layout.fillWidth: true
            CheckBox {
                id: _acceptCheckBox
                objectName: "_acceptCheckBox"
                text: qsTr("I have read and accept the terms and conditions")
            }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "AcceptButton"
                highlighted: true
                text: qsTr("Accept")
                enabled: _acceptCheckBox.checked
                onClicked: root.viewModel.AcceptTermsAndConditionsCommand.execute()
            }
        }
    }
}
