import QtQuick
import QtQuick.Controls

// The palette's default look: round swatches in cells of containerSize,
// eight to a row. The swatches' checks are set by the control.
Item {
    id: root
    property Item control
    implicitWidth: control ? control.containerSize * Math.max(1, Math.min(8, grid.count)) : 0
    implicitHeight: control ? control.containerSize * Math.ceil(grid.count / 8) : 0

    ButtonGroup { id: swatchGroup }

    GridView {
        id: grid
        objectName: "GridView"
        anchors.fill: parent
        interactive: false
        keyNavigationEnabled: true
        cellWidth: control ? control.containerSize : 40
        cellHeight: cellWidth
        model: control ? control.colours : []
        delegate: RadioButton {
            id: swatch
            objectName: "Swatch"
            property color swatchColour: modelData
            width: grid.cellWidth
            height: grid.cellHeight
            focusPolicy: Qt.StrongFocus
            Accessible.name: qsTr("Colour %1").arg(String(swatchColour))
            ButtonGroup.group: swatchGroup
            onClicked: root.control.ColourSelectedCommand(swatchColour)
            Keys.onReturnPressed: root.control.ColourSelectedCommand(swatchColour)
            Keys.onEnterPressed: root.control.ColourSelectedCommand(swatchColour)
            Keys.onSpacePressed: root.control.ColourSelectedCommand(swatchColour)
            Keys.onRightPressed: nextItemInFocusChain(true).forceActiveFocus()
            Keys.onDownPressed: nextItemInFocusChain(true).forceActiveFocus()
            Keys.onLeftPressed: nextItemInFocusChain(false).forceActiveFocus()
            Keys.onUpPressed: nextItemInFocusChain(false).forceActiveFocus()
            Component.onCompleted: root.control.GridView_OnContainerContentChanging(swatch, swatchColour)
            indicator: Rectangle {
                anchors.centerIn: parent
                width: root.control ? root.control.circleSize : 35
                height: width
                radius: width / 2
                color: swatch.swatchColour
                border.width: swatch.checked ? 3 : 1
                border.color: swatch.checked ? "#2A7FFF" : (swatch.activeFocus ? "#808080" : "#40000000")
            }
            contentItem: Item {}
        }
    }
}
