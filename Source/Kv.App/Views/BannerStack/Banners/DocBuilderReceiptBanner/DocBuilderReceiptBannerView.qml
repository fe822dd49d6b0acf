import QtQuick
import QtQuick.Layouts
import Kestrova.Themes

// A new document from the builder: its title, pages and size, and what to
// do with it next.
Rectangle {
    id: root
    required property QtObject viewModel
    implicitWidth: Math.max(_Row.implicitWidth + 32, 420)
    implicitHeight: _Row.implicitHeight + 20
    color: KvTheme.colour("Theme.Colour.Surface")
    radius: 6

    RowLayout {
        id: _Row
        anchors.fill: parent
        anchors.margins: 10
        spacing: 8

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                objectName: "Title"
                Layout.fillWidth: true
                text: root.viewModel.Title
                // A file's name is the user's text: never markup.
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: KvTheme.colour("Theme.Colour.Foreground")
            }
            Text {
                objectName: "Subtitle"
                text: root.viewModel.Subtitle
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: KvTheme.colour("Theme.Colour.SecondaryForeground")
            }
        }
        ButtonEx {
            objectName: "EditButton"
            content: qsTr("Edit")
            onClicked: root.viewModel.EditCommand.execute()
        }
        ButtonEx {
            objectName: "SaveAsButton"
            content: qsTr("Save as")
            onClicked: root.viewModel.SaveAsCommand.execute()
        }
        ButtonEx {
            objectName: "ShareButton"
            visible: root.viewModel.IsStoreAndShareAvailable
            content: qsTr("Share")
            onClicked: root.viewModel.ShareCommand.execute()
        }
        ButtonEx {
            objectName: "CloseButton"
            toolTip: qsTr("Close")
            content: "\u2715"
            onClicked: root.viewModel.CloseCommand.execute()
        }
    }
}
