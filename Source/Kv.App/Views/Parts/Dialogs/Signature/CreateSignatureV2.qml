import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import Kestrova.Controls 1.0
import Kestrova.Themes

// The creation modal: a drawing pad, a typed name in a handwriting font,
// or the phone's code; a name for the signature, Save and Reset.
Rectangle {
    id: root
    objectName: "CreateSignatureV2"
    property QtObject viewModel: null
    // The code-behind puts the drawing pad here.
    property alias padHost: pad
    implicitWidth: 760
    implicitHeight: 520
    color: KvTheme.colour("Theme.Colour.Surface")
    Component.onCompleted: KvTheme.registerRoot()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 12

        RowLayout {
            spacing: 8
            Repeater {
                model: [ { value: 0, label: qsTr("Draw") }, { value: 1, label: qsTr("Type") }, { value: 2, label: qsTr("Phone") } ]
                delegate: Button {
                    required property var modelData
                    objectName: "Choice" + modelData.value
                    text: modelData.label
                    checkable: true
                    checked: root.viewModel ? root.viewModel.GenerationType === modelData.value : false
                    palette.button: checked ? "#FF23A868" : "#FFCACBCE"
                    onClicked: root.viewModel.GenerationType = modelData.value
                }
            }
        }

        TextField {
            objectName: "TitleBox"
            Accessible.name: qsTr("Signature name")
            Layout.fillWidth: true
            placeholderText: qsTr("Signature name")
            visible: root.viewModel ? !root.viewModel.IsMobileSign : true
            text: root.viewModel ? root.viewModel.Title : ""
            onTextEdited: root.viewModel.Title = text
        }

        // Free hand.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.viewModel ? root.viewModel.IsFreeHand : true
            RowLayout {
                spacing: 8
                // The pen colours offered, and a custom colour through the picker's own pop-up.
                ToolbarColorPicker {
                    objectName: "PenColourPicker"
                    Accessible.name: qsTr("Pen colour")
                    colours: root.viewModel ? root.viewModel.PenColors : []
                    selectedColor: root.viewModel ? root.viewModel.SelectedPenColor : "transparent"
                    onSelectedColorChanged: {
                        if (root.viewModel && !Qt.colorEqual(selectedColor, root.viewModel.SelectedPenColor))
                            root.viewModel.SelectedPenColor = selectedColor
                    }
                }
                Item { width: 16; height: 1 }
                Repeater {
                    model: [ { value: 2, label: qsTr("Thin") }, { value: 5, label: qsTr("Medium") }, { value: 8, label: qsTr("Thick") } ]
                    delegate: Button {
                        required property var modelData
                        objectName: "Thickness" + modelData.value
                        text: modelData.label
                        flat: !(root.viewModel && root.viewModel.StrokeThicknessChoice === modelData.value)
                        onClicked: root.viewModel.StrokeThicknessChoice = modelData.value
                    }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.fillHeight: true
                border.color: KvTheme.colour("Theme.Colour.Border")
                color: "white"
                Item {
                    id: pad
                    objectName: "PadHost"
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
        }

        // Typed in a handwriting font.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.viewModel ? root.viewModel.IsFontText : false
            TextField {
                objectName: "SignatureTextBox"
                Layout.fillWidth: true
                placeholderText: qsTr("Type your name")
                Accessible.name: placeholderText
                text: root.viewModel ? root.viewModel.SignatureText : ""
                onTextEdited: root.viewModel.SignatureText = text
            }
            RowLayout {
                spacing: 8
                Repeater {
                    model: [ { value: 0, label: "Corinthia" }, { value: 1, label: "Herr Von Muellerhoff" }, { value: 2, label: "Arial" } ]
                    delegate: Button {
                        required property var modelData
                        objectName: "Font" + modelData.value
                        text: modelData.label
                        flat: !(root.viewModel && root.viewModel.FontChoice === modelData.value)
                        onClicked: root.viewModel.FontChoice = modelData.value
                    }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.fillHeight: true
                border.color: KvTheme.colour("Theme.Colour.Border")
                color: "white"
                Shape {
                    objectName: "FontPreview"
                    anchors.centerIn: parent
                    width: 120
                    height: 40
                    scale: 2.5
                    ShapePath {
                        fillColor: "black"
                        strokeColor: "transparent"
                        PathSvg { path: root.viewModel ? root.viewModel.FontPreview : "" }
                    }
                }
            }
        }

        // On a phone.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.viewModel ? root.viewModel.IsMobileSign : false
            Text {
                color: KvTheme.colour("Theme.Colour.Foreground")
                text: qsTr("Scan the code with your phone and sign there.")
            }
            Image {
                objectName: "QrCodeImage"
                Layout.fillWidth: true
                Layout.fillHeight: true
                fillMode: Image.PreserveAspectFit
                smooth: false
                cache: false
                sourceSize: Qt.size(1024, 1024)
                source: parent.visible && root.viewModel ? root.viewModel.QrcodeSource : ""
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            visible: root.viewModel ? !root.viewModel.IsMobileSign : true
            spacing: 8
            Button {
                objectName: "ResetButton"
                text: qsTr("Reset")
                onClicked: root.viewModel.ResetCommand.execute()
            }
            Button {
                objectName: "SaveButton"
                text: qsTr("Save")
                enabled: root.viewModel ? root.viewModel.SaveCommand.enabled : false
                onClicked: root.viewModel.SaveCommand.execute()
            }
        }
    }
}
