import QtQuick
import QtQuick.Controls
import Kestrova.Controls
import Kestrova.Themes

// A tool that works only on local files was reached for here.
Rectangle {
    id: root
    objectName: "UnavailableToolNotificationView"
    required property QtObject viewModel
    implicitWidth: 360
    implicitHeight: column.implicitHeight + 32
    radius: 8
    color: KvTheme.colour("Theme.Colour.Surface")
    border.color: "#33000000"

    Row {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
        spacing: 14
        Column {
            spacing: 4
            ToolIcon {
                objectName: "ToolIcon"
                width: 40; height: 40
                tool: root.viewModel.UnavailableTool
                stroke: KvTheme.colour("Theme.Colour.Foreground")
                fill: "transparent"
            }
            Label {
                objectName: "ToolName"
                width: 40
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                font.pixelSize: 10
                text: root.viewModel.ToolName
                color: KvTheme.colour("Theme.Colour.SecondaryForeground")
            }
        }
        Column {
            id: column
            width: parent.width - 54
            spacing: 8
            Text {
                Accessible.role: Accessible.Heading
                Accessible.name: text
                objectName: "TitleText"
                width: parent.width
                wrapMode: Text.Wrap
                font.pixelSize: 16
                font.bold: true
                text: root.viewModel.TitleText
                color: KvTheme.colour("Theme.Colour.Foreground")
            }
            Label {
                objectName: "BodyText"
                width: parent.width
                wrapMode: Text.Wrap
                text: root.viewModel.BodyText
                color: KvTheme.colour("Theme.Colour.SecondaryForeground")
            }
            Button {
                objectName: "FeatureWantedButton"
                text: qsTr("I want this feature")
                onClicked: root.viewModel.FeatureWantedCommand.execute()
            }
        }
    }
}
