import QtQuick
import QtQuick.Controls
import Kestrova.Themes
import Kestrova.Dashboard

// The tag panel's markup: the document or the chosen files, every known tag
// as a chip, and the box for a new one. What a tap or a key does is the
// control's.
Item {
    id: root
    objectName: "FileTagsPanel"
    property Item control
    readonly property QtObject dashboard: control ? control.dashboard : null
    readonly property QtObject detail: dashboard !== null ? dashboard.SelectedFileTagsDetail : null
    readonly property bool multi: dashboard !== null && dashboard.IsMultiSelect
    readonly property bool busy: control !== null && control.isBusy
    implicitWidth: 320
    implicitHeight: 560

    // One chosen file of the multi-selection: its thumbnail and name.
    component SelectedFileSlot: Column {
        id: slot
        property QtObject item: null
        readonly property QtObject file: item !== null ? item.File : null
        visible: item !== null
        spacing: 2
        Rectangle {
            width: slot.file !== null ? slot.file.ListThumbnailWidth : 0
            height: slot.file !== null ? slot.file.ListThumbnailHeight : 0
            color: "white"
            border.color: KvTheme.colour("Theme.Colour.Border")
            DashboardThumbnail {
                anchors.fill: parent
                fit: true
                image: slot.file !== null ? slot.file.ListThumbnail : null
            }
        }
        Text {
            width: 80
            elide: Text.ElideRight
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: KvTheme.colour("Theme.Colour.Foreground")
            text: slot.file !== null ? slot.file.Name : ""
        }
    }

    Rectangle {
        anchors.fill: parent
        color: KvTheme.colour("Theme.Colour.Surface")
        border.color: KvTheme.colour("Theme.Colour.Border")
    }

    Column {
        anchors { fill: parent; margins: 16 }
        spacing: 12

        Item {
            width: parent.width
            height: 32
            Text {
                objectName: "TitleText"
                anchors { left: parent.left; right: close.left; verticalCenter: parent.verticalCenter }
                visible: !root.multi
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 16; font.bold: true
                color: KvTheme.colour("Theme.Colour.Foreground")
                text: root.detail !== null ? root.detail.Name : ""
            }
            ButtonEx {
                id: close
                objectName: "CloseButton"
                toolTip: qsTr("Close")
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                height: 28
                content: "\u2715"
                Accessible.name: qsTr("Close")
                onClicked: root.dashboard.CloseFileTagsDetailCommand.execute()
            }
        }

        Column {
            objectName: "MultiSelectPanel"
            visible: root.multi
            spacing: 6
            Row {
                spacing: 8
                SelectedFileSlot { objectName: "SelectedFile1Group"; item: root.control ? root.control.selectedFile1 : null }
                SelectedFileSlot { objectName: "SelectedFile2Group"; item: root.control ? root.control.selectedFile2 : null }
                SelectedFileSlot { objectName: "SelectedFile3Group"; item: root.control ? root.control.selectedFile3 : null }
            }
            Text {
                objectName: "SelectedCountText"
                font.pixelSize: 12
                color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                text: qsTr("%1 files").arg(root.control ? root.control.selectedCount : 0)
            }
        }

        Text {
            id: tagCount
            objectName: "TagCountTextBlock"
            visible: root.detail !== null && root.detail.HasTag
            font.pixelSize: 12
            color: KvTheme.colour("Theme.Colour.SecondaryForeground")
            text: qsTr("Tags on this document: %1").arg(root.dashboard !== null ? root.dashboard.SelectedTagCount : 0)
        }

        Flow {
            width: parent.width
            spacing: 6
            Repeater {
                id: tagsList
                objectName: "TagsList"
                model: root.dashboard !== null ? root.dashboard.AllTagsList : null
                delegate: Rectangle {
                    id: chip
                    objectName: "TagChip"
                    required property int index
                    readonly property QtObject tag: root.control ? root.control.tagAt(index) : null
                    readonly property bool marked: tag !== null && tag.IsSelected
                    readonly property string tagName: tag !== null ? tag.Name : ""
                    property alias flyout: removal
                    height: 28
                    width: chipRow.implicitWidth + 20
                    radius: 14
                    color: marked ? KvTheme.colour("Theme.Colour.Accent")
                         : chipHover.hovered ? KvTheme.colour("Theme.Colour.Hover") : "transparent"
                    border.color: KvTheme.colour("Theme.Colour.Border")
                    HoverHandler { id: chipHover }
                    TapHandler { onTapped: root.control.tagTapped(chip, chip.index) }
                    activeFocusOnTab: true
                    Accessible.role: Accessible.CheckBox
                    Accessible.name: chip.tagName
                    Accessible.checked: chip.marked
                    Accessible.onPressAction: root.control.tagTapped(chip, chip.index)
                    Accessible.onToggleAction: root.control.tagTapped(chip, chip.index)
                    Keys.onReturnPressed: root.control.tagTapped(chip, chip.index)
                    Keys.onEnterPressed: root.control.tagTapped(chip, chip.index)
                    Keys.onSpacePressed: root.control.tagTapped(chip, chip.index)
                    border.width: activeFocus ? 2 : 1
                    Row {
                        id: chipRow
                        anchors.centerIn: parent
                        spacing: 4
                        Text {
                            objectName: "SelectedMark"
                            visible: chip.marked
                            text: "\u2713"
                            color: KvTheme.colour("Theme.Colour.AccentForeground")
                        }
                        Text {
                            objectName: "AddIcon"
                            visible: !chip.marked
                            text: "+"
                            color: KvTheme.colour("Theme.Colour.Foreground")
                        }
                        Text {
                            objectName: "ChipText"
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            color: chip.marked ? KvTheme.colour("Theme.Colour.AccentForeground") : KvTheme.colour("Theme.Colour.Foreground")
                            text: chip.tagName
                        }
                    }
                    Popup {
                        id: removal
                        objectName: "RemovalFlyout"
                        // Takes the keys while open: Tab moves through it, Escape closes it.
                        focus: true
                        y: chip.height + 4
                        padding: 8
                        Column {
                            spacing: 6
                            Text {
                                textFormat: Text.PlainText
                                color: KvTheme.colour("Theme.Colour.Foreground")
                                text: qsTr("Remove the tag \u201C%1\u201D?").arg(chip.tagName)
                            }
                            ButtonEx {
                                objectName: "ConfirmRemoveButton"
                                height: 28
                                content: qsTr("Remove")
                                onClicked: root.control.confirmDeleteTag(this, chip.tagName)
                            }
                        }
                    }
                }
            }
        }

        Row {
            width: parent.width
            spacing: 8
            TextField {
                id: box
                objectName: "TagTextBox"
                width: parent.width - add.width - ring.width - 16
                maximumLength: root.control ? root.control.maxTagCharacters : 50
                placeholderText: qsTr("New tag")
                Accessible.name: placeholderText
                text: root.control ? root.control.newTagText : ""
                onTextEdited: root.control.newTagText = text
                Keys.onPressed: (event) => {
                    if (root.control.tagTextBoxKeyDown(event.key, box.text))
                        event.accepted = true;
                }
            }
            ButtonEx {
                id: add
                objectName: "AddButton"
                height: box.height
                content: qsTr("Add")
                enabled: !root.busy
                onClicked: root.control.addTag(root.control.newTagText)
            }
            BusyIndicator {
                id: ring
                objectName: "ProgressRing"
                width: 28; height: 28
                visible: root.busy
                running: visible
            }
        }
        Text {
            objectName: "TagCharactersLimitIndicator"
            font.pixelSize: 11
            color: KvTheme.colour("Theme.Colour.SecondaryForeground")
            text: root.control ? root.control.limitText : ""
        }
    }
}
