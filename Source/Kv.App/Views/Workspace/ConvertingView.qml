import QtQuick
import QtQuick.Controls

// Over the document area while an office file converts to PDF, and after
// its conversion failed.
Rectangle {
    id: root
    objectName: "ConvertingView"
    property QtObject viewModel: null
    anchors.fill: parent
    visible: root.viewModel ? root.viewModel.IsVisible : false
    color: "#1f1f1f"

    readonly property bool hasHost: root.viewModel !== null && root.viewModel.HasDocumentHost
    // Without a host the converting parts show.
    readonly property bool isConverting: root.hasHost ? root.viewModel.IsConverting : true
    readonly property string displayName: root.hasHost ? root.viewModel.DisplayName : ""
    readonly property var formatNames: ["PDF", "DOC", "DOCX", "XLSX", "PPTX"]
    readonly property var formatColours: ["#c62828", "#1565c0", "#1565c0", "#2e7d32", "#d84315"]

    Column {
        anchors.centerIn: parent
        spacing: 12

        Rectangle {
            objectName: "SourceFormatImage"
            anchors.horizontalCenter: parent.horizontalCenter
            readonly property int format: root.viewModel ? root.viewModel.SourceDocumentFormat : 0
            width: 56
            height: 64
            radius: 4
            color: root.formatColours[format] ?? root.formatColours[0]
            Text {
                anchors.centerIn: parent
                color: "#ffffff"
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
            color: "#ffffff"
            text: qsTr("Converting %1 to PDF").arg(root.displayName)
        }
        Column {
            objectName: "ConversionFailedPanel"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.viewModel ? root.viewModel.IsFailed : false
            spacing: 6
            Text {
                color: "#ff8a80"
                text: qsTr("The conversion failed")
            }
            Text {
                objectName: "ConvertingFailedName"
                color: "#ffffff"
                text: root.displayName
            }
        }
    }
}
