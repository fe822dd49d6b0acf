import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.App.ToolEditors 1.0

// The saved markups as a grid of thumbnails with their count; the chosen
// one is what the markup library tool stamps. An empty library shows its
// own panel instead. The count, the grid and the panel follow the list.
Item {
    id: root
    property var viewModel: null
    readonly property var texts: viewModel ? viewModel.Texts : ({})
    readonly property int count: grid.count

    implicitWidth: 296
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 8

        RowLayout {
            objectName: "countLine"
            visible: root.count !== 0
            spacing: 4
            Label {
                objectName: "header"
                text: root.texts.ToolbarEditMarkupLibraryHeader || ""
                font.bold: true
            }
            Label {
                objectName: "count"
                text: root.count.toString()
                color: "#FF5F6368"
            }
        }

        GridView {
            id: grid
            objectName: "markupGrid"
            visible: count !== 0
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(2, Math.ceil(count / 3)) * cellHeight
            cellWidth: Math.floor(width / 3)
            cellHeight: 96
            clip: true
            model: root.viewModel ? root.viewModel.Markups : null
            currentIndex: root.viewModel ? root.viewModel.SelectedIndex : -1
            onCurrentIndexChanged: {
                if (currentIndex >= 0)
                    positionViewAtIndex(currentIndex, GridView.Contain)
            }

            delegate: Item {
                id: cell
                required property var markup
                required property int index
                readonly property bool selected: GridView.isCurrentItem
                objectName: "markup_" + index
                width: grid.cellWidth
                height: grid.cellHeight
                Accessible.role: Accessible.ListItem
                Accessible.name: qsTr("Saved markup %1").arg(cell.index + 1)
                Accessible.selected: cell.selected
                Accessible.onPressAction: root.viewModel.SelectedIndex = cell.index

                Rectangle {
                    anchors.fill: parent
                    anchors.margins: 4
                    radius: 6
                    color: "#FFF8F9FA"
                    border.width: cell.selected ? 2 : 1
                    border.color: cell.selected ? "#FF1A73E8" : "#FFDADCE0"

                    SavedMarkupThumbnail {
                        objectName: "thumbnail"
                        anchors.fill: parent
                        anchors.margins: 8
                        markup: cell.markup
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.viewModel.SelectedIndex = cell.index
                }
                Rectangle {
                    x: 8
                    y: 8
                    width: 20
                    height: 20
                    radius: 10
                    color: cell.selected ? "#FF1A73E8" : "#FF5F6368"
                    Label {
                        objectName: "number"
                        anchors.centerIn: parent
                        text: (cell.index + 1).toString()
                        color: "white"
                        font.pixelSize: 11
                    }
                }
                // A light button: the grid makes one per visible cell.
                Rectangle {
                    id: remove
                    objectName: "removeButton"
                    signal clicked()
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 6
                    width: 20
                    height: 20
                    radius: 10
                    color: removeArea.containsMouse ? "#FFE8EAED" : "#CCFFFFFF"
                    Accessible.role: Accessible.Button
                    Accessible.name: root.texts.ToolbarEditRemoveItem || ""
                    Text {
                        anchors.centerIn: parent
                        text: "\u2715"
                        font.pixelSize: 11
                        color: "#FF3C4043"
                    }
                    MouseArea {
                        id: removeArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: remove.clicked()
                    }
                    onClicked: root.viewModel.RemoveMarkupCommand.execute(cell.markup)
                }
            }
        }

        ColumnLayout {
            objectName: "emptyPanel"
            visible: root.count === 0
            Layout.fillWidth: true
            spacing: 4
            Label {
                text: root.texts.ToolbarEditMarkupLibraryEmptyTitle || ""
                font.bold: true
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
            }
            Label {
                text: root.texts.ToolbarEditMarkupLibraryEmptyText || ""
                color: "#FF5F6368"
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
            }
        }
    }
}
