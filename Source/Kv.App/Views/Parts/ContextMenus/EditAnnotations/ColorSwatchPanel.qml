import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Behaviors
import Kestrova.Components
import Kestrova.Controls 1.0

// One colour of the selection and its opacity: the colour picker, and a
// slider whose track runs towards the colour with a number box, both in
// percent. The view model hears a colour when the picker settles on a new
// one, an opacity at the end of a drag, on a released arrow key or when a
// number is committed. The rules sit in `panel`.
Item {
    id: root
    objectName: "ColorSwatchPanel"

    readonly property ColorSwatchPanelLogic panel: logic
    property alias useHighlightColors: logic.useHighlightColors

    implicitWidth: 300
    implicitHeight: column.implicitHeight + 16

    ColorSwatchPanelLogic {
        id: logic
        objectName: "ColorSwatchPanelLogic"
        picker: colorPicker
        opacityTextBox: opacityTextBox
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8

        ColorPicker {
            id: colorPicker
            objectName: "ColorPicker"
            Layout.fillWidth: true
            color: logic.selectedColor
            delayedColor: logic.selectedColor
            onDelayedColorChanged: logic.OnPickerColorSettled(delayedColor)
        }

        Label {
            objectName: "OpacityTitle"
            text: qsTr("Opacity")
            visible: logic.isAvailableOpacity
        }

        RowLayout {
            objectName: "OpacityRow"
            Layout.fillWidth: true
            spacing: 8
            visible: logic.isAvailableOpacity

            Slider {
                id: opacitySlider
                objectName: "_OpacitySlider"
                Accessible.name: qsTr("Opacity")
                Layout.fillWidth: true
                from: 0
                to: 100
                stepSize: 1
                value: logic.colorOpacityPercentage
                onMoved: logic.colorOpacityPercentage = value
                Keys.onReleased: (event) => {
                    if (logic.OnSliderKeyUp(event.key, opacitySlider.value))
                        event.accepted = true
                }
                Interaction.behaviors: [
                    SliderBehavior {
                        objectName: "OpacitySliderBehavior"
                        onDragCompleted: (endValue) => logic.OnSliderDragCompleted(endValue)
                    }
                ]
                background: Rectangle {
                    x: opacitySlider.leftPadding
                    y: opacitySlider.topPadding + opacitySlider.availableHeight / 2 - height / 2
                    width: opacitySlider.availableWidth
                    height: 8
                    radius: 4
                    border.color: "#8a8a8a"
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: "transparent" }
                        GradientStop {
                            objectName: "_OpacitySliderGradientEndStop"
                            position: 1
                            color: logic.gradientEndColor
                        }
                    }
                }
            }

            SimpleNumericTextBox {
                id: opacityTextBox
                objectName: "_OpacityTextBox"
                Accessible.name: qsTr("Opacity")
                Layout.preferredWidth: 56
                Layout.preferredHeight: 30
            }
        }
    }

    Component.onCompleted: {
        logic.UpdateColorPaletteAndSlider()
        logic.UpdateOpacityTextAndSlider()
    }
}
