import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// Reporting a problem or sending a suggestion: the form, the attachments
// of an issue and the send.
Rectangle {
    id: root
    objectName: "TicketDialogView"
    required property QtObject viewModel
    readonly property QtObject ticket: root.viewModel ? root.viewModel.Ticket : null
    implicitWidth: 560
    implicitHeight: form.implicitHeight + 48
    color: KvTheme.colour("Theme.Colour.Surface")
    radius: 8

    readonly property color errorColour: "#C42B1C"
    readonly property color lightGrey: "#FFD3D3D3"

    component FieldLabel: Label {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        color: KvTheme.colour("Theme.Colour.Foreground")
    }
    component ErrorText: Label {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        color: root.errorColour
    }

    ButtonEx {
        objectName: "CloseButton"
        toolTip: qsTr("Close")
        anchors { top: parent.top; right: parent.right; margins: 8 }
        content: "\u2715"
        onClicked: root.viewModel.CommandClose.execute()
    }

    ColumnLayout {
        id: form
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
        spacing: 10

        Label {
            objectName: "TitleText"
            Layout.fillWidth: true
            Layout.rightMargin: 32
            wrapMode: Text.Wrap
            font.pixelSize: 20
            color: KvTheme.colour("Theme.Colour.Foreground")
            text: root.viewModel.Title
        }
        Label {
            objectName: "DescriptionText"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            color: KvTheme.colour("Theme.Colour.SecondaryForeground")
            text: root.viewModel.Description
        }

        FieldLabel {
            objectName: "WhereDescriptionText"
            text: root.viewModel.WhereDescription
            color: root.viewModel.IsCategoryValid ? KvTheme.colour("Theme.Colour.Foreground") : root.errorColour
        }
        ComboBox {
            objectName: "CategoryBox"
            Accessible.name: root.viewModel.WhereDescription
            Layout.fillWidth: true
            model: root.viewModel.Categories
            currentIndex: root.ticket ? Math.max(0, model.indexOf(root.ticket.Category)) : 0
            onActivated: (index) => root.ticket.Category = model[index]
        }
        ErrorText {
            objectName: "CategoryError"
            visible: !root.viewModel.IsCategoryValid
            text: qsTr("Please choose a category.")
        }

        FieldLabel {
            objectName: "DetailsDescriptionText"
            text: root.viewModel.DetailsDescription
        }
        TextArea {
            id: comments
            objectName: "CommentsBox"
            Accessible.name: root.viewModel.DetailsDescription
            Layout.fillWidth: true
            Layout.preferredHeight: 96
            wrapMode: TextEdit.Wrap
            placeholderText: root.viewModel.DetailsPlaceholder
            text: root.ticket ? root.ticket.Comments : ""
            onTextChanged: if (root.ticket && root.ticket.Comments !== text) root.ticket.Comments = text
            states: [State { name: "Normal" }, State { name: "Error" }]
            background: Rectangle {
                border.width: 1
                border.color: comments.state === "Error" ? root.errorColour : KvTheme.colour("Theme.Colour.Border")
                color: "transparent"
                radius: 4
            }
        }
        ErrorText {
            objectName: "CommentsError"
            visible: root.ticket ? !root.ticket.IsCommentValid : false
            text: qsTr("Please describe what happened.")
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            ColumnLayout {
                Layout.fillWidth: true
                FieldLabel { text: qsTr("Name") }
                TextField {
                    objectName: "NameBox"
                    Accessible.name: qsTr("Name")
                    Layout.fillWidth: true
                    text: root.ticket ? root.ticket.UserName : ""
                    onTextEdited: root.ticket.UserName = text
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                FieldLabel { text: qsTr("E-mail (optional)") }
                TextField {
                    id: email
                    objectName: "EmailBox"
                    Accessible.name: qsTr("E-mail (optional)")
                    Layout.fillWidth: true
                    text: root.ticket ? root.ticket.EmailAddress : ""
                    onTextEdited: root.ticket.EmailAddress = text
                    states: [State { name: "Normal" }, State { name: "Error" }]
                    color: email.state === "Error" ? root.errorColour : KvTheme.colour("Theme.Colour.Foreground")
                }
            }
        }
        ErrorText {
            objectName: "EmailError"
            visible: root.ticket ? !root.ticket.IsEmailValid : false
            text: qsTr("Please enter a valid e-mail address, or none.")
        }

        ColumnLayout {
            objectName: "AttachmentArea"
            Layout.fillWidth: true
            visible: root.viewModel.IsAttachmentVisible
            spacing: 6
            FieldLabel { text: qsTr("Attachments (up to five files under 20 MB)") }
            Column {
                objectName: "AttachmentList"
                Layout.fillWidth: true
                spacing: 4
            }
            Item {
                objectName: "DropArea"
                Layout.fillWidth: true
                Layout.preferredHeight: 64
                Rectangle {
                    id: dropZone
                    objectName: "DropZone"
                    anchors.fill: parent
                    radius: 6
                    color: "transparent"
                    border.width: 2
                    border.color: root.lightGrey
                    Label {
                        anchors.centerIn: parent
                        color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                        text: qsTr("Drop files here")
                    }
                }
                DropArea {
                    anchors.fill: parent
                    onEntered: (drag) => { dropZone.border.color = "#FF00FF00"; drag.accept(Qt.CopyAction) }
                    onExited: dropZone.border.color = root.lightGrey
                    onDropped: (drop) => {
                        dropZone.border.color = root.lightGrey
                        drop.accept(Qt.CopyAction)
                        root.viewModel.CommandDropFiles.execute(drop.urls)
                    }
                }
            }
            ButtonEx {
                objectName: "BrowseButton"
                content: qsTr("Browse files")
                onClicked: root.viewModel.CommandOpenFilePicker.execute()
            }
        }

        CheckBox {
            objectName: "AcknowledgeBox"
            Layout.fillWidth: true
            text: qsTr("I agree that the details above, and any files I attach, are sent to the support team to look into this report.")
            checked: root.viewModel.IsTermAcknowledged
            onToggled: root.viewModel.IsTermAcknowledged = checked
            // The whole agreement, wrapped: a cut consent text is no consent.
            contentItem: Text {
                text: parent.text
                font: parent.font
                wrapMode: Text.Wrap
                verticalAlignment: Text.AlignVCenter
                leftPadding: parent.indicator.width + parent.spacing
                color: KvTheme.colour("Theme.Colour.Foreground")
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            ButtonEx {
                objectName: "CancelButton"
                content: qsTr("Cancel")
                onClicked: root.viewModel.CommandClose.execute()
            }
            ButtonEx {
                objectName: "SubmitButton"
                content: qsTr("Submit")
                enabled: root.viewModel.CommandSubmit.enabled
                onClicked: root.viewModel.CommandSubmit.execute()
            }
        }
    }
}
