import QtQuick

// Two text blocks in one cell: the one at rest and the incoming one.
Item {
    id: root
    property Item control
    objectName: "Root"
    implicitWidth: Math.max(oldText.implicitWidth, newText.implicitWidth)
    implicitHeight: Math.max(oldText.implicitHeight, newText.implicitHeight)

    Text {
        id: oldText
        objectName: "OldText"
        // The control itself is read, by its current text.
        Accessible.ignored: true
        font: root.control ? root.control.font : Qt.application.font
    }
    Text {
        id: newText
        objectName: "NewText"
        Accessible.ignored: true
        font: root.control ? root.control.font : Qt.application.font
    }
}
