import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// The standard button's face: an icon gutter, the content, a busy ring, a
// ring while the keyboard's focus is on it and the button's tool tip.
// Colours come from the palette unless the button sets its own: an unset
// colour is invalid (its alpha still reads 1), a set transparent one is kept.
Rectangle {
    id: root
    property Item control
    readonly property bool busy: control ? control.isBusy : false
    readonly property bool enabledLook: control ? control.enabled : true
    readonly property bool hovered: control ? control.hovered : false
    readonly property bool down: control ? control.pressed : false
    function pick(own, key) { return own.valid ? own : KvTheme.colour(key) }

    implicitWidth: row.implicitWidth + 24
    implicitHeight: Math.max(32, row.implicitHeight + 12)
    radius: 4
    border.width: 1
    // Busy wins over disabled, as the visual states do.
    color: busy ? pick(control.busyBackground, "Theme.Colour.Chrome")
         : !enabledLook ? pick(control.disabledBackground, "Theme.Colour.Chrome")
         : down ? pick(control.pressedBackground, "Theme.Colour.Pressed")
         : hovered ? pick(control.pointerOverBackground, "Theme.Colour.Hover")
         : pick(control.background, "Theme.Colour.Chrome")
    border.color: busy ? pick(control.busyBorderBrush, "Theme.Colour.Border")
                : !enabledLook ? pick(control.disabledBorderBrush, "Theme.Colour.Border")
                : down ? pick(control.pressedBorderBrush, "Theme.Colour.Border")
                : hovered ? pick(control.pointerOverBorderBrush, "Theme.Colour.Border")
                : pick(control.borderBrush, "Theme.Colour.Border")

    ToolTip.text: control ? control.toolTip : ""
    ToolTip.visible: ToolTip.text !== "" && (hovered || (control !== null && control.visualFocus))
    ToolTip.delay: 500

    Rectangle {
        objectName: "FocusCue"
        anchors.fill: parent
        anchors.margins: -2
        radius: root.radius + 2
        color: "transparent"
        border.width: 2
        border.color: KvTheme.colour("Theme.Colour.Accent")
        visible: root.control ? root.control.visualFocus : false
    }

    StateGroup {
        objectName: "BusyStates"
        states: [
            State { name: "IsBusy"; PropertyChanges { target: ring; visible: true } },
            State { name: "BusyStateDefault" },
            State { name: "Normal" },
            State { name: "IsDisabledOnly" }
        ]
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 0
        Item {
            objectName: "PART_IconGutter"
            height: root.control ? root.control.iconBoxHeight : 18
            Image {
                width: root.control ? root.control.iconWidth : 18
                height: root.control ? root.control.iconHeight : 18
                anchors.verticalCenter: parent.verticalCenter
                visible: root.control && (root.down ? (root.control.pressedStateIconVisible)
                                          : root.hovered ? root.control.pointerOverStateIconVisible
                                          : root.control.isIconVisible)
                source: root.control ? root.control.iconSource : ""
            }
            Image {
                width: root.control ? root.control.iconWidth : 18
                height: root.control ? root.control.iconHeight : 18
                visible: root.control && root.hovered && !root.down && root.control.pointerOverStatePointerOverIconVisible
                source: root.control ? root.control.pointerOverIconSource : ""
            }
            Image {
                width: root.control ? root.control.iconWidth : 18
                height: root.control ? root.control.iconHeight : 18
                visible: root.control && root.down && root.control.pressedStatePressedIconVisible
                source: root.control ? root.control.pressedIconSource : ""
            }
            Image {
                width: root.control ? root.control.iconWidth : 18
                height: root.control ? root.control.iconHeight : 18
                visible: root.control && root.control.disabledStateIconVisible
                source: root.control ? root.control.disabledIconSource : ""
            }
        }
        Item {
            implicitWidth: Math.max(label.implicitWidth, sizer.implicitWidth)
            implicitHeight: label.implicitHeight
            Text {
                id: label
                objectName: "ContentLabel"
                anchors.centerIn: parent
                visible: !ring.visible
                text: root.control && root.control.content !== undefined ? String(root.control.content) : ""
                font.pixelSize: 14
                font.weight: !root.enabledLook ? root.control.disabledFontWeight
                           : root.down ? root.control.pressedFontWeight
                           : root.hovered ? root.control.pointerOverFontWeight : Font.Normal
                color: !root.enabledLook ? root.pick(root.control.disabledForeground, "Theme.Colour.DisabledForeground")
                     : root.down ? root.pick(root.control.pressedForeground, "Theme.Colour.ChromeForeground")
                     : root.hovered ? root.pick(root.control.pointerOverForeground, "Theme.Colour.ChromeForeground")
                     : root.pick(root.control.foreground, "Theme.Colour.ChromeForeground")
            }
            // Keeps the button as wide as its text while the ring shows.
            Text {
                id: sizer
                objectName: "PART_ContentSizer"
                opacity: 0
                font: label.font
            }
            Rectangle {
                id: ring
                objectName: "BusyRing"
                visible: false
                anchors.centerIn: parent
                width: root.control ? root.control.ringWidth : 14
                height: root.control ? root.control.ringHeight : 14
                radius: width / 2
                color: "transparent"
                border.width: 2
                border.color: root.pick(root.control.busyForeground, "Theme.Colour.Accent")
                // A dot on the ring, so that its turning shows.
                Rectangle {
                    width: 5; height: 5; radius: 2.5
                    x: (ring.width - width) / 2
                    y: -1.5
                    color: ring.border.color
                }
                RotationAnimator on rotation { from: 0; to: 360; duration: 900; loops: Animation.Infinite; running: ring.visible }
            }
        }
    }
}
