import QtQuick
import QtQuick.Controls
import Kestrova.Themes
import Kestrova.Dashboard

// The details pane's markup: the preview stack, then one file's facts and
// actions or the multi-selection's count and bulk actions.
Item {
    id: root
    objectName: "FileDetailsView"
    property Item control
    readonly property QtObject dashboard: control ? control.dashboard : null
    readonly property QtObject file1: control ? control.selectedFile1 : null
    readonly property QtObject file2: control ? control.selectedFile2 : null
    readonly property QtObject file3: control ? control.selectedFile3 : null
    // The last file shown stays bound while the first slot is empty.
    property QtObject shown: null
    onFile1Changed: if (file1 !== null) shown = file1
    readonly property QtObject model: shown !== null ? shown.File : null
    readonly property bool online: model !== null && model.IsOnline
    readonly property bool multi: control !== null && control.isMultiSelect
    readonly property bool cloudAvailable: dashboard !== null && dashboard.IsCloudFunctionalityAvailable
    readonly property bool allLocal: dashboard !== null && dashboard.IsShowAllLocalFiles
    readonly property bool allCloud: dashboard !== null && dashboard.IsShowAllCloudFiles
    readonly property bool singleCloud: dashboard !== null && dashboard.IsShowSingleCloudFile
    implicitWidth: 320
    implicitHeight: 720

    // An action of the bars; hidden ones take no room.
    component Action: ButtonEx {
        height: visible ? 30 : 0
        width: parent ? parent.width : 0
    }

    Rectangle {
        anchors.fill: parent
        color: KvTheme.colour("Theme.Colour.Surface")
    }

    Flickable {
        anchors.fill: parent
        contentHeight: content.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        // A release on the empty part of the pane clears the selection.
        MouseArea {
            objectName: "DeselectArea"
            // The pane's background, no control.
            Accessible.ignored: true
            width: root.width
            height: Math.max(root.height, content.implicitHeight + 32)
            onReleased: (mouse) => {
                mouse.accepted = true;
                root.control.deselectSelected();
            }
        }

        Column {
            id: content
            x: 16; y: 16
            width: root.width - 32
            spacing: 12

            // Up to three previews fanned out; the first lies on top.
            Item {
                objectName: "PreviewStackHolder"
                width: parent.width
                height: 236 + 20
                Item {
                    id: stack
                    objectName: "PreviewStack"
                    readonly property real marginLeft: root.control ? root.control.previewMarginLeft : 0
                    readonly property real marginBottom: root.control ? root.control.previewMarginBottom : 0
                    x: (parent.width - 177) / 2 - marginLeft / 2
                    width: 177; height: 236
                    Item {
                        objectName: "PreviewSlot3"
                        visible: root.file3 !== null
                        x: 10; y: -10; width: 177; height: 236
                        Rectangle {
                            objectName: "Placeholder3"
                            anchors.fill: parent
                            color: "white"; border.color: KvTheme.colour("Theme.Colour.Border")
                            visible: root.file3 !== null && !preview3.hasImage
                        }
                        DashboardThumbnail {
                            id: preview3
                            anchors.fill: parent
                            fit: true
                            image: root.file3 !== null ? root.file3.File.DetailsThumbnail : null
                        }
                        Text {
                            objectName: "EncryptedIcon3"
                            anchors.centerIn: parent
                            visible: root.file3 !== null && root.file3.File.IsEncrypted
                            text: "\u2612"; color: "#8a8a8a"; font.pixelSize: 28
                        }
                        Text {
                            objectName: "DefaultIcon3"
                            anchors.centerIn: parent
                            visible: root.file3 !== null && !preview3.hasImage && !root.file3.File.IsEncrypted
                            text: "PDF"; color: "#8a8a8a"; font.pixelSize: 20; font.bold: true
                        }
                    }
                    Item {
                        objectName: "PreviewSlot2"
                        visible: root.file2 !== null
                        x: 5; y: -5; width: 177; height: 236
                        Rectangle {
                            objectName: "Placeholder2"
                            anchors.fill: parent
                            color: "white"; border.color: KvTheme.colour("Theme.Colour.Border")
                            visible: root.file2 !== null && !preview2.hasImage
                        }
                        DashboardThumbnail {
                            id: preview2
                            anchors.fill: parent
                            fit: true
                            image: root.file2 !== null ? root.file2.File.DetailsThumbnail : null
                        }
                        Text {
                            objectName: "EncryptedIcon2"
                            anchors.centerIn: parent
                            visible: root.file2 !== null && root.file2.File.IsEncrypted
                            text: "\u2612"; color: "#8a8a8a"; font.pixelSize: 28
                        }
                        Text {
                            objectName: "DefaultIcon2"
                            anchors.centerIn: parent
                            visible: root.file2 !== null && !preview2.hasImage && !root.file2.File.IsEncrypted
                            text: "PDF"; color: "#8a8a8a"; font.pixelSize: 20; font.bold: true
                        }
                    }
                    Item {
                        objectName: "PreviewSlot1"
                        visible: root.file1 !== null
                        width: 177; height: 236
                        Rectangle {
                            anchors.fill: parent
                            color: "white"; border.color: KvTheme.colour("Theme.Colour.Border")
                        }
                        DashboardThumbnail {
                            objectName: "Preview1"
                            anchors.fill: parent
                            fit: true
                            image: root.model !== null ? root.model.DetailsThumbnail : null
                            visible: hasImage
                        }
                        Rectangle {
                            objectName: "Placeholder1"
                            anchors.fill: parent
                            color: KvTheme.colour("Theme.Colour.Hover")
                            visible: root.model !== null && root.model.IsEncrypted
                            Text { anchors.centerIn: parent; text: "\u2612"; color: "#8a8a8a"; font.pixelSize: 28 }
                        }
                    }
                }
            }

            // One file: its name and facts.
            Column {
                objectName: "SingleFileDetails"
                width: parent.width
                spacing: 6
                visible: root.dashboard !== null && root.dashboard.IsSingleFileMultiselect
                Text {
                    objectName: "NameText"
                    width: parent.width
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 16; font.bold: true
                    color: KvTheme.colour("Theme.Colour.Foreground")
                    text: root.model !== null ? root.model.Name : ""
                }
                Row {
                    spacing: 6
                    Text { objectName: "CloudIcon"; visible: root.online; text: "\u2601"; color: KvTheme.colour("Theme.Colour.Foreground") }
                    Text { objectName: "DeviceIcon"; visible: !root.online; text: "\u25AD"; color: KvTheme.colour("Theme.Colour.Foreground") }
                    Text {
                        objectName: "LocationText"
                        visible: !root.online
                        width: content.width - 24
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                        text: root.model !== null ? root.model.DirectoryDisplayPath : ""
                        readonly property string toolTip: root.model !== null ? root.model.DirectoryFullPath : ""
                        ToolTip.visible: locationHover.hovered && toolTip !== ""
                        ToolTip.text: toolTip
                        HoverHandler { id: locationHover }
                    }
                    Text {
                        objectName: "CloudLocationText"
                        visible: root.online
                        color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                        text: qsTr("Cloud")
                    }
                }
                Row {
                    spacing: 0
                    Text { objectName: "CreatedLabelCloud"; visible: root.online; text: qsTr("Uploaded:"); color: KvTheme.colour("Theme.Colour.SecondaryForeground") }
                    Text { objectName: "CreatedLabelLocal"; visible: !root.online; text: qsTr("Created:"); color: KvTheme.colour("Theme.Colour.SecondaryForeground") }
                    Text {
                        objectName: "DateText"
                        textFormat: Text.PlainText
                        color: KvTheme.colour("Theme.Colour.Foreground")
                        text: root.control ? root.control.dateText : ""
                    }
                }
                Row {
                    spacing: 0
                    Text { objectName: "SizeLabelCloud"; visible: root.online; text: qsTr("Size in the cloud: "); color: KvTheme.colour("Theme.Colour.SecondaryForeground") }
                    Text { objectName: "SizeLabelLocal"; visible: !root.online; text: qsTr("Size: "); color: KvTheme.colour("Theme.Colour.SecondaryForeground") }
                    Text {
                        objectName: "SizeText"
                        color: KvTheme.colour("Theme.Colour.Foreground")
                        text: root.model !== null ? root.model.FileSize : ""
                    }
                    Text {
                        objectName: "EditedText"
                        textFormat: Text.PlainText
                        color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                        text: root.control ? root.control.editedText : ""
                    }
                }
                Text {
                    objectName: "TagsHeader"
                    visible: root.shown !== null && root.shown.HasTag
                    color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                    text: qsTr("Tags (%1)").arg(tagList.count)
                }
                Text {
                    objectName: "NoTagsText"
                    visible: !(root.shown !== null && root.shown.HasTag)
                    color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                    text: qsTr("No tags")
                }
                Flow {
                    width: parent.width
                    spacing: 4
                    Repeater {
                        id: tagList
                        objectName: "TagList"
                        model: root.shown !== null ? root.shown.Tags : null
                        delegate: Rectangle {
                            required property string name
                            objectName: "TagChip"
                            height: 22
                            width: chipText.implicitWidth + 16
                            radius: 11
                            color: KvTheme.colour("Theme.Colour.Hover")
                            Text {
                                id: chipText
                                objectName: "ChipText"
                                anchors.centerIn: parent
                                textFormat: Text.PlainText
                                text: parent.name
                                font.pixelSize: 12
                                color: KvTheme.colour("Theme.Colour.Foreground")
                            }
                        }
                    }
                }
            }

            // Several files: the count.
            Column {
                objectName: "MultiSelectHeader"
                width: parent.width
                visible: root.multi
                Text {
                    objectName: "CountText"
                    textFormat: Text.PlainText
                    font.pixelSize: 16; font.bold: true
                    color: KvTheme.colour("Theme.Colour.Foreground")
                    text: root.control ? root.control.countText : ""
                }
            }

            // The one file's actions.
            Column {
                objectName: "FileActionBar"
                width: parent.width
                spacing: 4
                visible: !root.multi
                Action {
                    objectName: "OpenLocalButton"; content: qsTr("Open")
                    visible: !root.online
                    isBusy: root.model !== null && root.model.IsOpenInProgress
                    onClicked: root.shown.OpenFileCommand.execute()
                }
                Action {
                    objectName: "OpenCloudButton"; content: qsTr("Open")
                    visible: root.online
                    isBusy: root.model !== null && root.model.IsOpenInProgress
                    onClicked: root.shown.OpenFileCommand.execute()
                }
                Action {
                    objectName: "OpenExternallyButton"
                    content: root.online ? qsTr("Open on the web") : qsTr("Show in folder")
                    onClicked: root.model.OpenExternallyCommand.execute()
                }
                Action {
                    objectName: "OpenInNewWindowButton"; content: qsTr("Open in new window")
                    onClicked: root.shown.OpenInNewWindowCommand.execute()
                }
                Action {
                    objectName: "DownloadButton"; content: qsTr("Download")
                    visible: root.online
                    isBusy: root.model !== null && root.model.IsDownloadInProgress
                    onClicked: root.shown.DownloadFileCommand.execute()
                }
                Action {
                    objectName: "UploadButton"; content: qsTr("Upload")
                    visible: root.model !== null && root.model.IsUploadFileAvailable
                    isBusy: root.model !== null && root.model.IsUploadInProgress
                    onClicked: root.shown.UploadFileCommand.execute()
                }
                Action {
                    objectName: "ShareButton"; content: qsTr("Share")
                    visible: root.model !== null && root.model.IsSharable
                    onClicked: root.shown.ShareFileCommand.execute()
                }
                Action {
                    objectName: "RenameButton"; content: qsTr("Rename")
                    visible: root.model !== null && root.model.IsRenameAllowed
                    onClicked: root.shown.RenameCommand.execute()
                }
                Action {
                    objectName: "ExportButton"; content: qsTr("Export PDF")
                    visible: root.online
                    isBusy: root.model !== null && root.model.IsExportInProgress
                    onClicked: root.shown.ExportPdfCommand.execute()
                }
                Action {
                    objectName: "CombineButton"; content: qsTr("Combine")
                    onClicked: root.shown.CombinePdfCommand.execute()
                }
                Action {
                    objectName: "DeleteLocalButton"; content: qsTr("Remove from recent")
                    visible: !root.online
                    onClicked: root.shown.DeleteFileCommand.execute()
                }
                Action {
                    objectName: "DeleteCloudButton"; content: qsTr("Delete")
                    visible: root.online
                    onClicked: root.shown.DeleteFileCommand.execute()
                }
                Action {
                    objectName: "TagsButton"; content: qsTr("Tags")
                    visible: root.cloudAvailable
                    onClicked: root.shown.ShowTagPanelCommand.execute()
                }
            }

            // The selection's actions, by its kind.
            Column {
                objectName: "BulkActionBar"
                width: parent.width
                spacing: 4
                visible: root.multi
                Action {
                    objectName: "OpenAllButton"; content: qsTr("Open all")
                    visible: root.dashboard !== null && root.dashboard.IsMultiSelect
                    onClicked: root.dashboard.OpenMultipleFilesCommand.execute()
                }
                Action {
                    objectName: "UploadAllButton"; content: qsTr("Upload all")
                    visible: root.allLocal && root.cloudAvailable
                    onClicked: root.dashboard.UploadMultipleFilesCommand.execute()
                }
                Action {
                    objectName: "AddTagsToLocalButton"; content: qsTr("Add tags")
                    visible: root.allLocal && root.cloudAvailable
                    onClicked: root.dashboard.ShowPreAddingTagsPromptCommand.execute()
                }
                Action {
                    objectName: "CombineAllButton"; content: qsTr("Combine")
                    onClicked: root.dashboard.CombineMultipleFilesCommand.execute()
                }
                Column {
                    objectName: "LocalSelectionGroup"
                    width: parent.width
                    visible: root.allLocal
                }
                Action {
                    objectName: "DownloadAllButton"; content: qsTr("Download all")
                    visible: root.allCloud
                    onClicked: root.dashboard.DownloadMultipleFilesCommand.execute()
                }
                Action {
                    objectName: "ShareOneButton"; content: qsTr("Share")
                    visible: root.singleCloud
                    onClicked: root.shown.ShareFileCommand.execute()
                }
                Action {
                    objectName: "RenameOneButton"; content: qsTr("Rename")
                    visible: root.singleCloud
                    onClicked: root.shown.RenameCommand.execute()
                }
                Action {
                    objectName: "ExportOneButton"; content: qsTr("Export PDF")
                    visible: root.singleCloud
                    onClicked: root.shown.ExportPdfCommand.execute()
                }
                Action {
                    objectName: "DeleteAllLocalButton"; content: qsTr("Remove all from recent")
                    visible: root.allLocal
                    onClicked: root.dashboard.DeleteMultipleFilesCommand.execute()
                }
                Action {
                    objectName: "DeleteAllCloudButton"; content: qsTr("Delete all")
                    visible: root.allCloud
                    onClicked: root.dashboard.DeleteMultipleFilesCommand.execute()
                }
                Action {
                    objectName: "AddTagsToCloudButton"; content: qsTr("Add tags")
                    visible: root.control !== null && root.control.isSelectedAllOnlineFile
                    onClicked: root.dashboard.AddMultileFilesTagCommand.execute()
                }
            }
        }
    }
}
