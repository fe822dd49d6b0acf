import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// Slides in from the right with a call to action.
Item {
    id: root
    objectName: "PopOverMessageFromRightView"
    required property QtObject viewModel
    implicitWidth: 340
    implicitHeight: panel.implicitHeight
    clip: true
    property real slide: 1

    function close() { slideOut.start() }

    Component.onCompleted: slideIn.start()

    NumberAnimation {
        id: slideIn
        objectName: "SlideInStoryboard"
        target: root; property: "slide"; from: 1; to: 0; duration: 350; easing.type: Easing.OutCubic
        onFinished: root.viewModel.MessageShown.execute()
    }
    NumberAnimation {
        id: slideOut
        objectName: "SlideOutStoryboard"
        target: root; property: "slide"; to: 1; duration: 250; easing.type: Easing.InCubic
        onFinished: root.viewModel.Close.execute()
    }

    Rectangle {
        id: panel
        objectName: "root"
        x: root.slide * root.width
        width: root.width
        implicitHeight: column.implicitHeight + 32
        radius: 8
        color: KvTheme.colour("Theme.Colour.Surface")
        border.color: "#33000000"
        ColumnLayout {
            id: column
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 10
            RowLayout {
                Layout.fillWidth: true
                Text {
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    font.pixelSize: 16
                    font.bold: true
                    text: qsTr("Join the beta")
                    color: KvTheme.colour("Theme.Colour.Foreground")
                }
                IconButton {
                    objectName: "btnClose"
                    label: qsTr("Close")
                    text: "\u2715"
                    flat: true
                    onClicked: { root.viewModel.CloseForGood.execute(); root.close() }
                }
            }
            Label {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: qsTr("Try new features before everyone else and tell us what you think.")
                color: KvTheme.colour("Theme.Colour.SecondaryForeground")
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                Button {
                    objectName: "btnRemindMeLater"
                    text: qsTr("Remind me later")
                    onClicked: { root.viewModel.RemindMeLater.execute(); root.close() }
                }
                Button {
                    objectName: "btnPrimaryCallToAction"
                    highlighted: true
                    text: qsTr("Join")
                    onClicked: { root.viewModel.PrimaryCallToAction.execute(); root.close() }
                }
            }
        }
    }
}
