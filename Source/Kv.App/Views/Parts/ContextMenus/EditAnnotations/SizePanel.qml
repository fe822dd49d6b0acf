import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Behaviors
import Kestrova.Components
import Kestrova.Controls 1.0

// A thickness or font size: a slider and a number box. The text follows
// the slider at once; the view model hears only the end of a drag, a
// released arrow key or a number committed in the box. The rules sit in
// `panel`; the property editor attaches it to the size view model.
Item {
    id: root
    objectName: "SizePanel"

    readonly property SizePanelLogic panel: logic

    implicitWidth: 280
    implicitHeight: 56

    SizePanelLogic {
        id: logic
        objectName: "SizePanelLogic"
        textBox: sizeTextBox
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8

        Slider {
            id: sizeSlider
            objectName: "_SizeSlider"
            Accessible.name: qsTr("Size")
            Layout.fillWidth: true
            from: logic.minSize
            to: logic.maxSize
            value: logic.size
            onMoved: logic.size = value
            Keys.onReleased: (event) => {
                if (logic.OnSliderKeyUp(event.key, sizeSlider.value))
                    event.accepted = true
            }
            Interaction.behaviors: [
                SliderBehavior {
                    objectName: "SizeSliderBehavior"
                    onDragCompleted: (endValue) => logic.OnSliderDragCompleted(endValue)
                }
            ]
        }

        SimpleNumericTextBox {
            id: sizeTextBox
            objectName: "_SizeTextBox"
            Accessible.name: qsTr("Size")
            // Decimals allowed: "Float".
            numberStyle: 167
            Layout.preferredWidth: 64
            Layout.preferredHeight: 30
        }
    }

    Component.onCompleted: logic.UpdateSizeTextAndSlider()
}
