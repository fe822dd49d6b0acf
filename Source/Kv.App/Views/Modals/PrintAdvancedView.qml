import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// The print options, shown in the window's legacy form queue.
Rectangle {
    id: root
    objectName: "PrintAdvancedView"
    property QtObject viewModel: null
    width: 360
    height: content.implicitHeight + 40
    color: KvTheme.colour("Theme.Colour.Surface")
    radius: 4
    // A root of its own: its check boxes take the palette's texts. The
    // confirm button takes the keyboard at once, so Enter prints.
    Component.onCompleted: {
        KvTheme.registerRoot()
        printButton.forceActiveFocus()
    }

    Column {
        id: content
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12
        Text {
            color: KvTheme.colour("Theme.Colour.Foreground")
            font.pixelSize: 18
            text: qsTr("Print")
        }
        CheckBox {
            objectName: "AnnotatedPagesOnlyCheckBox"
            text: qsTr("Only pages with annotations")
            checked: root.viewModel ? root.viewModel.IsAnnotatedPagesOnly : false
            onToggled: if (root.viewModel) root.viewModel.IsAnnotatedPagesOnly = checked
        }
        Row {
            spacing: 8
            Button {
                id: printButton
                objectName: "PrintButton"
                text: qsTr("Print")
                Accessible.name: text
                enabled: root.viewModel ? !root.viewModel.IsAnswered : false
                onClicked: root.viewModel.CommandConfirm.execute()
                Keys.onReturnPressed: if (enabled) clicked()
                Keys.onEnterPressed: if (enabled) clicked()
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
