import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// Record a sound or attach a file, optionally remembering the choice.
Rectangle {
    id: root
    required property QtObject viewModel
    implicitWidth: 320
    implicitHeight: _Column.implicitHeight + 32
    color: KvTheme.colour("Theme.Colour.Surface")
    border.color: KvTheme.colour("Theme.Colour.Border")
    radius: 8
    // A root of its own, on the dark classic palette.
    Component.onCompleted: KvTheme.registerRoot(1)

    ColumnLayout {
        id: _Column
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        ButtonEx {
            objectName: "RecordButton"
            Layout.fillWidth: true
            content: qsTr("Record")
            onClicked: root.viewModel.RecordSoundCommand.execute()
        }
        ButtonEx {
            objectName: "AttachButton"
            Layout.fillWidth: true
            content: qsTr("Attach a file")
            onClicked: root.viewModel.PickSoundCommand.execute()
        }
        CheckBox {
            objectName: "RememberChoice"
            text: qsTr("Remember my choice")
            checked: root.viewModel.IsRememberChoice
            onToggled: root.viewModel.IsRememberChoice = checked
        }
    }
}
