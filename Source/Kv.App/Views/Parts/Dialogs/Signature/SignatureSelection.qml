import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import Kestrova.Themes

// The signature bank as a form: pick, delete or draw a new one. The simple
// form, while open, covers the grid.
Rectangle {
    id: root
    objectName: "SignatureSelection"
    property QtObject viewModel: null
    // The code-behind puts the simple form here.
    property alias formHost: formHost
    implicitWidth: 600
    implicitHeight: 460
    color: KvTheme.colour("Theme.Colour.Surface")
    Component.onCompleted: KvTheme.registerRoot()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12
        visible: root.viewModel ? !root.viewModel.IsCreating : true
        Text {
            color: KvTheme.colour("Theme.Colour.Foreground")
            font.pixelSize: 18
            text: qsTr("Signatures")
        }
        GridView {
            id: grid
            objectName: "_SignatureGrid"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            cellWidth: 180
            cellHeight: 120
            model: root.viewModel ? root.viewModel.Signatures : null
            currentIndex: root.viewModel ? root.viewModel.SelectedIndex : -1
            // Reached with Tab; the arrow keys choose, as a click does, and
            // are its own rather than the window's shortcuts.
            activeFocusOnTab: true
            keyNavigationEnabled: true
            property bool keepsArrowKeys: true
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Signatures")
            onCurrentIndexChanged: {
                if (currentIndex < 0)
                    return
                positionViewAtIndex(currentIndex, GridView.Contain)
                // Only the user's own keys choose: the view moving its
                // current item by itself does not.
                if (activeFocus && root.viewModel && root.viewModel.SelectedIndex !== currentIndex)
                    root.viewModel.SelectedIndex = currentIndex
            }
            Keys.onPressed: (event) => {
                // The first arrow press on a grid with nothing chosen picks the first.
                if (currentIndex < 0 && count > 0 && (event.key === Qt.Key_Right || event.key === Qt.Key_Down
                                                      || event.key === Qt.Key_Left || event.key === Qt.Key_Up)) {
                    root.viewModel.SelectedIndex = 0
                    event.accepted = true
                }
            }
            delegate: Rectangle {
                id: cell
                required property int index
                required property string name
                required property string company
                required property bool isDisplayName
                required property color fill
                required property color stroke
                required property real strokeThickness
                required property string svgPath
                required property rect inkBounds
                objectName: "SignatureCell"
                Accessible.role: Accessible.ListItem
                Accessible.name: cell.name !== "" ? qsTr("Signature of %1").arg(cell.name) : qsTr("Signature %1").arg(cell.index + 1)
                Accessible.selected: GridView.isCurrentItem
                Accessible.onPressAction: root.viewModel.SelectedIndex = cell.index
                width: grid.cellWidth - 8
                height: grid.cellHeight - 8
                radius: 6
                border.width: GridView.isCurrentItem ? 2 : 1
                border.color: GridView.isCurrentItem ? KvTheme.colour("Theme.Colour.Accent")
                                                     : KvTheme.colour("Theme.Colour.Border")
                color: "white"
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.viewModel.SelectedIndex = cell.index
                }
                Item {
                    id: ink
                    anchors.fill: parent
                    anchors.margins: 10
                    anchors.bottomMargin: cell.isDisplayName ? 30 : 10
                    Shape {
                        id: shape
                        readonly property rect box: cell.inkBounds
                        readonly property real fit: Math.min(ink.width / Math.max(box.width, 1),
                                                             ink.height / Math.max(box.height, 1))
                        x: (ink.width - box.width * fit) / 2 - box.x * fit
                        y: (ink.height - box.height * fit) / 2 - box.y * fit
                        transformOrigin: Item.TopLeft
                        scale: fit
                        ShapePath {
                            // Pad drawings are filled outlines; others may be stroked.
                            fillColor: cell.fill
                            strokeColor: cell.stroke
                            strokeWidth: cell.strokeThickness
                            capStyle: ShapePath.RoundCap
                            joinStyle: ShapePath.RoundJoin
                            PathSvg { path: cell.svgPath }
                        }
                    }
                }
                Text {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: 8
                    visible: cell.isDisplayName
                    elide: Text.ElideRight
                    color: "black"
                    text: cell.company ? cell.name + " · " + cell.company : cell.name
                }
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            Button {
                objectName: "DeleteButton"
                text: qsTr("Delete")
                enabled: root.viewModel ? root.viewModel.CommandDelete.enabled : false
                onClicked: root.viewModel.CommandDelete.execute()
            }
            Button {
                objectName: "CreateButton"
                text: qsTr("New signature")
                enabled: root.viewModel ? root.viewModel.CommandCreate.enabled : false
                onClicked: root.viewModel.CommandCreate.execute()
            }
            Button {
                objectName: "CancelButton"
                text: qsTr("Cancel")
                enabled: root.viewModel ? root.viewModel.CommandCancel.enabled : false
                onClicked: root.viewModel.CommandCancel.execute()
            }
            Button {
                objectName: "InsertButton"
                visible: root.viewModel ? root.viewModel.IsInsertMode : false
                text: qsTr("Insert")
                enabled: root.viewModel ? root.viewModel.CommandInsert.enabled : false
                onClicked: root.viewModel.CommandInsert.execute()
            }
        }
    }
    Item {
        id: formHost
        objectName: "FormHost"
        anchors.fill: parent
        visible: root.viewModel ? root.viewModel.IsCreating : false
    }
}
