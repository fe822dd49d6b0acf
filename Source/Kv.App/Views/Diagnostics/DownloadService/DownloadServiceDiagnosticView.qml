import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// The resources the download service keeps current.
Rectangle {
    id: root
    required property QtObject viewModel
    implicitWidth: 560
    implicitHeight: 480
    color: KvTheme.colour("Theme.Colour.Surface")

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 6

        Button {
            objectName: "Refresh"
            text: "Refresh"
            onClicked: root.viewModel.RefreshCommand.execute()
        }
        Label { objectName: "AnnotationCount"; text: "Annotations: " + root.viewModel.AnnotationCount }
        Label { objectName: "TotalCount"; text: "Total: " + root.viewModel.TotalCount }
        ListView {
            objectName: "Resources"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: root.viewModel.ResourceLines
            delegate: Text {
                required property string modelData
                text: modelData
                color: KvTheme.colour("Theme.Colour.Foreground")
            }
        }
    }
}
