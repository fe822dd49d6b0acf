import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Record a sound or attach a file, optionally remembering the choice.
Rectangle {
    id: root
    required property QtObject viewModel
    implicitWidth: 320
    implicitHeight: _Column.implicitHeight + 32
    color: "#FFFFFF"
    radius: 8

    ColumnLayout {
        id: _Column
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        Button {
            objectName: "RecordButton"
            Layout.fillWidth: true
            text: qsTr("Record")
            onClicked: root.viewModel.RecordCommand.execute()
        }
        Button {
            objectName: "AttachButton"
            Layout.fillWidth: true
            text: qsTr("Attach a file")
            onClicked: root.viewModel.PickCommand.execute()
        }
        CheckBox {
            objectName: "RememberChoice"
            text: qsTr("Remember my choice")
            checked: root.viewModel.IsRememberChoice
            onToggled: root.viewModel.IsRememberChoice = checked
        }
    }
}
