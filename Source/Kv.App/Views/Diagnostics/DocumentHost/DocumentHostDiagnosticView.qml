import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// The window's open tabs beside the inspector of the selected one.
Rectangle {
    id: root
    required property QtObject viewModel
    implicitWidth: 760
    implicitHeight: 560
    color: KvTheme.colour("Theme.Colour.Surface")

    RowLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12

        ListView {
            id: _Hosts
            objectName: "Hosts"
            Layout.preferredWidth: 220
            Layout.fillHeight: true
            clip: true
            model: root.viewModel.DisplayNames
            currentIndex: root.viewModel.SelectedIndex
            delegate: ItemDelegate {
                required property int index
                required property string modelData
                width: ListView.view.width
                highlighted: ListView.isCurrentItem
                contentItem: Text {
                    text: modelData
                    color: KvTheme.colour("Theme.Colour.Foreground")
                }
                onClicked: root.viewModel.SelectedIndex = index
            }
        }
        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Item {
                objectName: "Inspector"
                implicitWidth: childrenRect.width
                implicitHeight: childrenRect.height
            }
        }
    }
}
