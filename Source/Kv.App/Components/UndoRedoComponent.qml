import QtQuick
import QtQuick.Controls
import Kestrova.Themes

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

        IconButton {
            objectName: "UndoButton"
            label: qsTr("Undo")
            implicitWidth: 40
            text: "\u21b6"
            enabled: root.undoCommand !== null && root.undoCommand.enabled
            onClicked: root.undoCommand.execute()
        }
        IconButton {
            objectName: "RedoButton"
            label: qsTr("Redo")
            implicitWidth: 40
            text: "\u21b7"
            enabled: root.redoCommand !== null && root.redoCommand.enabled
            onClicked: root.redoCommand.execute()
        }
    }
}
