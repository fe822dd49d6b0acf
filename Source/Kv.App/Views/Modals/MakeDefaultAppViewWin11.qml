import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// Becoming the default PDF application; closes itself once that took.
Rectangle {
    id: root
    objectName: "Self"
    required property QtObject viewModel
    implicitWidth: 520
    implicitHeight: layout.implicitHeight + 48
    color: "#1F242B"
    radius: 8

    ColumnLayout {
        id: layout
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
        spacing: 16
        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            font.pixelSize: 20
            color: "white"
            text: qsTr("Open PDF files with Kestrova?")
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            color: "#C8CDD3"
            text: root.viewModel.IsYesClicked ? qsTr("Done. Come back here when you are ready.")
                                              : qsTr("Choose Yes to make Kestrova the application that opens your PDF files.")
        }
        Label {
            objectName: "AlreadyDefault"
            Layout.fillWidth: true
            visible: root.viewModel.IsDefaultAppSet
            color: "#C8CDD3"
            text: qsTr("PDF files already open here.")
        }
        CheckBox {
            objectName: "DismissPermanentlyCheckBox"
            text: qsTr("Don't ask again")
            checked: root.viewModel.IsDismissPromptPermanently
            onToggled: root.viewModel.IsDismissPromptPermanently = checked
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            Button {
                objectName: "RemindMeLaterButton"
                text: qsTr("Remind me later")
                onClicked: root.viewModel.CommandRemindMeLater.execute()
            }
            Button {
                objectName: "_YesButton"
                highlighted: true
                text: qsTr("Yes")
                onClicked: root.viewModel.CommandSetApplicationDefault.execute()
            }
        }
    }
}
