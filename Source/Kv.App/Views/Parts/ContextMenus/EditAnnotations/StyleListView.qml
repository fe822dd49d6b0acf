import QtQuick
import QtQuick.Controls

// The list of a list panel: one row per offered value, drawn by `preview`
// (its item reads the row's value as `parent.styleValue`). The selection
// follows the panel's rules; a click goes to them.
ListView {
    id: list
    property QtObject logic
    property Component preview
    property real itemHeight: 32
    // What a screen reader calls the rows, each with its number.
    property string itemKind: qsTr("Style")
    // A list whose values have names of their own gives them here, by value.
    property var itemNames: ({})
    // Or a function from an item's value to its name; empty for none.
    property var nameOf: null

    clip: true
    // Rows are chosen by clicks only; the selection follows the panel.
    keyNavigationEnabled: false
    boundsBehavior: Flickable.StopAtBounds
    highlightMoveDuration: 0
    model: logic ? logic.items : []
    // The list moves its own current row when its rows come: it is put back
    // to the panel's every time.
    readonly property int selectedIndex: logic ? logic.selectedIndex : -1
    function followSelection() {
        if (currentIndex !== selectedIndex)
            currentIndex = selectedIndex
    }
    currentIndex: -1
    onSelectedIndexChanged: followSelection()
    onCountChanged: followSelection()
    onCurrentIndexChanged: followSelection()
    Component.onCompleted: followSelection()
    ScrollBar.vertical: ScrollBar {}

    delegate: ItemDelegate {
        required property int index
        required property int modelData
        objectName: list.objectName + "Item" + index
        width: ListView.view ? ListView.view.width : implicitWidth
        height: list.itemHeight
        topPadding: 2
        bottomPadding: 2
        highlighted: ListView.isCurrentItem
        Accessible.name: {
            const named = list.nameOf ? list.nameOf(modelData) : list.itemNames[modelData]
            return named ? named : qsTr("%1 %2").arg(list.itemKind).arg(index + 1)
        }
        contentItem: Loader {
            property int styleValue: modelData
            sourceComponent: list.preview
        }
        onClicked: list.logic.OnListViewItemClick(modelData)
    }
}
