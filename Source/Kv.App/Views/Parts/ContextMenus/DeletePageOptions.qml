import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Controls
import Kestrova.Themes

// The delete-pages menu: a range of pages. Resets the
// range to the active page when it loads; Enter deletes.
Rectangle {
    id: root
    objectName: "DeletePageOptions"
    Component.onCompleted: KvTheme.registerRoot()

    property var viewModel: null
    onViewModelChanged: if (viewModel) viewModel.CommandReset.execute()

    implicitWidth: content.implicitWidth + 24
    implicitHeight: content.implicitHeight + 24
    color: KvTheme.colour("Theme.Colour.Surface")
    focus: true

    function run() {
        const command = viewModel ? viewModel.CommandDelete : null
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
            text: qsTr("Delete pages")
            font.bold: true
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        RowLayout {
            spacing: 8
            Label { text: qsTr("From"); color: KvTheme.colour("Theme.Colour.Foreground") }
            KvPdfNumericTextBox {
                objectName: "DeleteFromPage"
                Accessible.name: qsTr("Delete from page")
                minValue: 1
                maxValue: root.viewModel ? root.viewModel.PageCount : 1
                value: root.viewModel ? root.viewModel.DeleteFromPage : 0
                onValueChanged: if (root.viewModel && root.viewModel.DeleteFromPage !== value) root.viewModel.DeleteFromPage = value
            }
            Label { text: qsTr("to"); color: KvTheme.colour("Theme.Colour.Foreground") }
            KvPdfNumericTextBox {
                objectName: "DeleteToPage"
                Accessible.name: qsTr("Delete to page")
                minValue: 1
                maxValue: root.viewModel ? root.viewModel.PageCount : 1
                value: root.viewModel ? root.viewModel.DeleteToPage : 0
                onValueChanged: if (root.viewModel && root.viewModel.DeleteToPage !== value) root.viewModel.DeleteToPage = value
            }
        }
        Button {
            objectName: "DeleteButton"
            Layout.fillWidth: true
            text: qsTr("Delete")
            enabled: root.viewModel ? root.viewModel.CommandDelete.enabled : false
            onClicked: root.run()
        }
    }
}
