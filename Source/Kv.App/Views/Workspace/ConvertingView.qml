import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// Over the document area while an office file converts to PDF, and after
// its conversion failed.
Rectangle {
    id: root
    objectName: "ConvertingView"
    Component.onCompleted: KvTheme.registerRoot()
    property QtObject viewModel: null
    anchors.fill: parent
    visible: root.viewModel ? root.viewModel.IsVisible : false
    color: KvTheme.colour("Theme.Colour.Background")

    readonly property bool hasHost: root.viewModel !== null && root.viewModel.HasDocumentHost
    // Without a host the converting parts show.
    readonly property bool isConverting: root.hasHost ? root.viewModel.IsConverting : true
    readonly property string displayName: root.hasHost ? root.viewModel.DisplayName : ""
    // 0 is a PDF.
    readonly property int sourceFormat: root.viewModel ? root.viewModel.SourceDocumentFormat : 0
    readonly property var formatNames: ["PDF", "DOC", "DOCX", "XLSX", "PPTX"]
    readonly property var formatColours: ["#c62828", "#1565c0", "#1565c0", "#2e7d32", "#d84315"]

    Column {
        anchors.centerIn: parent
        spacing: 12

        Rectangle {
            objectName: "SourceFormatImage"
            anchors.horizontalCenter: parent.horizontalCenter
            readonly property int format: root.sourceFormat
            width: 56
            height: 64
            radius: 4
            color: root.formatColours[format] ?? root.formatColours[0]
            Text {
                anchors.centerIn: parent
                color: "#ffffff" // over the format's own colour
                font.bold: true
                text: root.formatNames[parent.format] ?? root.formatNames[0]
            }
        }
        BusyIndicator {
            objectName: "ConvertingProgress"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.isConverting
            running: visible
        }
        Text {
            objectName: "ConvertingText"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.isConverting
            color: KvTheme.colour("Theme.Colour.Foreground")
            text: qsTr("Converting %1 to PDF").arg(root.displayName)
        }
        Column {
            objectName: "ConversionFailedPanel"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.viewModel ? root.viewModel.IsFailed : false
            spacing: 6
            Text {
                objectName: "ConversionFailedText"
                color: KvTheme.colour("Theme.Colour.Error")
                // A PDF is opened, not converted.
                text: root.sourceFormat === 0 ? qsTr("The file could not be opened") : qsTr("The conversion failed")
            }
            Text {
                objectName: "ConvertingFailedName"
                color: KvTheme.colour("Theme.Colour.Foreground")
                text: root.displayName
            }
        }
    }
}
