import QtQuick

// The shown elements side by side.
Row {
    property Item control
    objectName: "PART_Panel"
    spacing: 4
}
