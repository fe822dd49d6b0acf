import QtQuick
import QtQuick.Controls

// The face of a rectangle's or ellipse's measurement label: width x height,
// as text or, while editing, as boxes; one value when symmetrical. The label
// (code-behind) handles the input.
Item {
    id: root
    required property QtObject label

    function isTrueAndFalse(a, b) { return a && !b }
    function isFalseAndFalse(a, b) { return !a && !b }

    HoverHandler { id: hover }
    ToolTip.text: root.label.toolTip
    ToolTip.visible: hover.hovered && !root.label.isEditing

    Rectangle {
        objectName: "ContainerGrid"
        property real padding: 6
        anchors.fill: parent
        radius: 4
        color: "#E62B2B2B"
        border.color: "#80FFFFFF"
        border.width: 1

        // Shrunk to fit the label, as a view box would.
        Row {
            id: row
            readonly property real available: parent.width - 2 * parent.padding
            readonly property real fontSize: Math.max(4, root.height * 0.5)
            x: parent.padding + (available - width * scale) / 2
            y: 0
            height: parent.height
            transformOrigin: Item.Left
            scale: width > available ? available / width : 1

            Text {
                objectName: "_WidthTextBlock"
                height: row.height
                visible: !root.label.isEditing
                text: root.label.widthText
                color: "white"
                font.pixelSize: row.fontSize
                verticalAlignment: Text.AlignVCenter
                PointHandler { onActiveChanged: if (active) root.label.OnWidthPointerPressed() }
            }
            TextField {
                objectName: "_WidthLengthTextBox"
                Accessible.name: qsTr("Width")
                height: row.height
                width: Math.max(contentWidth + 4, root.width * 0.3)
                visible: root.label.isEditing
                text: root.label.preciseWidthText
                padding: 0
                font.pixelSize: row.fontSize
                onTextEdited: root.label.OnLengthTextEdited(this)
                Keys.onPressed: (event) => { event.accepted = root.label.OnLengthKeyDown(1, event.key) }
            }
            Loader {
                objectName: "_SeperatorTextLoader"
                height: row.height
                active: !root.label.isEditable
                sourceComponent: Text {
                    objectName: "_SeperatorText"
                    height: row.height
                    text: " x "
                    color: "white"
                    font.pixelSize: row.fontSize
                    verticalAlignment: Text.AlignVCenter
                }
            }
            Text {
                objectName: "_TextBoxSeperator"
                height: row.height
                visible: root.isTrueAndFalse(root.label.isEditable, root.label.isSymmetrical)
                text: " x "
                color: "white"
                font.pixelSize: row.fontSize
                verticalAlignment: Text.AlignVCenter
            }
            Text {
                objectName: "_HeightTextBlock"
                height: row.height
                visible: root.isFalseAndFalse(root.label.isEditing, root.label.isSymmetrical)
                text: root.label.heightText
                color: "white"
                font.pixelSize: row.fontSize
                verticalAlignment: Text.AlignVCenter
                PointHandler { onActiveChanged: if (active) root.label.OnHeightPointerPressed() }
            }
            TextField {
                objectName: "_HeightLengthTextBox"
                Accessible.name: qsTr("Height")
                height: row.height
                width: Math.max(contentWidth + 4, root.width * 0.3)
                visible: root.isTrueAndFalse(root.label.isEditing, root.label.isSymmetrical)
                text: root.label.preciseHeightText
                padding: 0
                font.pixelSize: row.fontSize
                onTextEdited: root.label.OnLengthTextEdited(this)
                Keys.onPressed: (event) => { event.accepted = root.label.OnLengthKeyDown(2, event.key) }
            }
        }
    }
}
