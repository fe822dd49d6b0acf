import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// The navigation panel of the main menu: the part list above the selected
// part's view, or a placeholder while no usable document is selected. Its
// corners are square while the side menu is docked.
Item {
    id: root
    objectName: "NavigationView"
    property var viewModel: null
    readonly property bool applicable: viewModel ? viewModel.IsMenuApplicable : false
    readonly property int selectedIndex: viewModel ? viewModel.SelectedPartIndex : -1

    implicitWidth: 280
    implicitHeight: 480

    Rectangle {
        id: frame
        objectName: "NavigationFrame"
        anchors.fill: parent
        radius: root.viewModel && root.viewModel.IsMenuDocked ? 0 : 8
        color: KvTheme.colour("Theme.Colour.Surface")
        clip: true

        ColumnLayout {
            objectName: "NavigationContent"
            anchors.fill: parent
            anchors.margins: 4
            spacing: 4
            visible: root.applicable

            RowLayout {
                objectName: "PartList"
                Layout.fillWidth: true
                spacing: 2
                Repeater {
                    model: [qsTr("Search"), qsTr("Markup history"), qsTr("Bookmarks")]
                    delegate: Button {
                        objectName: "PartButton" + index
                        Layout.fillWidth: true
                        text: modelData
                        checkable: false
                        highlighted: root.selectedIndex === index
                        onClicked: {
                            const command = root.viewModel ? root.viewModel.CommandPartSelectedAt : null
                            if (command && command.enabled)
                                command.execute(index)
                        }
                    }
                }
            }
            Item {
                id: partPresenter
                objectName: "_PartPresenter"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
            }
        }

        ColumnLayout {
            objectName: "NavigationPlaceholder"
            anchors.centerIn: parent
            width: parent.width - 32
            visible: !root.applicable
            spacing: 12
            Rectangle {
                objectName: "PlaceholderPicture"
                Layout.alignment: Qt.AlignHCenter
                width: 48; height: 60; radius: 4
                color: "transparent"
                border.color: KvTheme.colour("Theme.Colour.Border")
                border.width: 2
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: qsTr("Open a document to search it, see its markups and follow its bookmarks.")
            }
        }
    }
}
