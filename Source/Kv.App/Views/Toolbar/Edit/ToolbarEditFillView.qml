import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Controls 1.0
import Kestrova.Converters

// The fill colour and fill opacity of a filled tool; the opacity controls
// are left out for tools that keep their fill opaque.
ColumnLayout {
    id: root
    objectName: "ToolbarEditFillView"
    property var viewModel: null
    property int toolType: 0
    readonly property var header: viewModel ? viewModel.FillColourHeaderDescription : null
    spacing: 8

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        ToolIcon {
            objectName: "fillToolIcon"
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            tool: root.toolType
            fill: root.viewModel ? root.viewModel.Color : "transparent"
        }
        Label {
            objectName: "fillHeader"
            Layout.fillWidth: true
            visible: Converters.convert("Theme.Converter.VisibleWhenNotNull", root.header)
            text: root.header !== null && root.header !== undefined ? root.header : ""
            font.bold: true
        }
    }

    ToolbarColorPicker {
        objectName: "colourPicker"
        Accessible.name: qsTr("Colour")
        Layout.fillWidth: true
        colours: root.viewModel ? root.viewModel.FavouriteColours : []
        // One row of swatches per six colours, beside the custom button.
        implicitHeight: 44 * Math.max(1, Math.ceil(colours.length / 6))
        selectedColor: root.viewModel ? root.viewModel.Color : "transparent"
        onSelectedColorChanged: {
            if (root.viewModel && !Qt.colorEqual(selectedColor, root.viewModel.Color))
                root.viewModel.Color = selectedColor
        }
    }

    ToolOpacityRow {
        objectName: "fillOpacityRow"
        viewModel: root.viewModel
        label: qsTr("Fill opacity")
        Layout.fillWidth: true
        controlsVisible: !!root.viewModel && !root.viewModel.IsSuppressFillOpacity
    }
}
