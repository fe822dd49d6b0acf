import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// The rename dialog: the document's thumbnail, its title with a counter
// against the limit, the length and request errors, rename and cancel.
Rectangle {
    id: root
    property var viewModel: null
    readonly property bool formError: !!root.viewModel && root.viewModel.IsFormError
    readonly property var hostWindow: Window.window

    implicitWidth: 440
    implicitHeight: column.implicitHeight + 48
    color: KvTheme.colour("Theme.Colour.Surface")

    function focusTitle() {
        titleBox.forceActiveFocus(Qt.OtherFocusReason);
        titleBox.selectAll();
    }
    onHostWindowChanged: if (hostWindow) focusTitle()
    Component.onCompleted: if (hostWindow) focusTitle()

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: 24
        spacing: 12

        Text {
            Accessible.role: Accessible.Heading
            Accessible.name: text
            font.pixelSize: 20
            font.bold: true
            color: KvTheme.colour("Theme.Colour.Foreground")
            text: qsTr("Rename document")
        }

        Rectangle {
            objectName: "ActionErrorPanel"
            visible: !!root.viewModel && root.viewModel.IsActionError
            width: parent.width
            height: actionErrorText.implicitHeight + 16
            radius: 4
            color: "#1AE53935"
            Text {
                id: actionErrorText
                anchors.fill: parent
                anchors.margins: 8
                wrapMode: Text.WordWrap
                color: KvTheme.colour("Theme.Colour.Error")
                text: qsTr("The document could not be renamed. Please try again.")
            }
        }

        Rectangle {
            objectName: "ThumbnailFrame"
            anchors.horizontalCenter: parent.horizontalCenter
            readonly property int limit: root.viewModel ? root.viewModel.MaxThumbnailDimension : 185
            width: thumbnail.status === Image.Ready ? Math.min(limit, thumbnail.implicitWidth) : limit * 0.75
            height: thumbnail.status === Image.Ready ? Math.min(limit, thumbnail.implicitHeight) : limit
            border.color: KvTheme.colour("Theme.Colour.Border")
            color: "white"
            Image {
                id: thumbnail
                objectName: "Thumbnail"
                anchors.fill: parent
                anchors.margins: 1
                fillMode: Image.PreserveAspectFit
                source: root.viewModel ? root.viewModel.Thumbnail : ""
            }
        }

        Text {
            objectName: "TitleLabel"
            color: root.formError ? KvTheme.colour("Theme.Colour.Error") : KvTheme.colour("Theme.Colour.Foreground")
            text: qsTr("Title")
        }

        TextField {
            id: titleBox
            objectName: "TitleTextBox"
            Accessible.name: qsTr("Title")
            width: parent.width
            maximumLength: root.viewModel ? root.viewModel.MaxTitleSize : 150
            text: root.viewModel ? root.viewModel.Title : ""
            onTextEdited: if (root.viewModel) root.viewModel.Title = text
            background: Rectangle {
                objectName: "TitleBorder"
                radius: 4
                color: KvTheme.colour("Theme.Colour.Background")
                border.width: root.formError ? 2 : 1
                border.color: root.formError ? KvTheme.colour("Theme.Colour.Error") : KvTheme.colour("Theme.Colour.Border")
            }
            Keys.onPressed: (event) => {
                if (!root.viewModel)
                    return;
                if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                    if (root.viewModel.UpdateCommand.enabled)
                        root.viewModel.UpdateCommand.execute();
                    event.accepted = true;
                } else if (event.key === Qt.Key_Escape) {
                    root.viewModel.CancelCommand.execute();
                    event.accepted = true;
                } else if (root.viewModel.Title.length >= root.viewModel.MaxTitleSize) {
                    // A key at the limit shows why nothing more is typed.
                    root.viewModel.IsFormError = true;
                }
            }
        }

        Item {
            width: parent.width
            height: Math.max(formErrorPanel.height, counter.implicitHeight)
            Row {
                id: formErrorPanel
                objectName: "FormErrorPanel"
                visible: root.formError
                spacing: 4
                Text {
                    color: KvTheme.colour("Theme.Colour.Error")
                    text: qsTr("The title is too long.")
                }
            }
            Text {
                id: counter
                objectName: "TitleLimitText"
                anchors.right: parent.right
                color: root.formError ? KvTheme.colour("Theme.Colour.Error") : KvTheme.colour("Theme.Colour.SecondaryForeground")
                text: root.viewModel ? root.viewModel.TitleLimitText : ""
            }
        }

        Row {
            anchors.right: parent.right
            spacing: 8
            ButtonEx {
                objectName: "CancelButton"
                content: qsTr("Cancel")
                onClicked: if (root.viewModel) root.viewModel.CancelCommand.execute()
            }
            ButtonEx {
                objectName: "RenameButton"
                content: qsTr("Rename")
                isBusy: !!root.viewModel && root.viewModel.IsUpdating
                enabled: !!root.viewModel && root.viewModel.UpdateCommand.enabled
                onClicked: if (root.viewModel) root.viewModel.UpdateCommand.execute()
            }
        }
    }
}
