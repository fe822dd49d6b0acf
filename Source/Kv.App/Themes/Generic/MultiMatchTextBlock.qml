import QtQuick

// The text of a MultiMatchTextBlock; the control writes its styled runs.
Item {
    id: root
    property Item control
    implicitWidth: textBlock.implicitWidth
    implicitHeight: textBlock.implicitHeight

    Text {
        id: textBlock
        objectName: "PART_TextBlock"
        anchors.fill: parent
        textFormat: Text.StyledText
        wrapMode: Text.Wrap
        color: "#1a1a1a"
    }
}
