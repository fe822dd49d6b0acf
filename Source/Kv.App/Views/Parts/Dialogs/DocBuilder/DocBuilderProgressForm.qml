import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// One build of the builder: its document, how far it got, and Cancel. The
// build starts as soon as the form is shown.
Rectangle {
    id: root
    objectName: "DocBuilderProgressForm"
    required property QtObject viewModel
    width: 420
    height: content.implicitHeight + 40
    color: KvTheme.colour("Theme.Colour.Surface")
    radius: 4

    Component.onCompleted: {
        KvTheme.registerRoot()
        cancelButton.forceActiveFocus()
        if (root.viewModel.CommandBuild.enabled && root.viewModel.CommandBuild.canExecute())
            root.viewModel.CommandBuild.execute()
    }

    Column {
        id: content
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12
        Text {
            objectName: "FormTitle"
            width: parent.width
            color: KvTheme.colour("Theme.Colour.Foreground")
            font.pixelSize: 18
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: qsTr("Building %1").arg(root.viewModel.DocumentTitle)
        }
        ProgressBar {
            objectName: "BuildProgressBar"
            width: parent.width
            from: 0
            to: 100
            value: root.viewModel.PercentComplete
        }
        Text {
            objectName: "PageIndicatorText"
            width: parent.width
            color: KvTheme.colour("Theme.Colour.Foreground")
            text: root.viewModel.PageIndicatorText
        }
        Button {
            id: cancelButton
            objectName: "CancelButton"
            enabled: root.viewModel.CommandCancel.enabled
            text: qsTr("Cancel")
            onClicked: root.viewModel.CommandCancel.execute()
        }
    }
    Keys.onEscapePressed: root.viewModel.CommandCancel.execute()
}
