import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// Over the document area while the displayed tab's document loads.
Rectangle {
    id: root
    objectName: "LoadingView"
    Component.onCompleted: KvTheme.registerRoot()
    property QtObject viewModel: null
    anchors.fill: parent
    color: KvTheme.colour("Theme.Colour.Background")

    Column {
        anchors.centerIn: parent
        spacing: 12
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: root.visible
        }
        Text {
            objectName: "LoadingName"
            anchors.horizontalCenter: parent.horizontalCenter
            color: KvTheme.colour("Theme.Colour.Foreground")
            text: root.viewModel ? root.viewModel.DisplayName : ""
        }
    }
}
