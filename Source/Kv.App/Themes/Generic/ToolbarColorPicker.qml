import QtQuick
import QtQuick.Controls
import Kestrova.Controls

// The palette, then the custom-colour button and its pop-up.
Item {
    id: root
    property Item control
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    Row {
        id: row
        spacing: 4

        ColorPalette {
            objectName: "ColorPalette"
            colours: root.control.colours
            selectedColor: root.control.selectedColor
            onSelectedColorChanged: root.control.WriteSelectedColor(selectedColor)
        }

        Button {
            id: customButton
            objectName: "CustomColourButton"
            Accessible.name: qsTr("Custom colour")
            ToolTip.text: Accessible.name
            ToolTip.visible: hovered
            ToolTip.delay: 500
            width: 40
            height: 40
            text: "+"
            // Read once: later changes do not show or hide the button.
            Component.onCompleted: visible = root.control.showCustomColourButton
            onClicked: flyout.open()
        }
    }

    Popup {
        id: flyout
        objectName: "CustomColourFlyout"
        // Takes the keys while open: Tab moves through it, Escape closes it.
        focus: true
        y: row.height
        padding: 8
        onOpened: root.control.OnPopupOpened()
        ColorPickerPopup {
            objectName: "ColorPickerPopup"
            color: root.control.selectedColor
            onColorChanged: root.control.WriteSelectedColor(color)
        }
    }
}
