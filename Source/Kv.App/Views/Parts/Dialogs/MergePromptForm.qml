import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// A plain question before documents are merged: confirm or cancel.
Rectangle {
    id: root
    objectName: "MergePromptForm"
    required property QtObject form
    width: 380
    height: content.implicitHeight + 40
    color: KvTheme.colour("Theme.Colour.Surface")
    radius: 4

    Component.onCompleted: {
        KvTheme.registerRoot()
        submitButton.forceActiveFocus()
    }

    Column {
        id: content
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12
        Text {
            objectName: "FormTitle"
            width: parent.width
            color: KvTheme.colour("Theme.Colour.Foreground")
            font.pixelSize: 18
            wrapMode: Text.Wrap
            text: qsTr("Merge the documents into one?")
        }
        Row {
            spacing: 8
            Button {
                id: submitButton
                objectName: "SubmitButton"
                enabled: root.form.canSubmit
                text: qsTr("Merge")
                onClicked: root.form.submit()
            }
            Button {
                objectName: "CancelButton"
                enabled: root.form.canCancel
                text: qsTr("Cancel")
                onClicked: root.form.cancel()
            }
        }
    }
    Keys.onEscapePressed: root.form.cancel()
}
