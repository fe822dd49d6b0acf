import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The diagnostics window's frame: the page titles and the page beside them.
Rectangle {
    id: root
    required property QtObject shell
    color: palette.window

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ListView {
            id: _Navigation
            objectName: "NavigationView"
            Layout.preferredWidth: 200
            Layout.fillHeight: true
            model: root.shell.titles
            currentIndex: -1
            clip: true
            delegate: ItemDelegate {
                required property int index
                required property string modelData
                width: ListView.view.width
                text: modelData
                highlighted: ListView.isCurrentItem
                onClicked: {
                    _Navigation.currentIndex = index
                    root.shell.select(index)
                }
            }
        }

        Item {
            objectName: "_Content"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
        }
    }
}
