import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Controls

// The flyout's picker: swatches, spectrum, hue, preview and hex together.
Item {
    id: root
    property Item control
    implicitWidth: 340
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        anchors.fill: parent
        spacing: 8

        ColorPalette {
            objectName: "ColorList"
            colours: root.control.availableColors
            selectedColor: root.control.color
            onSelectedColorChanged: root.control.WriteColor(selectedColor)
        }

        SaturationValuePicker {
            objectName: "SaturationValuePicker"
            Layout.fillWidth: true
            Layout.preferredHeight: 160
            h: root.control.h
            s: root.control.s
            v: root.control.v
            delayedColor: root.control.delayedColor
            onHChanged: root.control.WriteH(h)
            onSChanged: root.control.WriteS(s)
            onVChanged: root.control.WriteV(v)
            onDelayedColorChanged: root.control.WriteDelayedColor(delayedColor)
        }

        Slider {
            objectName: "HueSlider"
            Accessible.name: qsTr("Hue")
            Layout.fillWidth: true
            from: 0
            to: 360
            value: root.control.h
            palette.highlight: root.control.hueColor
            onMoved: root.control.WriteH(value)
            onValueChanged: root.control.HueSliderValueChanged(value)
            onPressedChanged: if (!pressed) root.control.SetDelayedColour()
        }

        RowLayout {
            Layout.fillWidth: true
            Rectangle {
                objectName: "Preview"
                width: 24
                height: 24
                color: root.control.color
                border.color: "#40000000"
            }
            TextField {
                objectName: "HexInput"
                Accessible.name: qsTr("Colour code")
                Layout.fillWidth: true
                Keys.onPressed: (event) => { if (root.control.HexInput_OnKeyDown(event.key)) event.accepted = true }
                onActiveFocusChanged: if (!activeFocus) root.control.HexInput_OnLostFocus()
            }
            Item {
                objectName: "EyeDropperHost"
                width: 32
                height: 32
            }
        }

        Item {
            objectName: "FocusSink"
            width: 0
            height: 0
        }
    }
}
