import QtQuick
import QtQuick.Controls
import Kestrova.Themes
import Kestrova.Dashboard

// The search bar: every keystroke writes SearchText; the add button's menu
// offers the ways to start a document and closes on each; the open button
// opens a file from disk.
Item {
    id: root
    objectName: "DashboardSearchView"
    property QtObject viewModel: null
    implicitHeight: 40
    height: implicitHeight

    // While files are multi-selected, a release on the bar ends the
    // multi-selection; underneath the bar's controls, which stay usable.
    MouseArea {
        objectName: "LightDismissLayer"
        anchors.fill: parent
        visible: root.viewModel !== null && root.viewModel.IsMultiSelect
        enabled: visible
        onReleased: DashboardRules.endMultiSelect(root.viewModel)
    }

    Row {
        anchors.fill: parent
        spacing: 8

        TextField {
            id: box
            objectName: "SearchBox"
            width: parent.width - addButton.width - openButton.width - 16
            height: parent.height
            placeholderText: qsTr("Search")
            Accessible.name: qsTr("Search documents")
            activeFocusOnTab: true
            text: root.viewModel ? root.viewModel.SearchText : ""
            onTextEdited: if (root.viewModel) root.viewModel.SearchText = text
            Keys.onEscapePressed: { if (text.length > 0) { text = ""; root.viewModel.SearchText = "" } }
            TapHandler { onTapped: box.forceActiveFocus() }
        }
        Button {
            id: addButton
            objectName: "AddButton"
            height: parent.height
            text: qsTr("New")
            activeFocusOnTab: true
            onClicked: addFlyout.open()

            Popup {
                id: addFlyout
                objectName: "AddFlyout"
                // Takes the keys while open: Tab moves through it, Escape closes it.
                focus: true
                y: addButton.height
                // A tap outside dismisses it.
                closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
                contentItem: Column {
                    objectName: "AddFlyoutList"
                    Repeater {
                        model: [
                            { name: "OpenFromFolder", text: qsTr("Open a file"), command: "OpenLocalFileCommand" },
                            { name: "PinFolder", text: qsTr("Pinned folders"), command: "OpenPinnedFolderCommand" },
                            { name: "CreateBlankDocument", text: qsTr("Blank document"), command: "NewBlankDocumentCommand" },
                            { name: "CreateNotebookPaper", text: qsTr("Notebook"), command: "NewNotebookPaperCommand" },
                            { name: "CreateOtherTemplate", text: qsTr("From a template"), command: "NewDocumentWithTemplateCommand" },
                            { name: "DocBuilderMerge", text: qsTr("Combine documents"), command: "CombineFilesCommand" },
                            { name: "OtherAdvancedOptions", text: qsTr("More options"), command: "NewFileWithAdvancedOptionsCommand" }
                        ]
                        delegate: ItemDelegate {
                            required property var modelData
                            objectName: modelData.name + "Action"
                            width: 220
                            text: modelData.text
                            onClicked: {
                                addFlyout.close()
                                if (root.viewModel)
                                    root.viewModel[modelData.command].execute()
                            }
                        }
                    }
                }
            }
        }
        Button {
            id: openButton
            objectName: "OpenButton"
            height: parent.height
            text: qsTr("Open")
            activeFocusOnTab: true
            onClicked: if (root.viewModel) root.viewModel.OpenLocalFileCommand.execute()
        }
    }
}
