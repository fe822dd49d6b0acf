import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes

// Whether the eraser takes whole strokes or only what it touches; exactly
// one of the two is chosen.
RowLayout {
    id: root
    objectName: "ToolbarPartialEraseView"
    property var viewModel: null
    readonly property bool partial: !!(viewModel && viewModel.IsPartialErase)
    spacing: 8

    component EraseOption: Button {
        id: option
        property bool value: false
        property string caption: ""
        // The picture: SVG path data and its height.
        property string geometry: ""
        property real geometryHeight: 20
        Layout.fillWidth: true
        implicitHeight: 64
        checkable: false
        checked: root.partial === value
        highlighted: checked
        Accessible.name: option.caption
        Accessible.checkable: true
        Accessible.checked: checked
        onClicked: if (root.viewModel) root.viewModel.SetIsPartialEraseCommand.execute(value)
        contentItem: ColumnLayout {
            spacing: 4
            Shape {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 56
                implicitHeight: option.geometryHeight
                ShapePath {
                    strokeColor: "#FF202124"
                    strokeWidth: 2
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    PathSvg { path: option.geometry }
                }
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: option.caption
                font.pixelSize: 12
            }
        }
    }

    EraseOption {
        objectName: "wholeEraseButton"
        value: false
        caption: qsTr("Whole stroke")
        geometry: "M 2 14 C 14 2, 26 2, 28 10 S 44 18, 54 6"
    }
    EraseOption {
        objectName: "partialEraseButton"
        value: true
        caption: qsTr("Partial")
        geometry: "M 2 14 C 10 4, 18 4, 22 8 M 34 12 C 40 16, 48 14, 54 6"
    }
}
