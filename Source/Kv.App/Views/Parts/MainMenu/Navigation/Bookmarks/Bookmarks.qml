import QtQuick
import QtQuick.Controls

// The outline: one row per visible bookmark, indented by its depth, with an
// expander where it has children; a cover while no document is selected.
Item {
    id: root
    objectName: "BookmarksView"
    property var viewModel: null

    function escapeText(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }

    ListView {
        id: rows
        objectName: "BookmarkRows"
        anchors.fill: parent
        clip: true
        model: root.viewModel ? root.viewModel.Rows : null
        currentIndex: root.viewModel ? root.viewModel.SelectedIndex : -1
        onCurrentIndexChanged: positionViewAtIndex(currentIndex, ListView.Contain)
        Keys.onReturnPressed: if (currentIndex >= 0) root.viewModel.SelectedIndex = currentIndex
        Keys.onDeletePressed: if (root.viewModel) root.viewModel.CommandDelete.execute()

        delegate: Rectangle {
            id: row
            objectName: "BookmarkRow"
            readonly property int rowIndex: index
            width: ListView.view.width
            height: 32
            color: ListView.isCurrentItem ? "#DCE8F5" : "transparent"

            MouseArea {
                anchors.fill: parent
                onClicked: { rows.forceActiveFocus(); root.viewModel.SelectedIndex = row.rowIndex }
            }
            Text {
                id: expander
                objectName: "Expander"
                x: (model.level - 1) * 16 + 4
                anchors.verticalCenter: parent.verticalCenter
                width: 16
                visible: model.hasChildren
                text: model.isExpanded ? "\u25BE" : "\u25B8"
                font.pixelSize: 14
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -6
                    onClicked: root.viewModel.CommandToggle.execute(row.rowIndex)
                }
            }
            Text {
                objectName: "Title"
                anchors.left: expander.right
                anchors.leftMargin: 4
                anchors.right: page.left
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                textFormat: Text.StyledText
                text: root.escapeText(model.preResult) + "<b>" + root.escapeText(model.result) + "</b>"
                      + root.escapeText(model.postResult)
            }
            Text {
                id: page
                objectName: "PageNumber"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: model.pageNumber > 0 ? model.pageNumber : ""
                color: "#555555"
            }
        }
    }

    Rectangle {
        id: lockOverlay
        objectName: "lockOverlay"
        anchors.fill: parent
        visible: root.viewModel ? root.viewModel.IsLocked : false
        color: "#CCFFFFFF"
        MouseArea { anchors.fill: parent }
        Text {
            anchors.centerIn: parent
            text: qsTr("Open a document to see its bookmarks")
            color: "#555555"
        }
    }
}
