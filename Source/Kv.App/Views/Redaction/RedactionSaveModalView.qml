import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// Before a save: apply the redaction previews first, or save them as they are.
Rectangle {
    id: root
    required property QtObject viewModel
    implicitWidth: 420
    implicitHeight: _Column.implicitHeight + 40
    color: KvTheme.colour("Theme.Colour.Surface")
    radius: 8

    ColumnLayout {
        id: _Column
        anchors.fill: parent
        anchors.margins: 20
        spacing: 16

        Label {
            objectName: "Headline"
            Layout.fillWidth: true
            text: root.viewModel.HeadlineTextDisplay
            wrapMode: Text.Wrap
            font.pixelSize: 18
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        Label {
            Layout.fillWidth: true
            text: qsTr("Applying removes the marked content for good.")
            wrapMode: Text.Wrap
            color: KvTheme.colour("Theme.Colour.SecondaryForeground")
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            ButtonEx {
                objectName: "SaveOnlyButton"
                content: qsTr("Save without applying")
                onClicked: root.viewModel.SaveOnlyCommand.execute()
            }
            ButtonEx {
                objectName: "ApplyAndSaveButton"
                content: qsTr("Apply and save")
                onClicked: root.viewModel.ApplyAndSaveCommand.execute()
            }
        }
    }
}
