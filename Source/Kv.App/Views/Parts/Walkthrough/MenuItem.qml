import QtQuick
import QtQuick.Shapes
import Kestrova.Themes
import Kestrova.Controls

// A walkthrough menu entry: an accent bar, an icon, a title and a
// description, with a callout that points at the entry. "Pressed" lights it
// up; "Up" turns the callout to point upwards.
Item {
    id: face
    objectName: "MenuItemFace"
    implicitWidth: 320
    implicitHeight: 72

    Rectangle {
        id: rect
        objectName: "_Rect"
        anchors.fill: parent
        radius: 6
        color: KvTheme.colour("Theme.Colour.Surface")
        opacity: 0.6
    }
    Rectangle {
        id: accent
        objectName: "_Accent"
        width: 4
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        color: KvTheme.colour("Theme.Colour.SecondaryForeground")
    }
    IconPresenter {
        id: icon0
        objectName: "_Icon0"
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 32
        foreground: KvTheme.colour("Theme.Colour.Foreground")
    }
    Column {
        x: 60
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 72
        spacing: 2
        Text {
            objectName: "_Title"
            width: parent.width
            elide: Text.ElideRight
            font.bold: true
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        Text {
            objectName: "_Description"
            width: parent.width
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            color: KvTheme.colour("Theme.Colour.SecondaryForeground")
        }
    }
    Item {
        id: callout
        objectName: "_Callout"
        width: 24
        height: 12
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height
        transformOrigin: Item.Top
        Shape {
            anchors.fill: parent
            ShapePath {
                objectName: "_CalloutPath"
                fillColor: accent.color
                strokeColor: "transparent"
                startX: 0; startY: 0
                PathLine { x: 24; y: 0 }
                PathLine { x: 12; y: 12 }
                PathLine { x: 0; y: 0 }
            }
        }
        Item {
            objectName: "_CalloutContent"
            anchors.fill: parent
            IconPresenter {
                id: icon1
                objectName: "_Icon1"
                anchors.centerIn: parent
                width: 10
                height: 10
                foreground: KvTheme.colour("Theme.Colour.Foreground")
            }
        }
    }

    Item {
        id: visibilityStates
        objectName: "VisibilityStates"
        property bool useTransitions: false
        states: [
            State { name: "Normal" },
            State {
                name: "Pressed"
                PropertyChanges { target: rect; opacity: 1.0 }
                PropertyChanges { target: accent; color: KvTheme.colour("Theme.Colour.Accent") }
            }
        ]
        transitions: Transition {
            enabled: visibilityStates.useTransitions
            PropertyAnimation { properties: "opacity"; duration: 150 }
            ColorAnimation { duration: 150 }
        }
    }
    Item {
        id: positioningStates
        objectName: "PositioningStates"
        property bool useTransitions: false
        states: [
            State { name: "Down" },
            State {
                name: "Up"
                PropertyChanges { target: callout; rotation: 180; y: 0 }
            }
        ]
        transitions: Transition {
            enabled: positioningStates.useTransitions
            NumberAnimation { properties: "rotation,y"; duration: 150 }
        }
    }
}
