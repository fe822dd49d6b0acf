import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import Kestrova.Controls 1.0

// The border of new links: colour, thickness 1 to 3 and style (solid,
// dashed or underline), each style with its sample line.
ColumnLayout {
    id: root
    objectName: "ToolbarEditHyperlinkView"
    property var viewModel: null
    readonly property int thicknessValue: viewModel ? viewModel.LinkBorderThickness : 1
    readonly property int styleValue: viewModel ? viewModel.LinkBorderStyle : 0
    readonly property color lineColour: viewModel ? viewModel.Color : "black"
    spacing: 8

    // Border styles as the tool stores them.
    readonly property int solid: 1
    readonly property int dashed: 2
    readonly property int underline: 3

    function writeThickness(value) {
        const whole = Math.trunc(value)
        if (root.viewModel && whole !== root.viewModel.LinkBorderThickness)
            root.viewModel.LinkBorderThickness = whole
    }

    component StyleButton: Button {
        id: option
        property int style: 0
        // The sample: SVG path data, its dash pattern and its height.
        property string geometry: ""
        property var strokeDashArray: []
        property real geometryHeight: 20
        Layout.fillWidth: true
        implicitHeight: 40
        checkable: false
        checked: root.styleValue === style
        highlighted: checked
        onClicked: if (root.viewModel) root.viewModel.SetHyperlinkStrokeStyleCommand.execute(style)
        contentItem: Shape {
            implicitWidth: 56
            implicitHeight: option.geometryHeight
            ShapePath {
                strokeColor: root.lineColour
                strokeWidth: Math.max(1, root.thicknessValue)
                fillColor: "transparent"
                strokeStyle: option.strokeDashArray.length > 0 ? ShapePath.DashLine : ShapePath.SolidLine
                dashPattern: option.strokeDashArray.length > 0 ? option.strokeDashArray : [1, 0]
                PathSvg { path: option.geometry }
            }
        }
    }

    ToolbarColorPicker {
        objectName: "colourPicker"
        Accessible.name: qsTr("Colour")
        Layout.fillWidth: true
        colours: root.viewModel ? root.viewModel.FavouriteColours : []
        implicitHeight: 44 * Math.max(1, Math.ceil(colours.length / 6))
        selectedColor: root.viewModel ? root.viewModel.Color : "transparent"
        onSelectedColorChanged: {
            if (root.viewModel && !Qt.colorEqual(selectedColor, root.viewModel.Color))
                root.viewModel.Color = selectedColor
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Label { text: qsTr("Thickness") }
        Slider {
            objectName: "thicknessSlider"
            Accessible.name: qsTr("Thickness")
            Layout.fillWidth: true
            from: 1
            to: 3
            stepSize: 1
            snapMode: Slider.SnapAlways
            value: root.thicknessValue
            onMoved: root.writeThickness(value)
        }
        NumericUpDown {
            objectName: "thicknessBox"
            Accessible.name: qsTr("Thickness")
            implicitWidth: 72
            implicitHeight: 32
            minimum: 1
            maximum: 3
            smallChange: 1
            valueFormat: "0"
            value: root.thicknessValue
            onValueChanged: root.writeThickness(value)
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        StyleButton {
            objectName: "solidButton"
            Accessible.name: qsTr("Solid")
            style: root.solid
            geometry: "M 2 10 L 54 10"
        }
        StyleButton {
            objectName: "dashedButton"
            Accessible.name: qsTr("Dashed")
            style: root.dashed
            geometry: "M 2 10 L 54 10"
            strokeDashArray: [3, 2]
        }
        StyleButton {
            objectName: "underlineButton"
            Accessible.name: qsTr("Underline")
            style: root.underline
            geometry: "M 2 18 L 54 18"
        }
    }
}
