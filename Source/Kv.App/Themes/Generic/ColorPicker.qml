import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Controls

// The picker's default look: the palette and the spectrum alternate, the
// two toggles above them switch the view, the hex box and the focus sink
// below.
Item {
    id: root
    property Item control
    implicitWidth: 320
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        anchors.fill: parent
        spacing: 8

        RowLayout {
            objectName: "TogglePanel"
            visible: !root.control.isHighlightMode
            Button {
                objectName: "PaletteButton"
                text: "Palette"
                checkable: true
                checked: root.control.isPaletteView
                enabled: !root.control.isPaletteView
                onClicked: root.control.PaletteButton_OnClick()
            }
            Button {
                objectName: "SpectrumButton"
                text: "Spectrum"
                checkable: true
                checked: !root.control.isPaletteView
                enabled: root.control.isPaletteView
                onClicked: root.control.SpectrumButton_OnClick()
            }
        }

        GridView {
            id: allColors
            objectName: "AllColors"
            visible: root.control.isPaletteView
            Layout.fillWidth: true
            Layout.preferredHeight: cellHeight * Math.ceil(count / 8)
            interactive: false
            cellWidth: 40
            cellHeight: 40
            model: root.control.availableColors
            currentIndex: root.control.selectedIndex
            highlightFollowsCurrentItem: false
            delegate: Rectangle {
                objectName: "ColorItem"
                property color swatchColour: modelData
                Accessible.role: Accessible.RadioButton
                Accessible.name: qsTr("Colour %1").arg(String(swatchColour))
                Accessible.checked: GridView.isCurrentItem
                Accessible.onPressAction: root.control.OnColorItemClick(swatchColour)
                width: 36
                height: 36
                color: swatchColour
                border.width: GridView.isCurrentItem ? 3 : 1
                border.color: GridView.isCurrentItem ? "#2A7FFF" : "#40000000"
                TapHandler { onTapped: root.control.OnColorItemClick(swatchColour) }
            }
        }

        ColumnLayout {
            objectName: "SpectrumArea"
            visible: !root.control.isPaletteView
            Layout.fillWidth: true
            SaturationValuePicker {
                id: spectrum
                objectName: "SaturationValuePicker"
                Layout.fillWidth: true
                Layout.preferredHeight: 200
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
        }

        RowLayout {
            Layout.fillWidth: true
            Rectangle {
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
            activeFocusOnTab: false
        }
    }
}
