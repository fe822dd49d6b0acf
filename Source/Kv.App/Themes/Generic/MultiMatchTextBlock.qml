import QtQuick

// The text of a MultiMatchTextBlock; the control draws its styled runs in
// "PART_TextBlock" and sets its size.
Item {
    id: root
    property Item control
    implicitWidth: textBlock.implicitWidth
    implicitHeight: textBlock.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: control ? control.plainText : ""

    Item {
        id: textBlock
        objectName: "PART_TextBlock"
        anchors.fill: parent
    }
}
