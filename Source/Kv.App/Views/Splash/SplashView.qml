import QtQuick
import Kestrova.Themes

// What the window shows while the application starts.
Rectangle {
    id: root
    Component.onCompleted: KvTheme.registerRoot()
    objectName: "SplashView"
    color: KvTheme.colour("Theme.Colour.Background")
    property string loadingState: ""

    Column {
        anchors.centerIn: parent
        spacing: 12
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Kestrova"
            font.pixelSize: 28
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        Text {
            objectName: "SplashLoadingState"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.loadingState
            font.pixelSize: 14
            color: KvTheme.colour("Theme.Colour.SecondaryForeground")
        }
    }
}
