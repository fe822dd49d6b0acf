import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Controls 1.0

// The eraser's size.
RowLayout {
    id: root
    objectName: "ToolbarEditThicknessView"
    property var viewModel: null
    readonly property real thicknessValue: viewModel ? viewModel.Thickness : 0
    spacing: 8

    function write(value) {
        if (root.viewModel && Math.abs(value - root.viewModel.Thickness) > 1e-6)
            root.viewModel.Thickness = value
    }

    Label { text: qsTr("Size") }
    Slider {
        objectName: "thicknessSlider"
        Accessible.name: qsTr("Thickness")
        Layout.fillWidth: true
        from: 0
        to: 100
        stepSize: 1
        value: root.thicknessValue
        onMoved: root.write(value)
    }
    NumericUpDown {
        objectName: "thicknessBox"
        Accessible.name: qsTr("Thickness")
        implicitWidth: 72
        implicitHeight: 32
        minimum: 0
        maximum: 100
        smallChange: 1
        valueFormat: "0"
        value: root.thicknessValue
        // A tool's value beyond the box's range comes back clamped: that is
        // the box's doing, not the user's, and is not written.
        onValueChanged: if (value === root.thicknessValue || value !== Math.min(Math.max(root.thicknessValue, minimum), maximum)) root.write(value)
    }
}
