import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// The pages of one source document to keep, typed as "1, 3-5".
Rectangle {
    id: root
    objectName: "DocBuilderFilterForm"
    required property QtObject viewModel
    width: 420
    height: content.implicitHeight + 40
    color: KvTheme.colour("Theme.Colour.Surface")
    radius: 4

    Component.onCompleted: {
        KvTheme.registerRoot()
        filterBox.forceActiveFocus()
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
            text: root.viewModel.DocumentTitle
        }
        Text {
            objectName: "PageCountText"
            color: KvTheme.colour("Theme.Colour.Foreground")
            text: root.viewModel.PageCountText
        }
        TextField {
            id: filterBox
            objectName: "FilterBox"
            width: parent.width
            placeholderText: qsTr("For example 1, 3-5")
            // Only page numbers, commas, dashes and spaces are taken.
            validator: RegularExpressionValidator { regularExpression: /[0-9,\- ]*/ }
            text: root.viewModel.FilterString
            onTextEdited: root.viewModel.FilterString = text
            onAccepted: root.viewModel.CommandDone.execute()
        }
        Row {
            spacing: 8
            Button {
                objectName: "DoneButton"
                enabled: root.viewModel.CommandDone.enabled
                text: qsTr("Done")
                onClicked: root.viewModel.CommandDone.execute()
            }
            Button {
                objectName: "CancelButton"
                enabled: root.viewModel.CommandCancel.enabled
                text: qsTr("Cancel")
                onClicked: root.viewModel.CommandCancel.execute()
            }
        }
    }
    Keys.onEscapePressed: root.viewModel.CommandCancel.execute()
}
