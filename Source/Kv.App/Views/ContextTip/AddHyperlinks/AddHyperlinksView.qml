import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Kestrova.Themes

// Points at the hyperlink tool: how to add a link, and a box not to be told again.
Item {
    id: root
    objectName: "AddHyperlinksView"
    required property QtObject viewModel

    Shape {
        objectName: "path"
        anchors { horizontalCenter: tip.horizontalCenter; bottom: tip.top }
        width: 20; height: 10
        ShapePath {
            fillColor: KvTheme.colour("Theme.Colour.Surface")
            strokeColor: "transparent"
            startX: 0; startY: 10
            PathLine { x: 10; y: 0 }
            PathLine { x: 20; y: 10 }
        }
    }
    Rectangle {
        id: tip
        objectName: "tip"
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 90 }
        width: 340
        height: column.implicitHeight + 32
        radius: 8
        color: KvTheme.colour("Theme.Colour.Surface")
        border.color: "#33000000"
        Rectangle {
            objectName: "rect"
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
            width: 4
            radius: 2
            color: "#009BE6"
        }
        Column {
            id: column
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 10
            Text {
                Accessible.role: Accessible.Heading
                Accessible.name: text
                width: parent.width
                text: qsTr("Add hyperlinks")
                font.pixelSize: 16
                font.bold: true
                color: KvTheme.colour("Theme.Colour.Foreground")
            }
            Label {
                width: parent.width
                wrapMode: Text.Wrap
                text: qsTr("Draw an area on the page, then choose where the link goes: another page or a web address.")
                color: KvTheme.colour("Theme.Colour.SecondaryForeground")
            }
            Row {
                spacing: 12
                CheckBox {
                    objectName: "DismissPermanentlyCheckBox"
                    text: qsTr("Don't show again")
                    checked: root.viewModel.IsDismissPromptPermanently
                    onToggled: root.viewModel.IsDismissPromptPermanently = checked
                }
                Button {
                    objectName: "btnClose"
                    text: qsTr("Got it")
                    onClicked: root.viewModel.CommandClose.execute()
                }
            }
        }
    }
}
