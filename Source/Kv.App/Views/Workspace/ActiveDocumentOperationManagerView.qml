import QtQuick
import QtQuick.Controls

// The displayed host's long operation: each running one with its progress
// and cancel button, each finished one with its mark, failure and further
// action; the close button once one has finished.
Rectangle {
    id: root
    objectName: "ActiveDocumentOperationManagerView"
    property QtObject viewModel: null
    readonly property var typeNames: [qsTr("Upload"), qsTr("Export"), qsTr("Download"), qsTr("Send")]
    // Shown while it lists an operation.
    visible: root.viewModel !== null
             && (root.viewModel.InProgressItems.length > 0 || root.viewModel.CompletedItems.length > 0)
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.bottomMargin: 64
    implicitWidth: 360
    implicitHeight: content.implicitHeight + 24
    width: implicitWidth
    height: implicitHeight
    radius: 6
    color: "#2b2b2b"

    Column {
        id: content
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
        spacing: 8

        Item {
            width: parent.width
            height: 24
            Text {
                objectName: "OperationType"
                anchors.verticalCenter: parent.verticalCenter
                color: "#ffffff"
                font.bold: true
                text: root.typeNames[root.viewModel ? root.viewModel.OperationType : 1] ?? ""
            }
            Button {
                objectName: "CloseButton"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                height: 24
                text: "\u2715"
                visible: root.viewModel ? root.viewModel.IsOperationFinished : false
                enabled: root.viewModel !== null && root.viewModel.CloseCommand.enabled
                onClicked: root.viewModel.CloseCommand.execute()
            }
        }

        Repeater {
            objectName: "InProgressList"
            model: root.viewModel ? root.viewModel.InProgressItems : []
            delegate: Column {
                required property var modelData
                required property int index
                objectName: "InProgressOperation"
                width: content.width
                spacing: 4
                Text { color: "#ffffff"; text: modelData.title }
                Row {
                    spacing: 8
                    ProgressBar {
                        objectName: "OperationProgress"
                        width: content.width - 80
                        from: 0
                        to: 100
                        value: modelData.progress
                    }
                    Button {
                        objectName: "CancelButton"
                        height: 24
                        text: qsTr("Cancel")
                        onClicked: root.viewModel.CancelCommand.execute(index)
                    }
                }
                Text { color: "#cccccc"; text: modelData.progressText; visible: text !== "" }
            }
        }

        Rectangle {
            objectName: "Divider"
            width: content.width
            height: 1
            color: "#505050"
            visible: root.viewModel !== null && root.viewModel.InProgressItems.length > 0
                     && root.viewModel.CompletedItems.length > 0
        }

        Repeater {
            objectName: "CompletedList"
            model: root.viewModel ? root.viewModel.CompletedItems : []
            delegate: Column {
                required property var modelData
                required property int index
                objectName: "CompletedOperation"
                width: content.width
                spacing: 4
                Row {
                    spacing: 6
                    Text {
                        objectName: "CompletionMark"
                        color: modelData.mark === "Succeeded" ? "#81c995" : "#ff8a80"
                        text: modelData.mark === "Succeeded" ? "\u2714" : modelData.mark === "Failed" ? "\u2716" : "\u25cb"
                    }
                    Text { color: "#ffffff"; text: modelData.title }
                }
                Text { color: "#cccccc"; text: modelData.completionText; visible: text !== "" }
                Text {
                    objectName: "FailureHeading"
                    color: "#ff8a80"
                    text: modelData.failureHeading
                    visible: text !== ""
                }
                Text { color: "#cccccc"; text: modelData.failureReason; visible: text !== ""; wrapMode: Text.Wrap; width: content.width }
                Row {
                    spacing: 8
                    Button {
                        objectName: "FurtherActionButton"
                        height: 24
                        visible: modelData.isFurtherAction
                        text: modelData.furtherActionText
                        onClicked: root.viewModel.FurtherActionCommand.execute(index)
                    }
                    Button {
                        objectName: "HelpButton"
                        height: 24
                        visible: modelData.mark === "Failed"
                        text: qsTr("Help")
                        onClicked: root.viewModel.ShowHelpCommand.execute(index)
                    }
                }
            }
        }
    }
}
