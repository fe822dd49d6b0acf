import QtQuick
import QtQuick.Controls
import Kestrova.Converters
import Kestrova.Themes

// One type's operations: a header with its symbol and title, the running
// ones with their progress and cancel button, a divider while both groups
// hold some, then the finished ones with their marks, failure and follow-up.
Column {
    id: root
    objectName: "TypedDocumentOperationManagerListView"
    property QtObject viewModel: null
    readonly property int type: root.viewModel ? root.viewModel.Type : 1
    readonly property color progressColour: Converters.convert("Converters.StatusTypeToProgressBrushConverter", root.type)
    readonly property color completedColour: Converters.convert("Converters.StatusTypeToCompletedBrushConverter", root.type)
    // Each group scrolls past this height; only its visible rows are made.
    property real groupHeight: 360
    spacing: 8

    Row {
        spacing: 8
        height: 25
        Image {
            objectName: "OperationTypeImage"
            width: 25
            height: 25
            sourceSize: Qt.size(25, 25)
            source: root.viewModel ? root.viewModel.Image : ""
        }
        Text {
            objectName: "OperationType"
            anchors.verticalCenter: parent.verticalCenter
            color: KvTheme.colour("Theme.Colour.Foreground")
            font.bold: true
            text: Converters.convert("Converters.StatusTypeToTitleConverter", root.type) ?? ""
        }
    }

    ListView {
        objectName: "InProgressList"
        width: root.width
        height: Math.min(contentHeight, root.groupHeight)
        interactive: contentHeight > height
        clip: true
        spacing: 8
        boundsBehavior: Flickable.StopAtBounds
        model: root.viewModel ? root.viewModel.InProgress : null
        delegate: Column {
            id: running
            required property int index
            required property string title
            required property int progress
            required property string progressText
            required property bool canCancel
            objectName: "InProgressOperation"
            width: ListView.view.width
            spacing: 4
            Text { objectName: "OperationTitle"; textFormat: Text.PlainText; color: KvTheme.colour("Theme.Colour.Foreground"); text: running.title }
            Row {
                spacing: 8
                ProgressBar {
                    id: bar
                    objectName: "OperationProgress"
                    width: root.width - 120
                    anchors.verticalCenter: parent.verticalCenter
                    from: 0
                    to: 100
                    value: running.progress
                    contentItem: Item {
                        implicitHeight: 4
                        Rectangle { width: bar.visualPosition * parent.width; height: parent.height; radius: 2; color: root.progressColour }
                    }
                }
                Text {
                    objectName: "OperationPercent"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 32
                    color: root.progressColour
                    text: running.progress
                }
                ButtonEx {
                    objectName: "CancelButton"
                    height: 24
                    content: qsTr("Cancel")
                    // At 100 the operation is past the point a cancel can stop it.
                    enabled: running.canCancel
                    Accessible.name: qsTr("Cancel %1").arg(running.title)
                    onClicked: root.viewModel.CancelCommand.execute(running.index)
                }
            }
            Text {
                objectName: "OperationStep"
                color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                text: running.progressText
                visible: text !== ""
            }
        }
    }

    Rectangle {
        objectName: "Divider"
        width: root.width
        height: 1
        color: KvTheme.colour("Theme.Colour.Border")
        visible: root.viewModel !== null && root.viewModel.ShowDivider
    }

    ListView {
        objectName: "CompletedList"
        width: root.width
        height: Math.min(contentHeight, root.groupHeight)
        interactive: contentHeight > height
        clip: true
        spacing: 8
        boundsBehavior: Flickable.StopAtBounds
        model: root.viewModel ? root.viewModel.Completed : null
        delegate: Column {
            id: finished
            required property int index
            required property string title
            required property string completionText
            required property bool isSucceeded
            required property bool isFailed
            required property bool isAborted
            required property string errorHeading
            required property bool isFailureReason
            required property string failureReason
            required property bool isFurtherAction
            required property string furtherActionText
            objectName: "CompletedOperation"
            width: ListView.view.width
            spacing: 4
            readonly property color outcomeColour: Converters.convert("Converter.FailedColourWhenFalse", isSucceeded)
            Row {
                spacing: 6
                Text {
                    objectName: "SucceededMark"
                    visible: finished.isSucceeded
                    color: root.completedColour
                    text: "\u2714"
                }
                Text {
                    objectName: "FailedMark"
                    visible: finished.isFailed
                    color: KvTheme.colour("Theme.Colour.Error")
                    text: "\u2716"
                }
                Text {
                    objectName: "AbortedMark"
                    visible: finished.isAborted
                    color: finished.outcomeColour
                    text: "\u25cb"
                }
                Text { objectName: "OperationTitle"; textFormat: Text.PlainText; color: finished.outcomeColour; text: finished.title }
            }
            Text {
                objectName: "CompletionText"
                color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                text: finished.completionText
                visible: text !== ""
            }
            Text {
                objectName: "FailureHeading"
                color: KvTheme.colour("Theme.Colour.Error")
                text: finished.errorHeading
                visible: finished.isFailed && text !== ""
            }
            Text {
                objectName: "FailureReason"
                color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                text: finished.failureReason
                visible: finished.isFailureReason
                wrapMode: Text.Wrap
                width: root.width
            }
            Row {
                spacing: 8
                ButtonEx {
                    objectName: "FurtherActionButton"
                    height: 24
                    visible: finished.isFurtherAction
                    content: finished.furtherActionText
                    onClicked: root.viewModel.FurtherActionCommand.execute(finished.index)
                }
                ButtonEx {
                    objectName: "HelpButton"
                    height: 24
                    visible: finished.isFailed
                    content: qsTr("Help")
                    onClicked: root.viewModel.ShowHelpCommand.execute(finished.index)
                }
            }
        }
    }
}
