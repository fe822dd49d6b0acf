import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes

// Two switches: strokes into shapes (hidden for the highlighter and where
// shapes are not offered) and strokes into straight lines, each with a
// picture and an icon that explains it.
ColumnLayout {
    id: root
    objectName: "ToolbarInkToLineView"
    property var viewModel: null
    spacing: 4

    component OptionRow: RowLayout {
        id: row
        property string caption: ""
        property string explanation: ""
        property bool on: false
        property string switchName: ""
        property string infoName: ""
        // The picture: SVG path data and its height.
        property string geometry: ""
        property real geometryHeight: 20
        signal toggledByUser(bool on)
        spacing: 8

        Shape {
            implicitWidth: 28
            implicitHeight: row.geometryHeight
            ShapePath {
                strokeColor: "#FF202124"
                strokeWidth: 2
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                PathSvg { path: row.geometry }
            }
        }
        Switch {
            id: toggle
            objectName: row.switchName
            Layout.fillWidth: true
            text: row.caption
            checked: row.on
            onToggled: {
                row.toggledByUser(checked)
                // Keep following the view model after the user's flip.
                checked = Qt.binding(function() { return row.on })
            }
        }
        Label {
            objectName: row.infoName
            // The icon font's "info": the text fonts have no such sign.
            text: "\ue88e"
            font.family: "Material Icons"
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("About %1").arg(row.caption)
            Accessible.onPressAction: info.open()
            Keys.onReturnPressed: info.open()
            Keys.onEnterPressed: info.open()
            Keys.onSpacePressed: info.open()
            font.pixelSize: 16
            color: "#FF5F6368"
            TapHandler { onTapped: info.open() }
            Popup {
                id: info
                objectName: row.infoName + "Popup"
                // Takes the keys while open: Tab moves through it, Escape closes it.
                focus: true
                y: parent.height
                x: -width + parent.width
                width: 220
                padding: 10
                closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
                Label {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: row.explanation
                }
            }
        }
    }

    OptionRow {
        objectName: "inkToShapeRow"
        Layout.fillWidth: true
        visible: !(root.viewModel && root.viewModel.IsHideInkToShape)
        caption: qsTr("Ink to shape")
        explanation: qsTr("Shapes you draw, such as circles and rectangles, are turned into neat shapes.")
        switchName: "inkToShapeSwitch"
        infoName: "inkToShapeInfo"
        geometry: "M 4 16 L 14 2 L 24 16 Z"
        on: !!(root.viewModel && root.viewModel.IsInkToShape)
        onToggledByUser: (on) => { if (root.viewModel) root.viewModel.IsInkToShape = on }
    }
    OptionRow {
        objectName: "inkToLineRow"
        Layout.fillWidth: true
        caption: qsTr("Ink to line")
        explanation: qsTr("Lines you draw and hold for a moment are straightened.")
        switchName: "inkToLineSwitch"
        infoName: "inkToLineInfo"
        geometry: "M 2 16 L 26 4"
        on: !!(root.viewModel && root.viewModel.IsInkToLine)
        onToggledByUser: (on) => { if (root.viewModel) root.viewModel.IsInkToLine = on }
    }
}
