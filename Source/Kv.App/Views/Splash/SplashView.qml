import QtQuick

// What the window shows while the application starts.
Rectangle {
    id: root
    objectName: "SplashView"
    color: "#f3f3f3"
    property string loadingState: ""

    Column {
        anchors.centerIn: parent
        spacing: 12
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Kestrova"
            font.pixelSize: 28
            color: "#303030"
        }
        Text {
            objectName: "SplashLoadingState"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.loadingState
            font.pixelSize: 14
            color: "#606060"
        }
    }
}
