import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// The displayed host's long operation: each running one with its progress
// and cancel button, each finished one with its mark, failure and further
// action; the close button once one has finished.
Rectangle {
    id: root
    objectName: "ActiveDocumentOperationManagerView"
    Component.onCompleted: KvTheme.registerRoot()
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
    color: KvTheme.colour("Theme.Colour.Surface")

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
                color: KvTheme.colour("Theme.Colour.Foreground")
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
                Text { color: KvTheme.colour("Theme.Colour.Foreground"); text: modelData.title }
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
                Text { color: KvTheme.colour("Theme.Colour.SecondaryForeground"); text: modelData.progressText; visible: text !== "" }
            }
        }

        Rectangle {
            objectName: "Divider"
            width: content.width
            height: 1
            color: KvTheme.colour("Theme.Colour.Border")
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
                        color: modelData.mark === "Succeeded" ? KvTheme.colour("v2.Colors.Completed.Export") : KvTheme.colour("Theme.Colour.Error")
                        text: modelData.mark === "Succeeded" ? "\u2714" : modelData.mark === "Failed" ? "\u2716" : "\u25cb"
                    }
                    Text { color: KvTheme.colour("Theme.Colour.Foreground"); text: modelData.title }
                }
                Text { color: KvTheme.colour("Theme.Colour.SecondaryForeground"); text: modelData.completionText; visible: text !== "" }
                Text {
                    objectName: "FailureHeading"
                    color: KvTheme.colour("Theme.Colour.Error")
                    text: modelData.failureHeading
                    visible: text !== ""
                }
                Text { color: KvTheme.colour("Theme.Colour.SecondaryForeground"); text: modelData.failureReason; visible: text !== ""; wrapMode: Text.Wrap; width: content.width }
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
