import QtQuick
import QtQuick.Controls
import Kestrova.Components

// The font families to choose from, each row drawn in its own family (a
// symbol font in a readable one) with its name as the tooltip. The rules
// sit in `panel`; the property editor attaches it to the font view model.
Item {
    id: root
    objectName: "FontPanel"

    property alias selectedFont: logic.selectedFont
    readonly property FontPanelLogic panel: logic

    implicitWidth: 240
    implicitHeight: 320

    FontPanelLogic {
        id: logic
        objectName: "FontPanelLogic"
    }

    ListView {
        id: fontList
        objectName: "_FontList"
        anchors.fill: parent
        clip: true
        // Rows are chosen by clicks only; the selection follows the panel.
        keyNavigationEnabled: false
        boundsBehavior: Flickable.StopAtBounds
        model: logic.rows
        currentIndex: logic.selectedIndex
        highlightMoveDuration: 0
        ScrollBar.vertical: ScrollBar {}

        delegate: ItemDelegate {
            objectName: "FontRow" + index
            width: ListView.view ? ListView.view.width : implicitWidth
            highlighted: ListView.isCurrentItem
            hoverEnabled: true
            contentItem: Text {
                objectName: "FontRowText"
                text: modelData.fontName
                font.family: modelData.displayFamily
                font.pixelSize: 15
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
                color: "#202020"
            }
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: modelData.fontName
            onClicked: logic.OnListViewItemClick(index)
        }
    }

    Component.onCompleted: logic.UpdateSelection()
}
