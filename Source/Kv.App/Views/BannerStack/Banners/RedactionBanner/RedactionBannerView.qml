import QtQuick
import QtQuick.Layouts
import Kestrova.Themes

// The review of the document's redaction previews: how many, stepping
// through them, drawing them as applied, and applying them.
Rectangle {
    id: root
    required property QtObject viewModel
    implicitWidth: _Row.implicitWidth + 24
    implicitHeight: _Row.implicitHeight + 16
    color: KvTheme.colour("Theme.Colour.Surface")
    radius: 6

    RowLayout {
        id: _Row
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8

        Text {
            objectName: "RedactionTitle"
            text: root.viewModel.RedactionTitle
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        // Stepping through one preview makes no sense.
        RowLayout {
            objectName: "NavigationGrid"
            visible: !root.viewModel.IsOnlyOneRedactionPreviewInDocument
            spacing: 4
            ButtonEx {
                objectName: "PreviousButton"
                toolTip: qsTr("Previous redaction")
                content: "\u2039"
                onClicked: root.viewModel.SelectPreviousCommand.execute()
            }
            ButtonEx {
                objectName: "NextButton"
                toolTip: qsTr("Next redaction")
                content: "\u203a"
                onClicked: root.viewModel.SelectNextCommand.execute()
            }
        }
        ButtonEx {
            objectName: "PreviewOnButton"
            visible: !root.viewModel.IsPreviewMode
            content: qsTr("Preview")
            onClicked: root.viewModel.TogglePreviewModeCommand.execute()
        }
        ButtonEx {
            objectName: "PreviewOffButton"
            visible: root.viewModel.IsPreviewMode
            content: qsTr("End preview")
            onClicked: root.viewModel.TogglePreviewModeCommand.execute()
        }
        ButtonEx {
            objectName: "ApplySelectedButton"
            visible: root.viewModel.IsAnyRedactionPreviewsSelected
            content: root.viewModel.ApplyCountSelectedTextDisplay
            onClicked: root.viewModel.ApplySelectedCommand.execute()
        }
        ButtonEx {
            objectName: "ApplyAllButton"
            visible: !root.viewModel.IsAnyRedactionPreviewsSelected
            content: qsTr("Apply all")
            onClicked: root.viewModel.ApplyAllCommand.execute()
        }
    }
}
