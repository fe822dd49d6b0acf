import QtQuick
import QtQuick.Controls
import Kestrova.Themes
import Kestrova.Dashboard

// A sortable column header: its title and the arrows of the direction the
// home screen sorts by, when it sorts by this column; pressed, it runs the
// sort command with its own option.
Item {
    id: root
    objectName: "DashboardSortIndicator"
    // -1: no option of its own.
    property int sortOption: -1
    property int selectedSortOption: -1
    property color activeColor: "green"
    property color inactiveColor: "gray"
    property string title: ""
    property QtObject sortCommand: null
    readonly property var state_: DashboardRules.sortIndicator(sortOption, selectedSortOption)
    implicitWidth: button.implicitWidth
    implicitHeight: 32

    Button {
        id: button
        objectName: "SortIndicatorButton"
        Accessible.name: qsTr("Sort by %1").arg(root.title)
        // What the arrows show, for a reader that cannot see them.
        Accessible.description: !root.state_.active ? qsTr("Not sorted by this column")
                              : root.state_.down ? qsTr("Sorted by this column")
                              : qsTr("Sorted by this column, reversed")
        anchors.fill: parent
        flat: true
        onClicked: if (root.sortCommand && root.sortOption >= 0) root.sortCommand.execute(root.sortOption)
        contentItem: Row {
            spacing: 4
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.title
                textFormat: Text.PlainText
                color: KvTheme.colour("Theme.Colour.Foreground")
            }
            Column {
                objectName: "FilterUpDownContainerGrid"
                leftPadding: root.state_.margin[0]
                topPadding: root.state_.margin[1]
                rightPadding: root.state_.margin[2]
                bottomPadding: root.state_.margin[3]
                Text {
                    objectName: "FilterUpViewBox"
                    visible: root.state_.up
                    text: "\u25b2"
                    font.pixelSize: 8
                    color: root.state_.active ? root.activeColor : root.inactiveColor
                }
                Text {
                    objectName: "FilterDownViewBox"
                    visible: root.state_.down
                    text: "\u25bc"
                    font.pixelSize: 8
                    color: root.state_.active ? root.activeColor : root.inactiveColor
                }
            }
        }
    }
}
