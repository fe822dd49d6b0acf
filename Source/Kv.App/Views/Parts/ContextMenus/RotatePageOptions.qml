import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Controls
import Kestrova.Themes

// The rotate-pages menu: a range of pages and a direction. Resets the
// range to the active page when it loads; Enter rotates.
Rectangle {
    id: root
    objectName: "RotatePageOptions"
    Component.onCompleted: KvTheme.registerRoot()

    property var viewModel: null
    onViewModelChanged: if (viewModel) viewModel.CommandReset.execute()

    implicitWidth: content.implicitWidth + 24
    implicitHeight: content.implicitHeight + 24
    color: KvTheme.colour("Theme.Colour.Surface")
    focus: true

    function run() {
        const command = viewModel ? viewModel.CommandRotate : null
        if (command && command.enabled)
            command.execute()
    }
    Keys.onReleased: (event) => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            root.run()
            event.accepted = true
        }
    }

    ColumnLayout {
        id: content
        anchors.centerIn: parent
        spacing: 8

        Label {
            text: qsTr("Rotate pages")
            font.bold: true
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        RowLayout {
            spacing: 8
            Label { text: qsTr("From"); color: KvTheme.colour("Theme.Colour.Foreground") }
            KvPdfNumericTextBox {
                objectName: "RotateFromPage"
                Accessible.name: qsTr("From page")
                minValue: 1
                maxValue: root.viewModel ? root.viewModel.PageCount : 1
                value: root.viewModel ? root.viewModel.RotateFromPage : 0
                onValueChanged: if (root.viewModel && root.viewModel.RotateFromPage !== value) root.viewModel.RotateFromPage = value
            }
            Label { text: qsTr("to"); color: KvTheme.colour("Theme.Colour.Foreground") }
            KvPdfNumericTextBox {
                objectName: "RotateToPage"
                Accessible.name: qsTr("To page")
                minValue: 1
                maxValue: root.viewModel ? root.viewModel.PageCount : 1
                value: root.viewModel ? root.viewModel.RotateToPage : 0
                onValueChanged: if (root.viewModel && root.viewModel.RotateToPage !== value) root.viewModel.RotateToPage = value
            }
        }
        ComboBox {
            objectName: "PageRotationOptions"
            Accessible.name: qsTr("Rotation")
            Layout.fillWidth: true
            model: root.viewModel ? root.viewModel.PageRotationOptions : []
            currentIndex: root.viewModel ? root.viewModel.SelectedRotation : 0
            onActivated: (index) => { if (root.viewModel) root.viewModel.SelectedRotation = index }
        }
        Button {
            objectName: "RotateButton"
            Layout.fillWidth: true
            text: qsTr("Rotate")
            enabled: root.viewModel ? root.viewModel.CommandRotate.enabled : false
            onClicked: root.run()
        }
    }
}
