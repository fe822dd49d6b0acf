import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// A legacy form asking for one text (a note, a bookmark's title and its
// page), shown in the window's legacy form region over the page.
Rectangle {
    id: root
    objectName: "LegacyTextForm"
    required property QtObject form
    width: 380
    height: content.implicitHeight + 40
    color: KvTheme.colour("Theme.Colour.Surface")
    radius: 4

    // The form is made before it is placed in its region, and the region
    // shows after that: a focus taken while the form is not on the screen
    // does not hold (the keys went to the page), so it is taken again once
    // the form shows.
    property bool focusTaken: false
    readonly property var shownIn: Window.window
    function takeFocus() {
        if (root.focusTaken || !root.visible || !root.shownIn)
            return
        root.focusTaken = true
        field.forceActiveFocus()
        if (root.form.autoSelect)
            field.selectAll()
    }
    Component.onCompleted: {
        KvTheme.registerRoot()
        root.takeFocus()
    }
    onVisibleChanged: root.takeFocus()
    onShownInChanged: root.takeFocus()

    Column {
        id: content
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12
        Text {
            id: title
            objectName: "FormTitle"
            width: parent.width
            color: KvTheme.colour("Theme.Colour.Foreground")
            font.pixelSize: 18
            wrapMode: Text.Wrap
            text: root.form.title
        }
        TextArea {
            id: field
            objectName: "FormText"
            width: parent.width
            height: 96
            wrapMode: TextEdit.Wrap
            text: root.form.text
            Accessible.name: title.text
            onTextChanged: if (root.form.text !== text) root.form.text = text
        }
        Row {
            objectName: "FormPageRow"
            visible: root.form.hasPage
            spacing: 8
            Text {
                id: pageLabel
                anchors.verticalCenter: parent.verticalCenter
                color: KvTheme.colour("Theme.Colour.Foreground")
                text: qsTr("Page")
            }
            TextField {
                id: pageField
                objectName: "FormPage"
                width: 80
                inputMethodHints: Qt.ImhDigitsOnly
                validator: IntValidator { bottom: 0 }
                text: root.form.page > 0 ? String(root.form.page) : ""
                Accessible.name: pageLabel.text
                onTextEdited: root.form.page = text === "" ? 0 : parseInt(text)
            }
            Button {
                objectName: "SetCurrentPageButton"
                text: qsTr("Current page")
                onClicked: root.form.setCurrentPage()
            }
        }
        Row {
            spacing: 8
            Button {
                objectName: "SubmitButton"
                // A text of white space alone is no answer.
                enabled: field.text.trim().length > 0
                text: root.form.submitLabel !== "" ? root.form.submitLabel : qsTr("Save")
                onClicked: root.form.submit()
            }
            Button {
                objectName: "DeleteButton"
                visible: root.form.canDelete
                text: root.form.deleteLabel !== "" ? root.form.deleteLabel : qsTr("Delete")
                onClicked: root.form.remove()
            }
            Button {
                objectName: "CancelButton"
                text: root.form.cancelLabel !== "" ? root.form.cancelLabel : qsTr("Cancel")
                onClicked: root.form.cancel()
            }
        }
    }
    Keys.onEscapePressed: root.form.cancel()
}
