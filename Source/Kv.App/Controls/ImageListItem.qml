import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// A picture with its title and description under it; the selection frame
// and the dimmed look of an excluded entry are the two state groups.
Item {
    id: root
    property Item control
    readonly property color selectedBorder: KvTheme.colour("Theme.Colour.Accent")
    readonly property color unselectedBorder: KvTheme.colour("Theme.Colour.Border")

    StateGroup {
        objectName: "SelectionStates"
        states: [
            State { name: "Selected"; PropertyChanges { target: frame; border.color: root.selectedBorder; border.width: 3 } },
            State { name: "Unselected"; PropertyChanges { target: frame; border.color: root.unselectedBorder; border.width: 1 } }
        ]
        transitions: Transition {
            enabled: root.control ? root.control.useTransitions : false
            ColorAnimation { duration: 120 }
        }
    }

    StateGroup {
        objectName: "IncludedStates"
        states: [
            State { name: "Included"; PropertyChanges { target: content; opacity: 1 } },
            State { name: "Excluded"; PropertyChanges { target: content; opacity: 0.4 } }
        ]
        transitions: Transition {
            enabled: root.control ? root.control.useTransitions : false
            NumberAnimation { property: "opacity"; duration: 120 }
        }
    }

    Item {
        id: content
        anchors.fill: parent
        anchors.margins: 4

        Rectangle {
            id: frame
            objectName: "Frame"
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: caption.top; bottomMargin: 2 }
            color: KvTheme.colour("Theme.Colour.Surface")
            border.color: KvTheme.colour("Theme.Colour.Border")
            border.width: 1

            Item {
                objectName: "PART_Picture"
                anchors.fill: parent
                anchors.margins: 4
                rotation: root.control ? root.control.imageRotation : 0
            }
        }

        Text {
            id: caption
            objectName: "Title"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 15
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font.pixelSize: 11
            color: KvTheme.colour("Theme.Colour.Foreground")
            text: root.control ? (root.control.title || root.control.description || "") : ""
        }

        // Made only where options are offered: a grid makes a row of
        // entries at a time, most of them without.
        Loader {
            anchors { right: frame.right; top: frame.top; margins: 4 }
            active: root.control ? root.control.allowOptions && root.control.optionsFlyout !== null : false
            sourceComponent: Rectangle {
                objectName: "OptionsButton"
                width: 22; height: 22; radius: 11
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Options")
                Accessible.onPressAction: root.control.optionsFlyout.open()
                Keys.onReturnPressed: root.control.optionsFlyout.open()
                Keys.onEnterPressed: root.control.optionsFlyout.open()
                Keys.onSpacePressed: root.control.optionsFlyout.open()
                ToolTip.text: Accessible.name
                ToolTip.visible: optionsHover.hovered
                ToolTip.delay: 500
                HoverHandler { id: optionsHover }
                color: KvTheme.colour("Theme.Colour.Chrome")
                border.color: activeFocus ? KvTheme.colour("Theme.Colour.Accent") : KvTheme.colour("Theme.Colour.Border")
                Text { anchors.centerIn: parent; text: "\u22EF"; color: KvTheme.colour("Theme.Colour.ChromeForeground"); font.pixelSize: 14 }
                TapHandler { onTapped: root.control.optionsFlyout.open() }
            }
        }
    }
}
