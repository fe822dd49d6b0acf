import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// The packaged symbols and the installed icon files, filtered by key.
Rectangle {
    id: root
    required property QtObject viewModel
    implicitWidth: 760
    implicitHeight: 560
    color: KvTheme.colour("Theme.Colour.Surface")

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 6

        RowLayout {
            ComboBox {
                objectName: "ImageSource"
                Layout.preferredWidth: 200
                model: root.viewModel.Sources
                currentIndex: root.viewModel.SelectedSourceIndex
                onActivated: (index) => root.viewModel.SelectedSourceIndex = index
            }
            TextField {
                objectName: "Filter"
                Layout.fillWidth: true
                placeholderText: "Filter"
                text: root.viewModel.Filter
                onTextEdited: root.viewModel.Filter = text
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 12

            GridView {
                id: _Grid
                objectName: "Images"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                cellWidth: 48
                cellHeight: 48
                model: root.viewModel.Images
                currentIndex: root.viewModel.SelectedImageIndex
                delegate: Rectangle {
                    required property int index
                    required property string key
                    required property url image
                    width: 44
                    height: 44
                    radius: 4
                    color: GridView.isCurrentItem ? KvTheme.colour("Theme.Colour.Accent") : "transparent"
                    border.color: KvTheme.colour("Theme.Colour.Foreground")
                    border.width: 0.5
                    Image {
                        anchors.centerIn: parent
                        width: 32
                        height: 32
                        sourceSize: Qt.size(32, 32)
                        fillMode: Image.PreserveAspectFit
                        source: image
                    }
                    ToolTip.text: key
                    ToolTip.visible: _Hover.hovered
                    HoverHandler { id: _Hover }
                    TapHandler { onTapped: root.viewModel.SelectedImageIndex = index }
                }
            }
            ColumnLayout {
                Layout.preferredWidth: 220
                Image {
                    objectName: "Preview"
                    Layout.preferredWidth: 96
                    Layout.preferredHeight: 96
                    sourceSize: Qt.size(96, 96)
                    fillMode: Image.PreserveAspectFit
                    source: root.viewModel.SelectedImageUrl
                }
                Label {
                    objectName: "SelectedKey"
                    Layout.preferredWidth: 220
                    wrapMode: Text.WrapAnywhere
                    text: root.viewModel.SelectedKey
                    color: KvTheme.colour("Theme.Colour.Foreground")
                }
                Item { Layout.fillHeight: true }
            }
        }
    }
}
