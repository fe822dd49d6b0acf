import QtQuick
import QtQuick.Controls
import Kestrova.Themes
import QtQuick.Layouts

// The menu over the selection. Every item follows the view model: its
// visibility, its command's enabled state and its texts; the property
// editor opens in a popup of its own.
Rectangle {
    id: root
    Component.onCompleted: KvTheme.registerRoot()
    objectName: "SelectionMenuView"

    property var viewModel: null
    // The property editor's content; set by the host once it exists.
    property Component editAnnotationsComponent: null

    readonly property bool linkMode: viewModel ? viewModel.ShowHyperLinkSelection === true : false
    // The popup follows IsEditing; its own closing writes it back.
    readonly property bool isEditing: viewModel ? viewModel.IsEditing === true : false
    onIsEditingChanged: isEditing ? editAnnotationsContainer.open() : editAnnotationsContainer.close()

    implicitWidth: content.implicitWidth + 16
    implicitHeight: content.implicitHeight + 12
    radius: 6
    color: KvTheme.colour("Theme.Colour.Surface")
    border.color: KvTheme.colour("Theme.Colour.Border")

    function shown(name) {
        return viewModel ? viewModel[name] === true : false
    }
    function enabledOf(name) {
        const command = viewModel ? viewModel[name] : null
        return command ? command.enabled === true : false
    }
    function run(name) {
        const command = viewModel ? viewModel[name] : null
        if (command && command.enabled)
            command.execute()
    }

    // An int of 32 bits as the user may type it: a sign, digits, blanks
    // around; the empty text too.
    function isPageText(text) {
        if (text === "")
            return true
        if (!/^\s*[+-]?\d+\s*$/.test(text))
            return false
        const value = Number(text.trim())
        return value >= -2147483648 && value <= 2147483647
    }

    ColumnLayout {
        id: content
        anchors.centerIn: parent
        spacing: 4

        // Link-destination mode.
        RowLayout {
            objectName: "LinkDestinationPanel"
            visible: root.linkMode
            spacing: 4
            ToolButton {
                objectName: "BackButton"
                text: qsTr("Back")
                onClicked: root.run("CommandBack")
            }
            Label {
                objectName: "LinkHeader"
                text: qsTr("Choose the link's destination")
            }
            IconToolButton {
                objectName: "PreviousPageButton"
                label: qsTr("Previous page")
                text: "\u2039"
                onClicked: root.run("CommandGoToPreviousPage")
            }
            TextField {
                id: pageBox
                objectName: "PageNumberBox"
                Accessible.name: qsTr("Page number")
                implicitWidth: 56
                // Set by hand, not bound: restoring a refused key assigns the
                // text, which would cut a binding and stop the box following
                // the page.
                readonly property string pageText: root.viewModel ? String(root.viewModel.PageSelectionCurrentPage) : ""
                property string lastAccepted: ""
                function showPage() {
                    if (text.trim() === "" || Number(text.trim()) !== Number(pageText) || pageText === "")
                        text = pageText
                    lastAccepted = text
                }
                onPageTextChanged: showPage()
                Component.onCompleted: showPage()
                onTextEdited: {
                    if (!root.isPageText(text)) {
                        const at = Math.max(cursorPosition - 1, 0)
                        text = lastAccepted
                        cursorPosition = Math.min(at, text.length)
                        return
                    }
                    lastAccepted = text
                    // The empty box keeps the last number.
                    if (text.trim() !== "" && root.viewModel)
                        root.viewModel.PageSelectionCurrentPage = Number(text.trim())
                }
                Keys.onReturnPressed: root.run("CommandGoToTypedPage")
                Keys.onEnterPressed: root.run("CommandGoToTypedPage")
            }
            IconToolButton {
                objectName: "NextPageButton"
                label: qsTr("Next page")
                text: "\u203a"
                onClicked: root.run("CommandGoToNextPage")
            }
            Button {
                objectName: "SaveLinkButton"
                text: root.viewModel ? (root.viewModel.SaveLinkText || "") : "Create Link"
                onClicked: root.run("CommandSaveLink")
            }
        }

        // The normal menu.
        ColumnLayout {
            objectName: "MainBorder"
            visible: !root.linkMode
            spacing: 4

            Rectangle {
                objectName: "TextSelectionBorder"
                visible: root.shown("TextIsSelected")
                Layout.preferredWidth: textBar.implicitWidth
                Layout.preferredHeight: textBar.implicitHeight
                color: "transparent"
                RowLayout {
                    id: textBar
                    objectName: "TextSelectionCommandBar"
                    spacing: 2
                    ToolButton { objectName: "UnselectTextButton"; text: qsTr("Unselect"); onClicked: root.run("CommandUnselectAll") }
                    Repeater {
                        model: [["Copy", "ShowCopyOption", "CommandCopySelected", qsTr("Copy")],
                                ["Redact", "ShowRedactOption", "CommandRedactSelectedText", qsTr("Redact")],
                                ["Highlight", "ShowHighlightOption", "CommandHighlightSelectedText", qsTr("Highlight")],
                                ["Underline", "ShowUnderlineOption", "CommandUnderlineSelectedText", qsTr("Underline")],
                                ["Strikeout", "ShowStrikeoutOption", "CommandStrikeoutSelectedText", qsTr("Strikeout")],
                                ["Squiggle", "ShowSquiggleOption", "CommandSquiggleSelectedText", qsTr("Squiggle")]]
                        RowLayout {
                            visible: root.shown(modelData[1])
                            spacing: 2
                            ToolSeparator {}
                            ToolButton {
                                objectName: modelData[0] + "TextButton"
                                text: modelData[3]
                                enabled: root.enabledOf(modelData[2])
                                onClicked: root.run(modelData[2])
                            }
                        }
                    }
                    ToolButton { objectName: "HyperlinkTextButton"; text: qsTr("Link"); onClicked: root.run("CommandHyperLinkSelectedText") }
                }
            }

            RowLayout {
                spacing: 6
                Rectangle {
                    objectName: "SelectedCountPanel"
                    visible: root.viewModel ? root.viewModel.SelectedElementCount !== 0 : false
                    implicitWidth: countText.implicitWidth + 12
                    implicitHeight: countText.implicitHeight + 6
                    radius: height / 2
                    color: KvTheme.colour("Theme.Colour.Accent")
                    Text {
                        id: countText
                        objectName: "SelectedCountText"
                        anchors.centerIn: parent
                        color: KvTheme.colour("Theme.Colour.AccentForeground")
                        text: root.viewModel ? String(root.viewModel.SelectedElementCount) : "0"
                    }
                }

                RowLayout {
                    id: elementBar
                    objectName: "AnnoationSelectionCommandBar"
                    visible: !root.shown("TextIsSelected")
                    spacing: 2
                    Repeater {
                        // Name, shown when, command, caption, follows the command's enabled state.
                        model: [["Delete", "ShowDeleteOption", "CommandDeleteSelected", qsTr("Delete"), false],
                                ["Edit", "ShowEditOption", "", qsTr("Edit"), false],
                                ["EditText", "ShowEditTextOption", "CommandEditTextOfSelected", qsTr("Edit text"), true],
                                ["Play", "ShowPlayOption", "CommandPlaySelected", qsTr("Play"), false],
                                ["Duplicate", "ShowDuplicateOption", "CommandDuplicateSelected", qsTr("Duplicate"), true],
                                ["Comment", "ShowCommentOption", "CommandCommentSelected", qsTr("Comment"), true],
                                ["Flatten", "ShowFlattenOption", "CommandFlattenSelected", qsTr("Flatten"), true],
                                ["Group", "ShowGroupAnnotations", "GroupCommand", qsTr("Group"), false],
                                ["Ungroup", "ShowUngroupAnnotations", "UngroupCommand", qsTr("Ungroup"), false],
                                ["SaveToMarkupLibrary", "ShowSaveToMarkupLibrary", "SaveToMarkupLibraryCommand", qsTr("Save to library"), false],
                                ["ApplyToPages", "ShowApplyToPagesOption", "CommandApplyToPagesSelected", qsTr("Apply to pages"), true],
                                ["CopyContent", "ShowCopyContent", "CopyContentCommand", qsTr("Copy content"), false],
                                ["CutContent", "ShowCutContent", "CutContentCommand", qsTr("Cut content"), false],
                                ["EraseContent", "ShowEraseContent", "EraseContentCommand", qsTr("Erase content"), false]]
                        RowLayout {
                            visible: root.shown(modelData[1])
                            spacing: 2
                            ToolSeparator {}
                            ToolButton {
                                objectName: modelData[0] + "Button"
                                text: modelData[3]
                                checkable: modelData[0] === "Comment"
                                checked: modelData[0] === "Comment" && root.shown("SelectionHasNote")
                                enabled: modelData[4] ? root.enabledOf(modelData[2]) : true
                                onClicked: {
                                    if (modelData[0] === "Edit") {
                                        root.viewModel.IsEditing = !root.viewModel.IsEditing
                                        return
                                    }
                                    // The toggle shows the note, not the click.
                                    if (checkable)
                                        checked = Qt.binding(() => modelData[0] === "Comment" && root.shown("SelectionHasNote"))
                                    const command = root.viewModel ? root.viewModel[modelData[2]] : null
                                    if (command && (command.enabled === undefined || command.enabled))
                                        command.execute()
                                }
                            }
                        }
                    }
                    IconToolButton {
                        objectName: "UnselectButton"
                        label: qsTr("Unselect")
                        text: "\u2715"
                        enabled: root.enabledOf("CommandUnselectAll")
                        onClicked: root.run("CommandUnselectAll")
                    }
                }
            }

            // Who made the selection.
            ColumnLayout {
                objectName: "ContributorsPanel"
                spacing: 2
                Label {
                    objectName: "SingleContributor"
                    visible: root.shown("ShowUserOption")
                    text: qsTr("Contributor")
                    font.pixelSize: 11
                    color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                }
                Label {
                    objectName: "MultipleContributors"
                    visible: root.shown("ShowMultipleContributors")
                    text: qsTr("%1 contributors").arg(root.viewModel ? root.viewModel.UserCount : 0)
                }
                Label {
                    objectName: "ContributorLine"
                    visible: !(root.viewModel && root.viewModel.LastEdited)
                    text: root.viewModel && root.viewModel.UserDetails ? root.viewModel.UserDetails : ""
                }
                Row {
                    objectName: "ContributorLineWithDate"
                    visible: !!(root.viewModel && root.viewModel.LastEdited)
                    spacing: 6
                    Label {
                        objectName: "ContributorName"
                        text: root.viewModel && root.viewModel.UserDetails ? root.viewModel.UserDetails : ""
                    }
                    Label {
                        objectName: "LastEditedText"
                        text: root.viewModel && root.viewModel.LastEdited ? root.viewModel.LastEdited : ""
                        color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                    }
                }
            }
        }
    }

    Popup {
        id: editAnnotationsContainer
        objectName: "EditAnnotationsContainer"
        y: root.height + 4
        padding: 8
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        // The editor takes the keyboard when it opens: the arrows walk its
        // rows, not the selection over the page.
        focus: true
        // However it closes, editing ends.
        onClosed: if (root.viewModel && root.viewModel.IsEditing) root.viewModel.IsEditing = false
        onOpened: editAnnotationsLoader.takeKeyboard()
        contentItem: Loader {
            id: editAnnotationsLoader
            objectName: "EditAnnotationsView"
            active: editAnnotationsContainer.visible
            sourceComponent: root.editAnnotationsComponent
            function takeKeyboard() {
                if (item && editAnnotationsContainer.opened && "takeKeyboard" in item)
                    item.takeKeyboard()
            }
            onLoaded: {
                item.focus = true
                if ("viewModel" in item)
                    item.viewModel = Qt.binding(() => root.viewModel ? root.viewModel.EditAnnotationsVM : null)
                takeKeyboard()
            }
        }
    }
}
