import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// The Discover page: the maker's note-taking product, and a button that
// opens its web page.
Rectangle {
    id: root
    objectName: "DiscoverFerntack"
    property QtObject viewModel
    implicitWidth: 640
    implicitHeight: column.implicitHeight + 48
    color: KvTheme.colour("Theme.Colour.Surface")

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 24
        spacing: 14

        Text {
            Accessible.role: Accessible.Heading
            Accessible.name: text
            text: qsTr("Discover Ferntack")
            font.pixelSize: 22
            font.bold: true
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        Text {
            objectName: "DiscoverContent"
            width: parent.width
            wrapMode: Text.Wrap
            text: qsTr("Ferntack keeps your handwritten notes, sketches and lists together, from the same makers as Kestrova.")
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        Column {
            spacing: 6
            Repeater {
                model: [qsTr("Write and sketch with your pen on endless pages"),
                        qsTr("Find any note by the words you wrote"),
                        qsTr("Carry your notebooks to every device")]
                delegate: Text {
                    required property string modelData
                    text: "\u2022  " + modelData
                    color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                }
            }
        }
        ButtonEx {
            objectName: "BeginForFreeButton"
            content: qsTr("Begin for free")
            onClicked: root.viewModel.CommandBeginForFree.execute()
        }
    }
}
