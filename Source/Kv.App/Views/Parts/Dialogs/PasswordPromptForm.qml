import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// Asks for the password of a protected document. A wrong one shows a line
// under the box and keeps the form open until the password is edited.
Rectangle {
    id: root
    objectName: "PasswordPromptForm"
    required property QtObject form
    width: 380
    height: content.implicitHeight + 40
    color: KvTheme.colour("Theme.Colour.Surface")
    radius: 4

    Component.onCompleted: {
        KvTheme.registerRoot()
        passwordBox.forceActiveFocus()
    }

    // After a wrong password the box takes the keys again, its text selected.
    Connections {
        target: root.form
        function onChanged() {
            if (root.form.isInvalidPassword) {
                passwordBox.forceActiveFocus()
                passwordBox.selectAll()
            }
        }
    }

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
        TextField {
            id: passwordBox
            objectName: "PasswordBox"
            width: parent.width
            echoMode: TextInput.Password
            Accessible.name: title.text
            onTextEdited: root.form.setPassword(text)
            onAccepted: if (root.form.canUnlock) root.form.unlock()
        }
        Text {
            objectName: "InvalidPasswordText"
            width: parent.width
            visible: root.form.isInvalidPassword
            color: "#e05252"
            wrapMode: Text.Wrap
            text: qsTr("The password is not correct.")
        }
        Row {
            spacing: 8
            Button {
                objectName: "UnlockButton"
                enabled: root.form.canUnlock
                text: qsTr("Unlock")
                onClicked: root.form.unlock()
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
