import QtQuick
import QtQuick.Controls

// A status view's main button; shows that its action is running.
Button {
    id: root
    property QtObject command: null
    property bool isBusy: false
    enabled: root.command !== null && root.command.enabled && !root.isBusy
    onClicked: if (root.command) root.command.execute()

    BusyIndicator {
        objectName: "BusyIndicator"
        anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: 4 }
        height: parent.height - 8
        width: height
        visible: root.isBusy
        running: visible
    }
}
