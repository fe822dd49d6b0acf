import QtQuick
import QtQuick.Controls

// Undo first, redo second; each runs the command its host gives and is
// enabled while that command can run.
Item {
    id: root
    objectName: "UndoRedoComponent"

    property QtObject undoCommand: null
    property QtObject redoCommand: null

    implicitWidth: buttons.implicitWidth
    implicitHeight: buttons.implicitHeight

    Row {
        id: buttons
        spacing: 4

        Button {
            objectName: "UndoButton"
            implicitWidth: 40
            text: "\u21b6"
            enabled: root.undoCommand !== null && root.undoCommand.enabled
            onClicked: root.undoCommand.execute()
        }
        Button {
            objectName: "RedoButton"
            implicitWidth: 40
            text: "\u21b7"
            enabled: root.redoCommand !== null && root.redoCommand.enabled
            onClicked: root.redoCommand.execute()
        }
    }
}
