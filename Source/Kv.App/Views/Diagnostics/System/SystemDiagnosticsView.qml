import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Which application opens PDF files, and the process's memory.
Pane {
    id: root
    required property QtObject viewModel

    GridLayout {
        columns: 2
        Button {
            objectName: "Refresh"
            Layout.columnSpan: 2
            text: "Refresh"
            onClicked: root.viewModel.RefreshDataCommand.execute()
        }
        Label { text: "Memory level" }
        Label { objectName: "Level"; text: root.viewModel.AppMemoryLimitLevel }
        Label { text: "Memory limit" }
        Label { objectName: "Limit"; text: root.viewModel.AppMemoryLimit }
        Label { text: "Memory usage" }
        Label { objectName: "Usage"; text: root.viewModel.AppMemoryUsage }
        Label { text: "Default application" }
        Label { objectName: "IsDefault"; text: root.viewModel.IsDefaultApp }
        Label { text: "Default PDF application" }
        Label { objectName: "DefaultPdf"; text: root.viewModel.DefaultPdfFile }
    }
}
