import QtQuick
import QtQuick.Controls

// The print options, shown in the window's legacy form queue.
Rectangle {
    id: root
    objectName: "PrintAdvancedView"
    property QtObject viewModel: null
    width: 360
    height: content.implicitHeight + 40
    color: "#2b2b2b"
    radius: 4

    Column {
        id: content
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12
        Text {
            color: "#ffffff"
            font.pixelSize: 18
            text: qsTr("Print")
        }
        CheckBox {
            palette.windowText: "#ffffff"
            objectName: "AnnotatedPagesOnlyCheckBox"
            text: qsTr("Only pages with annotations")
            checked: root.viewModel ? root.viewModel.IsAnnotatedPagesOnly : false
            onToggled: if (root.viewModel) root.viewModel.IsAnnotatedPagesOnly = checked
        }
        Row {
            spacing: 8
            Button {
                objectName: "PrintButton"
                text: qsTr("Print")
                enabled: root.viewModel ? !root.viewModel.IsAnswered : false
                onClicked: root.viewModel.CommandConfirm.execute()
            }
            Button {
                objectName: "CancelButton"
                text: qsTr("Cancel")
                enabled: root.viewModel ? !root.viewModel.IsAnswered : false
                onClicked: root.viewModel.CommandCancel.execute()
            }
        }
    }
}
