import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// Becoming the default PDF application, with three looping instruction frames.
Rectangle {
    id: root
    objectName: "Self"
    required property QtObject viewModel
    implicitWidth: 560
    implicitHeight: layout.implicitHeight + 48
    color: "#1F242B"
    radius: 8

    readonly property int frame: parseInt(root.viewModel.FrameNumber)

    SequentialAnimation {
        objectName: "Frame1"
        NumberAnimation { target: hand1; property: "opacity"; from: 0; to: 1; duration: 600 }
        PauseAnimation { duration: 1400 }
    }
    SequentialAnimation {
        objectName: "Frame2"
        NumberAnimation { target: hand2; property: "opacity"; from: 0; to: 1; duration: 600 }
        PauseAnimation { duration: 1400 }
    }
    SequentialAnimation {
        objectName: "Frame3"
        NumberAnimation { target: tick; property: "opacity"; from: 0; to: 1; duration: 600 }
        PauseAnimation { duration: 1400 }
    }

    ColumnLayout {
        id: layout
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
        spacing: 16
        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            font.pixelSize: 20
            color: "white"
            text: root.viewModel.IsDefaultAppSet ? qsTr("Kestrova opens your PDF files")
                                                 : qsTr("Open PDF files with Kestrova?")
        }
        Item {
            objectName: "InstructionImage"
            Layout.fillWidth: true
            Layout.preferredHeight: 140
            visible: !root.viewModel.IsDefaultAppSet
            Repeater {
                model: 3
                Rectangle {
                    objectName: "InstructionFrame" + (index + 1)
                    x: index * (parent.width / 3) + 8
                    width: parent.width / 3 - 16
                    height: parent.height
                    radius: 6
                    color: root.frame === index + 1 ? "#2D6CDF" : "#2A3038"
                    Label {
                        anchors.centerIn: parent
                        color: "white"
                        text: [qsTr("1. Choose Yes"), qsTr("2. Pick Kestrova"), qsTr("3. Done")][index]
                    }
                }
            }
            Rectangle { id: hand1; objectName: "HandIcon"; width: 14; height: 14; radius: 7; color: "white"; x: 20; y: 110; opacity: 0 }
            Rectangle { id: hand2; objectName: "HandIcon2"; width: 14; height: 14; radius: 7; color: "white"; x: parent.width / 3 + 20; y: 110; opacity: 0 }
            Rectangle { objectName: "HandIcon3"; width: 14; height: 14; radius: 7; color: "white"; x: 2 * parent.width / 3 + 20; y: 110; opacity: 0 }
            Rectangle { id: tick; objectName: "TickIcon"; width: 22; height: 22; radius: 11; color: "#2EB872"; anchors.right: parent.right; anchors.top: parent.top; opacity: 0 }
        }
        Label {
            Layout.fillWidth: true
            visible: root.viewModel.IsDefaultAppSet
            wrapMode: Text.Wrap
            color: "#C8CDD3"
            text: qsTr("Nothing to do: PDF files already open here.")
        }
        CheckBox {
            objectName: "DismissPermanentlyCheckBox"
            text: qsTr("Don't ask again")
            checked: root.viewModel.IsDismissPromptPermanently
            onToggled: root.viewModel.IsDismissPromptPermanently = checked
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            Button {
                objectName: "RemindMeLaterButton"
                text: qsTr("Remind me later")
                onClicked: root.viewModel.CommandRemindMeLater.execute()
            }
            Button {
                objectName: "_YesButton"
                visible: !root.viewModel.IsDefaultAppSet
                highlighted: true
                text: qsTr("Yes")
                onClicked: root.viewModel.CommandSetApplicationDefault.execute()
            }
        }
    }
}
