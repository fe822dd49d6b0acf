import QtQuick
import Kestrova.Themes
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes

// How a pen draws: three tiles, standard, pressure-sensitive and
// calligraphy. A tile's look follows its flag alone; a precision pen shows
// none chosen.
RowLayout {
    id: root
    objectName: "ToolbarEditPenStyleView"
    property var viewModel: null
    spacing: 8

    // Pen types as the tool stores them.
    readonly property int standard: 0
    readonly property int pressure: 1
    readonly property int calligraphy: 2

    function choose(penType) {
        if (root.viewModel)
            root.viewModel.PenType = penType | 0
    }

    component PenTile: Rectangle {
        id: tile
        property bool selected: false
        property int penType: 0
        property string caption: ""
        // The sample stroke, as SVG path data in a 64 by 24 box.
        property string geometry: ""
        property real geometryHeight: 24
        property real sampleWidth: 2
        Layout.fillWidth: true
        implicitWidth: 92
        implicitHeight: 72
        radius: 6
        color: selected ? KvTheme.colour("Brush.Toolbar.Hover") : "transparent"
        border.color: selected || activeFocus ? "#FF1A73E8" : "#FFDADCE0"
        border.width: selected || activeFocus ? 2 : 1
        activeFocusOnTab: true
        Accessible.role: Accessible.RadioButton
        Accessible.name: tile.caption
        Accessible.checked: tile.selected
        Accessible.onPressAction: root.choose(tile.penType)
        Keys.onReturnPressed: root.choose(tile.penType)
        Keys.onEnterPressed: root.choose(tile.penType)
        Keys.onSpacePressed: root.choose(tile.penType)

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 6
            spacing: 4
            Shape {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 64
                implicitHeight: tile.geometryHeight
                ShapePath {
                    strokeColor: KvTheme.colour("Brush.Toolbar.Foreground")
                    strokeWidth: tile.sampleWidth
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    PathSvg { path: tile.geometry }
                }
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: tile.caption
                font.pixelSize: 12
            }
        }
        TapHandler { onTapped: root.choose(tile.penType) }
    }

    PenTile {
        objectName: "StandInkGrid"
        penType: root.standard
        selected: !!(root.viewModel && root.viewModel.IsStandardPen)
        caption: qsTr("Standard")
        geometry: "M 2 18 C 16 4, 30 4, 40 12 S 56 20, 62 6"
    }
    PenTile {
        objectName: "PressureSensitiveInkGrid"
        penType: root.pressure
        selected: !!(root.viewModel && root.viewModel.IsPressureSensitive)
        caption: qsTr("Pressure")
        geometry: "M 2 18 C 16 4, 30 4, 40 12 S 56 20, 62 6"
        sampleWidth: 4
    }
    PenTile {
        objectName: "CalligraphyPenInk"
        penType: root.calligraphy
        selected: !!(root.viewModel && root.viewModel.IsCalligraphyPen)
        caption: qsTr("Calligraphy")
        geometry: "M 2 20 L 10 4 L 14 6 L 6 22 Z M 30 20 L 38 4 L 42 6 L 34 22 Z M 54 20 L 60 8"
        sampleWidth: 3
    }
}
