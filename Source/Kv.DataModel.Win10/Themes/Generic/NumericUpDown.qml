import QtQuick

// The number box's default look: the value bar under the text, the drag
// overlay over it, the buttons at the right end.
Item {
    id: root
    property Item control
    implicitWidth: 120
    implicitHeight: 32
    // A held button waits this long before it repeats, then repeats this often.
    readonly property int repeatDelay: 300
    readonly property int repeatInterval: 50

    Rectangle {
        objectName: "TextBoxBackground"
        anchors.fill: parent
        color: root.control ? root.control.textBoxBackground : "#ffffff"
        border.color: "#8a8a8a"
    }

    Item {
        objectName: "PART_ValueBar"
        anchors.fill: parent
        anchors.margins: 1
        Rectangle {
            objectName: "ValueBarFill"
            width: parent.width * (root.control ? root.control.valueBarFraction : 0)
            height: parent.height
            color: "#3a7bd5"
        }
    }

    TextInput {
        id: textBox
        objectName: "PART_ValueTextBox"
        // Named as the box is named where it is used.
        Accessible.role: Accessible.EditableText
        Accessible.name: root.control ? root.control.Accessible.name : ""
        anchors.left: parent.left
        anchors.right: buttons.left
        anchors.verticalCenter: parent.verticalCenter
        leftPadding: root.control ? root.control.textBoxPadding.x : 4
        topPadding: root.control ? root.control.textBoxPadding.y : 0
        rightPadding: root.control ? root.control.textBoxPadding.z : 0
        bottomPadding: root.control ? root.control.textBoxPadding.w : 0
        activeFocusOnTab: true
        // Read-only blocks the buttons and dragging; typing a number stays open.
        selectByMouse: true
    }

    Text {
        anchors.right: buttons.left
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        text: root.control && root.control.suffix ? root.control.suffix : ""
    }

    Item {
        objectName: "PART_DragOverlay"
        anchors.left: parent.left
        anchors.right: buttons.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: root.control ? root.control.incrementDecrementButtonsVisible : false
        width: visible ? implicitWidth : 0

        Item {
            id: decrement
            objectName: "PART_DecrementButton"
            width: 24; height: root.height
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Decrease")
            Accessible.onPressAction: root.control.Decrement()
            Text { id: decrementText; anchors.centerIn: parent; text: "\u2212" }
            // Acts on the press and again while held, as a repeat button does.
            TapHandler {
                id: decrementPress
                onPressedChanged: {
                    if (pressed) {
                        root.control.Decrement()
                        decrementRepeat.interval = root.repeatDelay
                        decrementRepeat.start()
                    } else {
                        decrementRepeat.stop()
                    }
                }
            }
            Timer {
                id: decrementRepeat
                repeat: true
                onTriggered: {
                    interval = root.repeatInterval
                    root.control.Decrement()
                }
            }
        }
        Item {
            id: increment
            objectName: "PART_IncrementButton"
            width: 24; height: root.height
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Increase")
            Accessible.onPressAction: root.control.Increment()
            Text { id: incrementText; anchors.centerIn: parent; text: "+" }
            // Acts on the press and again while held, as a repeat button does.
            TapHandler {
                id: incrementPress
                onPressedChanged: {
                    if (pressed) {
                        root.control.Increment()
                        incrementRepeat.interval = root.repeatDelay
                        incrementRepeat.start()
                    } else {
                        incrementRepeat.stop()
                    }
                }
            }
            Timer {
                id: incrementRepeat
                repeat: true
                onTriggered: {
                    interval = root.repeatInterval
                    root.control.Increment()
                }
            }
        }
    }

    StateGroup {
        objectName: "IncrementalButtonStates"
        states: [
            State { name: "IncrementEnabled" },
            State { name: "IncrementDisabled"; PropertyChanges { target: incrementText; opacity: 0.4 } }
        ]
    }
    StateGroup {
        objectName: "DecrementalButtonStates"
        states: [
            State { name: "DecrementEnabled" },
            State { name: "DecrementDisabled"; PropertyChanges { target: decrementText; opacity: 0.4 } }
        ]
    }
}
