import QtQuick

// The one canvas a canvas-drawn control places its elements on.
Rectangle {
    property Item control
    objectName: "PART_Root"
    color: "transparent"
}
