import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Kestrova.Converters

// The dash pattern of a shape: a preview line in the tool's colour and a
// flyout with the named styles.
Item {
    id: root
    objectName: "ToolbarEditLineView"
    property var viewModel: null
    readonly property color lineColour: viewModel ? viewModel.Color : "transparent"
    implicitWidth: 260
    implicitHeight: 40

    component DashedLine: Shape {
        id: line
        property int style: 0
        property color colour: "black"
        readonly property var dashes: Converters.convert("Converters.SStoDashedData", style)
        implicitWidth: 200
        implicitHeight: 12
        ShapePath {
            strokeColor: line.colour
            strokeWidth: 2
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            // The dash list counts in stroke widths, as the path's pattern does.
            strokeStyle: line.dashes && line.dashes.length > 0 ? ShapePath.DashLine : ShapePath.SolidLine
            dashPattern: line.dashes && line.dashes.length > 0 ? line.dashes : [1, 0]
            startX: 0
            startY: line.height / 2
            PathLine { x: line.width; y: line.height / 2 }
        }
    }

    Button {
        id: button
        objectName: "lineStyleButton"
        Accessible.name: qsTr("Line style")
        anchors.fill: parent
        onClicked: lineStylesFlyout.open()
        Keys.onReturnPressed: lineStylesFlyout.open()
        Keys.onEnterPressed: lineStylesFlyout.open()
        contentItem: DashedLine {
            objectName: "linePreview"
            style: root.viewModel ? root.viewModel.DashStyle : 0
            colour: root.lineColour
        }
    }

    Popup {
        id: lineStylesFlyout
        objectName: "_lineStylesFlyout"
        y: root.height
        width: root.width
        padding: 4
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onOpened: lineStylesList.forceActiveFocus()
        onClosed: button.forceActiveFocus()

        ListView {
            id: lineStylesList
            objectName: "LineStylesList"
            implicitHeight: contentHeight
            width: parent.width
            model: root.viewModel ? root.viewModel.DashedStyles : []
            keyNavigationEnabled: true
            currentIndex: root.viewModel ? model.indexOf(root.viewModel.DashStyle) : -1
            // Arrow keys move the selection, which is the tool's style.
            onCurrentIndexChanged: {
                if (activeFocus && currentIndex >= 0 && root.viewModel)
                    root.viewModel.DashStyle = model[currentIndex]
            }
            Keys.onReturnPressed: lineStylesFlyout.close()
            Keys.onEnterPressed: lineStylesFlyout.close()
            delegate: ItemDelegate {
                objectName: "lineStyleItem"
                required property int modelData
                required property int index
                Accessible.name: qsTr("Line style %1").arg(index + 1)
                width: lineStylesList.width
                height: 32
                highlighted: ListView.isCurrentItem
                contentItem: DashedLine { style: modelData; colour: root.lineColour }
                onClicked: {
                    root.viewModel.DashStyle = modelData
                    lineStylesFlyout.close()
                }
            }
        }
    }
}
