import QtQuick
import QtQuick.Controls
import Kestrova.Controls
import Kestrova.Themes

// The file selected in a pinned folder: its facts, open, and pin or unpin
// as a desktop launcher while no pin runs.
Rectangle {
    id: root
    objectName: "DirectoryBrowserFileItemView"
    property QtObject viewModel: null
    readonly property bool ready: viewModel !== null && viewModel.IsReady
    implicitWidth: 280
    implicitHeight: column.implicitHeight + 32
    color: KvTheme.colour("Theme.Colour.Surface")

    state: viewModel !== null && viewModel.PinningState === 2 ? "PinLoading" : "PinIdle"
    states: [
        State { name: "PinIdle" },
        State {
            name: "PinLoading"
            PropertyChanges { target: pinBusy; visible: true }
            PropertyChanges { target: pinButton; enabled: false }
            PropertyChanges { target: unpinButton; enabled: false }
        }
    ]

    function sizeText(bytes) {
        if (bytes < 1024) return qsTr("%1 bytes").arg(bytes)
        if (bytes < 1024 * 1024) return qsTr("%1 KB").arg(Math.round(bytes / 1024))
        return qsTr("%1 MB").arg((bytes / (1024 * 1024)).toFixed(1))
    }

    Column {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
        spacing: 8
        // The file's first page, made once the item can ask for it.
        ImageListItem {
            objectName: "FileThumbnail"
            width: 120
            height: 156
            Accessible.name: qsTr("First page of %1").arg(root.viewModel ? root.viewModel.Name : "")
            imageHandler: root.viewModel ? root.viewModel.CreateThumbnailHandler : undefined
        }
        Text {
            objectName: "FileName"
            width: parent.width
            text: root.viewModel ? root.viewModel.Name : ""
            textFormat: Text.PlainText
            wrapMode: Text.WrapAnywhere
            font.pixelSize: 16
            font.bold: true
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        Text {
            objectName: "FileType"
            width: parent.width
            text: root.viewModel ? root.viewModel.DefaultAppName : ""
            textFormat: Text.PlainText
            color: KvTheme.colour("Theme.Colour.SecondaryForeground")
        }
        Text {
            objectName: "FileFolder"
            width: parent.width
            text: root.viewModel ? root.viewModel.ParentFolderPath : ""
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            color: KvTheme.colour("Theme.Colour.SecondaryForeground")
        }
        Text {
            objectName: "FileFacts"
            width: parent.width
            visible: root.viewModel !== null && root.viewModel.IsPropertiesPopulated
            text: root.viewModel ? root.sizeText(root.viewModel.Size) + " \u00B7 "
                                   + Qt.formatDateTime(root.viewModel.DateModified, Qt.DefaultLocaleShortDate) : ""
            textFormat: Text.PlainText
            color: KvTheme.colour("Theme.Colour.SecondaryForeground")
        }
        Text {
            objectName: "FileCannotBeOpened"
            width: parent.width
            visible: root.viewModel !== null && root.viewModel.IsUnavailable
            text: qsTr("This file cannot be opened.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        Row {
            spacing: 8
            ButtonEx {
                objectName: "OpenButton"
                content: qsTr("Open")
                enabled: root.ready && root.viewModel.CommandOpen !== null && root.viewModel.CommandOpen.enabled
                onClicked: root.viewModel.CommandOpen.execute()
            }
            ButtonEx {
                id: pinButton
                objectName: "PinButton"
                content: qsTr("Pin")
                enabled: root.ready && root.viewModel.CommandPin !== null && root.viewModel.CommandPin.enabled
                onClicked: root.viewModel.CommandPin.execute()
            }
            ButtonEx {
                id: unpinButton
                objectName: "UnpinButton"
                content: qsTr("Unpin")
                enabled: root.ready && root.viewModel.CommandUnpin !== null && root.viewModel.CommandUnpin.enabled
                onClicked: root.viewModel.CommandUnpin.execute()
            }
            BusyIndicator {
                id: pinBusy
                objectName: "PinBusy"
                visible: false
                running: visible
                width: 24
                height: 24
            }
        }
    }
}
