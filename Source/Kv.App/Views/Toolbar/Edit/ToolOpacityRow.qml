import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Controls 1.0
import Kestrova.Converters

// An editor's opacity in whole percent, as a slider and a box, and a
// swatch of its colour at that opacity. A tool that keeps its opacity fixed
// hides the controls, yet its swatch still shows the colour picked.
RowLayout {
    id: root
    property var viewModel: null
    property string label: qsTr("Opacity")
    property bool controlsVisible: true
    readonly property int opacityValue: viewModel ? viewModel.Opacity : 0
    spacing: 8

    function write(value) {
        const percent = Math.trunc(value)
        if (root.viewModel && percent !== root.viewModel.Opacity)
            root.viewModel.Opacity = percent
    }

    Label {
        objectName: "opacityLabel"
        visible: root.controlsVisible
        text: root.label
    }
    Slider {
        objectName: "opacitySlider"
        Accessible.name: root.label
        visible: root.controlsVisible
        Layout.fillWidth: true
        from: 0
        to: 100
        stepSize: 1
        value: root.opacityValue
        onMoved: root.write(value)
    }
    NumericUpDown {
        objectName: "opacityBox"
        Accessible.name: root.label
        visible: root.controlsVisible
        implicitWidth: 72
        implicitHeight: 32
        minimum: 0
        maximum: 100
        smallChange: 1
        valueFormat: "0"
        value: root.opacityValue
        onValueChanged: root.write(value)
    }
    Item {
        visible: !root.controlsVisible
        Layout.fillWidth: true
    }
    Rectangle {
        objectName: "previewSwatch"
        implicitWidth: 24
        implicitHeight: 24
        radius: 4
        border.color: "#FFDADCE0"
        color: "transparent"
        Rectangle {
            objectName: "previewBrush"
            anchors.fill: parent
            anchors.margins: 1
            radius: 3
            color: root.viewModel ? root.viewModel.Color : "transparent"
            opacity: Converters.convert("Converters.PercentageToDecimal", root.opacityValue)
        }
    }
}
