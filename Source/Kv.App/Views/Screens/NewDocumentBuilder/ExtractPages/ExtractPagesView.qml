import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.DocumentBuilder
import Kestrova.Themes
import "../BuildProgress"

// The pages to take into a new document: title, grid and Save; while the
// build runs, only its progress and Cancel.
Rectangle {
    id: root
    objectName: "ExtractPagesView"
    required property QtObject viewModel
    // Read once, as the dialog opens: later edits of the grid keep it.
    property string titleText
    readonly property bool building: root.viewModel.BuildProgressViewModel ? true : false
    implicitWidth: 760
    implicitHeight: 560
    color: KvTheme.colour("Theme.Colour.Surface")
    radius: 8

    Component.onCompleted: {
        KvTheme.registerRoot()
        root.titleText = PagesGridFunctions.titleText(root.viewModel.PagesCount)
    }

    ColumnLayout {
        objectName: "ContentGrid"
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12
        visible: !root.building

        Text {
            objectName: "TitleText"
            Layout.fillWidth: true
            color: KvTheme.colour("Theme.Colour.Foreground")
            font.pixelSize: 20
            elide: Text.ElideRight
            text: root.titleText
        }
        PagesGridView {
            objectName: "ExtractPagesGrid"
            Layout.fillWidth: true
            Layout.fillHeight: true
            build: root.viewModel.BuildPages
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            Button {
                objectName: "SaveButton"
                highlighted: true
                text: qsTr("Save")
                enabled: root.viewModel.SaveAsCommand.enabled
                onClicked: root.viewModel.SaveAsCommand.execute()
            }
        }
    }

    ColumnLayout {
        objectName: "ProgressPanel"
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 420)
        spacing: 16
        visible: root.building

        BuildProgressView {
            Layout.fillWidth: true
            viewModel: root.viewModel.BuildProgressViewModel
        }
        Button {
            objectName: "CancelBuildButton"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Cancel")
            enabled: root.viewModel.CancelCommand.enabled
            onClicked: root.viewModel.CancelCommand.execute()
        }
    }
}
