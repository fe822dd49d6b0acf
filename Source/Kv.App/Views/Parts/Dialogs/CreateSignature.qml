import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// The simple signature form: a name, a company and a drawing; Save once
// all three are there.
Rectangle {
    id: root
    objectName: "_Root"
    property QtObject viewModel: null
    // The code-behind puts the drawing pad here.
    property alias padHost: pad
    implicitWidth: 560
    implicitHeight: 400
    color: KvTheme.colour("Theme.Colour.Surface")
    state: visible ? "Activated" : "Deactivated"
    states: [ State { name: "Activated" }, State { name: "Deactivated" } ]
    Component.onCompleted: KvTheme.registerRoot()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 10
        Text {
            color: KvTheme.colour("Theme.Colour.Foreground")
            font.pixelSize: 18
            text: qsTr("New signature")
        }
        TextField {
            objectName: "NameBox"
            Layout.fillWidth: true
            placeholderText: qsTr("Name")
            text: root.viewModel && root.viewModel.Name ? root.viewModel.Name : ""
            onTextEdited: root.viewModel.Name = text
        }
        TextField {
            objectName: "CompanyBox"
            Layout.fillWidth: true
            placeholderText: qsTr("Company")
            text: root.viewModel && root.viewModel.Company ? root.viewModel.Company : ""
            onTextEdited: root.viewModel.Company = text
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            border.color: KvTheme.colour("Theme.Colour.Border")
            color: "white"
            Item {
                id: pad
                objectName: "_Pad"
                anchors.fill: parent
                anchors.margins: 1
                // Where a person signs with the pointer: a screen reader names it.
                Accessible.role: Accessible.Canvas
                Accessible.name: qsTr("Signature pad")
            }
            Text {
                anchors.centerIn: parent
                visible: root.viewModel ? !root.viewModel.HasDrawing : true
                color: "#FFCACBCE"
                font.pixelSize: 22
                text: qsTr("Sign here")
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            Button {
                objectName: "ResetButton"
                text: qsTr("Reset")
                enabled: root.viewModel ? root.viewModel.CommandReset.enabled : false
                onClicked: root.viewModel.CommandReset.execute()
            }
            Button {
                objectName: "CancelButton"
                text: qsTr("Cancel")
                enabled: root.viewModel ? root.viewModel.CommandCancel.enabled : false
                onClicked: root.viewModel.CommandCancel.execute()
            }
            Button {
                objectName: "SaveButton"
                text: qsTr("Save")
                enabled: root.viewModel ? root.viewModel.CommandSave.enabled : false
                onClicked: root.viewModel.CommandSave.execute()
            }
        }
    }
}
