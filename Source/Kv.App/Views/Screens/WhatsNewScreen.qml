import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// What this release brings.
Rectangle {
    id: root
    objectName: "WhatsNewScreen"
    Component.onCompleted: KvTheme.registerRoot()
    implicitWidth: 1000
    implicitHeight: 640
    color: KvTheme.colour("Theme.Colour.Surface")
    radius: 8

    ColumnLayout {
        anchors { fill: parent; margins: 32 }
        spacing: 18
        Text {
            Accessible.role: Accessible.Heading
            Accessible.name: text
            objectName: "WhatsNewTitle"
            text: qsTr("What's new")
            font.pixelSize: 28
            font.bold: true
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        Repeater {
            model: [
                { title: qsTr("Tips where you need them"), body: qsTr("Short hints now appear the first few times you reach for a feature.") },
                { title: qsTr("Your default PDF application"), body: qsTr("Kestrova can now open your PDF files from the file manager.") },
                { title: qsTr("A quicker start"), body: qsTr("Tips and progress keep you company while the application starts.") }
            ]
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Label {
                    text: modelData.title
                    font.pixelSize: 18
                    color: KvTheme.colour("Theme.Colour.Foreground")
                }
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: modelData.body
                    color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                }
            }
        }
        Item { Layout.fillHeight: true }
    }
}
