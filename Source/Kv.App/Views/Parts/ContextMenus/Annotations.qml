import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// The annotations of the whole document: shown or hidden, flattened into
// the pages, cleared, imported from or exported to XFDF. A flatten, clear
// or import shows busy on its button until it ends.
Rectangle {
    id: root
    objectName: "Annotations"
    Component.onCompleted: KvTheme.registerRoot()

    property var viewModel: null

    implicitWidth: content.implicitWidth + 24
    implicitHeight: content.implicitHeight + 24
    color: KvTheme.colour("Theme.Colour.Surface")

    function run(command) {
        if (command && command.enabled)
            command.execute()
    }

    component OperationButton: Button {
        property var command: null
        property bool busy: false
        Layout.fillWidth: true
        enabled: command ? command.enabled : false
        onClicked: root.run(command)
        BusyIndicator {
            objectName: parent.objectName + "Busy"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            height: parent.height * 0.8
            width: height
            running: parent.busy
            visible: parent.busy
        }
    }

    ColumnLayout {
        id: content
        anchors.centerIn: parent
        spacing: 8

        CheckBox {
            objectName: "ShowAnnotationsCheckBox"
            text: qsTr("Show annotations")
            checked: root.viewModel ? root.viewModel.IncludeAnnotations : true
            enabled: root.viewModel ? root.viewModel.CommandShowAnnotations.enabled : false
            onToggled: if (root.viewModel) root.viewModel.CommandShowAnnotations.execute(checked)
        }
        OperationButton {
            objectName: "FlattenButton"
            text: qsTr("Flatten annotations")
            command: root.viewModel ? root.viewModel.CommandFlattenAnnotations : null
            busy: root.viewModel ? root.viewModel.IsFlattening : false
        }
        OperationButton {
            objectName: "ClearButton"
            text: qsTr("Clear annotations")
            command: root.viewModel ? root.viewModel.CommandClearAnnotations : null
            busy: root.viewModel ? root.viewModel.IsClearing : false
        }
        OperationButton {
            objectName: "ImportXfdfButton"
            text: qsTr("Import XFDF")
            command: root.viewModel ? root.viewModel.CommandImportXfdf : null
            busy: root.viewModel ? root.viewModel.IsImporting : false
        }
        OperationButton {
            objectName: "ExportXfdfButton"
            text: qsTr("Export XFDF")
            command: root.viewModel ? root.viewModel.CommandExportXfdf : null
        }
    }
}
