import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// The calibration dialog: the reference line's length on the page, the
// real length it stands for with its unit, and the apply button.
Rectangle {
    id: root
    Component.onCompleted: KvTheme.registerRoot()
    property QtObject form
    implicitWidth: 360
    implicitHeight: 200
    radius: 6
    color: KvTheme.colour("Theme.Colour.Surface")
    border.color: KvTheme.colour("Theme.Colour.Border")

    Column {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        Text {
            objectName: "Title"
            text: qsTr("Set the page's scale")
            font.pixelSize: 16
            font.bold: true
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        Row {
            spacing: 8
            Text {
                objectName: "FromText"
                anchors.verticalCenter: parent.verticalCenter
                text: root.form ? root.form.fromText : ""
                font.pixelSize: 14
                color: KvTheme.colour("Theme.Colour.Foreground")
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "="
                font.pixelSize: 14
            }
            TextField {
                objectName: "ToValue"
                width: 100
                text: root.form ? root.form.toText : ""
                placeholderText: "0"
                onTextEdited: if (root.form) root.form.toText = text
            }
            ComboBox {
                objectName: "ToUnit"
                width: 90
                model: root.form ? root.form.units : []
                currentIndex: root.form ? root.form.toUnitIndex : 0
                onActivated: (index) => { if (root.form) root.form.toUnitIndex = index }
            }
        }
        Row {
            spacing: 8
            Button {
                objectName: "Apply"
                text: qsTr("Apply")
                enabled: root.form ? root.form.canApplyScale : false
                onClicked: root.form.applyScale()
            }
            Button {
                objectName: "Cancel"
                text: qsTr("Cancel")
                onClicked: if (root.form) root.form.cancel()
            }
        }
    }
}
