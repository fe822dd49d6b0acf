import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Switches for situations ordinary use hardly reaches.
Pane {
    id: root
    required property QtObject viewModel

    ColumnLayout {
        spacing: 8

        Label { text: "Distribution channel" }
        ComboBox {
            objectName: "DistributionChannel"
            model: root.viewModel.ChannelNames
            currentIndex: root.viewModel.SelectedChannelIndex
            onActivated: (index) => root.viewModel.SelectedChannelIndex = index
        }
        Switch {
            objectName: "DragRegion"
            text: "Show the drag region of the window without chrome"
            checked: root.viewModel.IsDebugChromelessWindowDragRegion
            onToggled: root.viewModel.IsDebugChromelessWindowDragRegion = checked
        }
        Button {
            objectName: "ForceLayoutException"
            text: "Raise a layout cycle error"
            onClicked: root.viewModel.ForceLayoutException.execute()
        }
        Switch {
            objectName: "ForceUploadFail"
            text: "Uploads fail"
            checked: root.viewModel.IsForceUploadFail
            onToggled: root.viewModel.IsForceUploadFail = checked
        }
        Switch {
            objectName: "ForceDocumentChangeFail"
            text: "Document changes fail"
            checked: root.viewModel.ForceDocumentChangeFail
            onToggled: root.viewModel.ForceDocumentChangeFail = checked
        }
        Switch {
            objectName: "SegmentBorders"
            text: "Outline the viewer's page segments"
            checked: root.viewModel.ShowDocumentViewerPageSegmentBorders
            onToggled: root.viewModel.ShowDocumentViewerPageSegmentBorders = checked
        }
    }
}
