import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// One option row of the calibration form: a round mark, filled while
// selected, and its text; a click runs the command.
Item {
    id: root
    property var command
    property string text
    property bool isSelected: false
    implicitWidth: row.implicitWidth
    implicitHeight: 28
    activeFocusOnTab: true
    Accessible.role: Accessible.RadioButton
    Accessible.name: root.text
    Accessible.checked: root.isSelected
    Accessible.onPressAction: if (root.command) root.command()
    Keys.onReturnPressed: if (root.command) root.command()
    Keys.onEnterPressed: if (root.command) root.command()
    Keys.onSpacePressed: if (root.command) root.command()

    Row {
        id: row
        spacing: 8
        anchors.verticalCenter: parent.verticalCenter
        Item {
            width: 18
            height: 18
            anchors.verticalCenter: parent.verticalCenter
            Rectangle {
                objectName: "Ellipse"
                anchors.fill: parent
                radius: 9
                color: "transparent"
                border.width: 2
                border.color: KvTheme.colour("Theme.Colour.Foreground")
                visible: !root.isSelected
            }
            Item {
                objectName: "Mark"
                anchors.fill: parent
                visible: root.isSelected
                Rectangle {
                    anchors.fill: parent
                    radius: 9
                    color: KvTheme.colour("Theme.Colour.Accent")
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: 8
                    height: 8
                    radius: 4
                    color: KvTheme.colour("Theme.Colour.Surface")
                }
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font.pixelSize: 14
            font.underline: root.activeFocus
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
    }
    MouseArea {
        objectName: "Button"
        anchors.fill: parent
        onClicked: if (root.command) root.command()
    }
}
