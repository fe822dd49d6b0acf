import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// How strongly the pen follows pressure, in whole percent; disabled for a
// standard pen, which ignores it.
RowLayout {
    id: root
    objectName: "ToolbarEditInkPressureView"
    property var viewModel: null
    readonly property int pressureValue: viewModel ? viewModel.Pressure : 0
    spacing: 8

    function write(value) {
        const percent = Math.trunc(value)
        if (root.viewModel && percent !== root.viewModel.Pressure)
            root.viewModel.Pressure = percent
    }

    Label { text: qsTr("Pressure") }
    Slider {
        objectName: "pressureSlider"
        Accessible.name: qsTr("Pressure")
        Layout.fillWidth: true
        from: 0
        to: 100
        stepSize: 1
        value: root.pressureValue
        enabled: !!(root.viewModel && root.viewModel.IsPressureSensitiveEnabled)
        onMoved: root.write(value)
    }
    Label {
        objectName: "pressureValue"
        text: root.pressureValue
        horizontalAlignment: Text.AlignRight
        Layout.preferredWidth: 28
    }
}
