import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// One line of a file's tags: the chips are made by the code-behind, which
// hides those past the maximum width and counts them in a last chip.
Item {
    id: root
    objectName: "DocumentTagsListItem"
    property real maximumWidth: 200
    property QtObject addTagCommand: null
    readonly property Item tagContainer: container
    implicitWidth: Math.min(root.maximumWidth, row.implicitWidth)
    implicitHeight: 24
    width: implicitWidth
    height: implicitHeight

    // A chip: its text is its tag's name, shown as plain text.
    property Component chip: Component {
        Rectangle {
            id: chipRoot
            property string tagName: ""
            height: 22
            width: label.implicitWidth + 16
            radius: 11
            color: KvTheme.colour("Theme.Colour.Hover")
            border.color: KvTheme.colour("Theme.Colour.Border")
            Text {
                id: label
                objectName: "ChipText"
                anchors.centerIn: parent
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: KvTheme.colour("Theme.Colour.Foreground")
                text: chipRoot.tagName
            }
        }
    }

    Row {
        id: row
        spacing: 4
        Row {
            id: container
            objectName: "TagContainer"
            spacing: 4
        }
        ButtonEx {
            objectName: "AddTagButton"
            height: 22
            visible: root.addTagCommand !== null
            content: "+"
            toolTip: qsTr("Add a tag")
            onClicked: root.addTagCommand.execute()
        }
    }
}
