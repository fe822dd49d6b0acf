import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// What the upload question's answers send, and where it goes.
ColumnLayout {
    objectName: "LearnMoreAboutPrivacy"
    spacing: 6
    width: 400
    Label {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        font.bold: true
        text: qsTr("Your privacy")
    }
    Label {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: qsTr("The app's logs hold what it did and which errors it met, not the content of your documents. "
                   + "A document and its cloud data are sent only if you choose \"Logs and document\". "
                   + "Everything goes to our help desk over an encrypted connection and is used only to look into your report.")
    }
}
