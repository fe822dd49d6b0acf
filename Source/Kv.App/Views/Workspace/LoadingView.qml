import QtQuick
import QtQuick.Controls

// Over the document area while the displayed tab's document loads.
Rectangle {
    id: root
    objectName: "LoadingView"
    property QtObject viewModel: null
    anchors.fill: parent
    color: "#1f1f1f"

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
            color: "#ffffff"
            text: root.viewModel ? root.viewModel.DisplayName : ""
        }
    }
}
