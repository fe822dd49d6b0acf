import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// The item templates every template list shares. A standard template shows
// its pattern and the pattern's name and tells its grid of a pick through
// the grid's picked(index). A custom template shows its picture and name
// (from its holder, which follows renames) and offers rename and delete in
// a popup that closes on either; both commands get the holder. The sizes
// are the holder's picture sizes.
QtObject {
    id: resources

    readonly property int listImageWidth: 68
    readonly property int listImageHeight: 86
    readonly property int previewImageWidth: 185
    readonly property int previewImageHeight: 235

    property Component standardTemplate: Component {
        Item {
            id: cell
            required property int index
            required property url listImage
            required property string title
            readonly property bool isCurrent: cell.GridView.isCurrentItem

            objectName: "standardTemplate"
            width: 68 + 24
            height: 86 + 44
            Accessible.role: Accessible.ListItem
            Accessible.name: cell.title
            Accessible.selected: cell.isCurrent
            Accessible.onPressAction: if (cell.GridView.view) cell.GridView.view.picked(cell.index)
            // Reached with Tab and picked with Enter or Space, as with a click.
            activeFocusOnTab: true
            Keys.onReturnPressed: if (cell.GridView.view) cell.GridView.view.picked(cell.index)
            Keys.onEnterPressed: if (cell.GridView.view) cell.GridView.view.picked(cell.index)
            Keys.onSpacePressed: if (cell.GridView.view) cell.GridView.view.picked(cell.index)
            // The arrows walk the tiles, a row at a time up and down; the
            // picked one stays picked until Enter.
            function walk(step) {
                const view = cell.GridView.view
                if (!view)
                    return
                const to = cell.index + step
                if (to < 0 || to >= view.count) {
                    // Past its grid's edge: the next grid's tiles (the overview's
                    // sections), the nearest tile the Tab order holds that way.
                    let at = cell
                    for (let i = 0; i < 200; ++i) {
                        at = at.nextItemInFocusChain(step > 0)
                        if (!at || at === cell)
                            return
                        if (at.objectName === "standardTemplate" && at.GridView.view !== view) {
                            at.forceActiveFocus(step > 0 ? Qt.TabFocusReason : Qt.BacktabFocusReason)
                            return
                        }
                    }
                    return
                }
                view.positionViewAtIndex(to, GridView.Contain)
                const target = view.itemAtIndex(to)
                if (target)
                    target.forceActiveFocus(Qt.TabFocusReason)
            }
            readonly property int columns: cell.GridView.view ? Math.max(1, Math.floor(cell.GridView.view.width / cell.GridView.view.cellWidth)) : 1
            Keys.onLeftPressed: walk(-1)
            Keys.onRightPressed: walk(1)
            Keys.onUpPressed: walk(-columns)
            Keys.onDownPressed: walk(columns)

            Rectangle {
                id: frame
                objectName: "picture"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 4
                width: 68
                height: 86
                border.width: cell.isCurrent || cell.activeFocus ? 2 : 1
                border.color: cell.isCurrent || cell.activeFocus ? "#3B76EC" : "#C8C8C8"
                color: "white"

                Image {
                    anchors.fill: parent
                    anchors.margins: frame.border.width
                    source: cell.listImage
                    sourceSize.width: 68
                    sourceSize.height: 86
                    fillMode: Image.Stretch
                }
            }

            Text {
                objectName: "name"
                anchors.top: frame.bottom
                anchors.topMargin: 4
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: 11
                text: cell.title
            }

            MouseArea {
                anchors.fill: parent
                onClicked: if (cell.GridView.view) cell.GridView.view.picked(cell.index)
            }
        }
    }

    property Component customTemplate: Component {
        Item {
            id: custom
            required property var holder
            property var renameCommand: null
            property var deleteCommand: null

            objectName: "customTemplate"
            width: 185 + 16
            height: 235 + 40

            Image {
                id: preview
                objectName: "picture"
                x: 8
                width: 185
                height: 235
                source: custom.holder ? custom.holder.PreviewImage : ""
                sourceSize.width: 185
                sourceSize.height: 235
            }

            Text {
                objectName: "title"
                anchors.top: preview.bottom
                anchors.topMargin: 6
                x: 8
                width: preview.width - more.width
                elide: Text.ElideRight
                text: custom.holder ? custom.holder.Title : ""
            }

            IconToolButton {
                id: more
                objectName: "more"
                label: qsTr("Template options")
                flat: true
                anchors.top: preview.bottom
                anchors.right: preview.right
                text: "\u2026"
                onClicked: menu.open()
            }

            Popup {
                id: menu
                objectName: "menu"
                // Takes the keys while open: Tab moves through it, Escape closes it.
                focus: true
                y: more.y + more.height
                x: preview.x + preview.width - width
                padding: 4

                Column {
                    Button {
                        objectName: "rename"
                        flat: true
                        text: qsTr("Rename")
                        onClicked: {
                            menu.close()
                            if (custom.renameCommand)
                                custom.renameCommand.execute(custom.holder)
                        }
                    }
                    Button {
                        objectName: "delete"
                        flat: true
                        text: qsTr("Delete")
                        onClicked: {
                            menu.close()
                            if (custom.deleteCommand)
                                custom.deleteCommand.execute(custom.holder)
                        }
                    }
                }
            }
        }
    }
}
