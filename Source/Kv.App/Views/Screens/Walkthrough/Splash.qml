import QtQuick
import QtQuick.Controls
import Kestrova.Themes
import Kestrova.Walkthrough

// While the application starts: the name, a tip and, when it takes long,
// what it is doing; on first use the getting-started pages.
Item {
    id: root
    objectName: "Splash"
    Component.onCompleted: KvTheme.registerRoot()
    property bool useTransitions: false
    state: "Loading"

    states: [
        State { name: "Loading" },
        State {
            name: "Welcome"
            PropertyChanges { target: backgroundBlockout; opacity: 0.85 }
            PropertyChanges { target: gettingStartedContainer; opacity: 1; visible: true }
            PropertyChanges { target: loadingContent; opacity: 0 }
        }
    ]
    transitions: Transition {
        enabled: root.useTransitions
        NumberAnimation { properties: "opacity"; duration: 300 }
    }

    Rectangle {
        id: background
        objectName: "background"
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#16324F" }
            GradientStop { position: 1.0; color: "#0B1724" }
        }
    }
    Rectangle {
        id: backgroundBlockout
        objectName: "backgroundBlockout"
        anchors.fill: parent
        color: "#0B1724"
        opacity: 0
    }

    Item {
        id: loadingContent
        anchors.fill: parent
        Column {
            anchors.centerIn: parent
            spacing: 28
            Text {
                objectName: "SplashTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Kestrova"
                font.pixelSize: 40
                font.weight: Font.DemiBold
                color: "white"
            }
            Item {
                objectName: "Tips"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 460
                height: 90
            }
        }
        Column {
            objectName: "progressText"
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 48 }
            spacing: 4
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 6
                Text { objectName: "tbProgressDescription"; opacity: 0; color: "#C8D6E5"; font.pixelSize: 14 }
                Text { objectName: "tbProgressTextItemNumber"; opacity: 0; color: "#C8D6E5"; font.pixelSize: 14 }
                Text { objectName: "tbProgressTextOfText"; opacity: 0; color: "#C8D6E5"; font.pixelSize: 14 }
                Text { objectName: "tbProgressTextTotalItems"; opacity: 0; color: "#C8D6E5"; font.pixelSize: 14 }
            }
            Text {
                objectName: "tbProgressTextWarning"
                anchors.horizontalCenter: parent.horizontalCenter
                opacity: 0
                color: "#F2C14E"
                font.pixelSize: 12
            }
        }
    }

    Item {
        id: gettingStartedContainer
        objectName: "gettingStartedContainer"
        anchors.fill: parent
        opacity: 0
        visible: false
        // The walkthrough's frame: each getting-started page is presented in it.
        Surface {
            objectName: "gettingStartedSurface"
            anchors.fill: parent
            anchors.margins: 24
        }
    }
}
