import QtQuick
import QtQuick.Controls
import Kestrova.Themes
import QtQuick.Layouts

// The bookmark form inside a modal: its title, its page and the submit.
// The title box has the focus once the form is in its frame.
FocusScope {
    id: root
    objectName: "BookmarkFormV2"
    required property QtObject form
    implicitWidth: 380
    implicitHeight: column.implicitHeight + 40
    focus: true

    Rectangle {
        anchors.fill: parent
        color: "#2b2b2b"
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12
        TextField {
            id: bookmarkTitleTextBox
            objectName: "BookmarkTitleTextBox"
            Accessible.name: qsTr("Bookmark title")
            Layout.fillWidth: true
            focus: true
            text: root.form.bookmarkTitle
            onTextEdited: root.form.bookmarkTitle = text
        }
        RowLayout {
            spacing: 8
            SpinBox {
                id: pagesBox
                objectName: "PagesBox"
                Accessible.name: qsTr("Page")
                from: 1
                to: Math.max(1, root.form.maxDocumentPageNumber)
                value: root.form.bookmarkPageNumber
                editable: true
                onValueModified: root.form.bookmarkPageNumber = value
            }
            IconButton {
                objectName: "SetCurrentPageButton"
                label: qsTr("Use the current page")
                text: "\u21BA"
                onClicked: root.form.setCurrentPage()
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            Button {
                objectName: "SubmitButton"
                enabled: root.form.canSubmit
                text: root.form.saveButtonText
                onClicked: root.form.submit()
            }
            Button {
                objectName: "CancelButton"
                text: qsTr("Cancel")
                onClicked: root.form.cancel()
            }
        }
    }
}
