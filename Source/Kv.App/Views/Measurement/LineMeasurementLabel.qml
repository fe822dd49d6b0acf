import QtQuick
import QtQuick.Controls

// The face of a line's measurement label: the angle and the length, as text
// or, while editing, as boxes. The label (code-behind) handles the input.
Item {
    id: root
    required property QtObject label

    HoverHandler { id: hover }
    ToolTip.text: root.label.preciseWidthText
    ToolTip.visible: hover.hovered && !root.label.isEditing && root.label.preciseWidthText !== ""

    Rectangle {
        objectName: "ContainerGrid"
        anchors.fill: parent
        radius: 4
        color: "#E62B2B2B"
        border.color: "#80FFFFFF"
        border.width: 1

        Item {
            id: angleBox
            objectName: "_AngleViewBox"
            property real topMargin: 2
            property real bottomMargin: 3
            x: 0
            y: topMargin
            width: parent.width * 0.32
            height: parent.height - topMargin - bottomMargin

            Text {
                anchors.fill: parent
                visible: !root.label.isEditing
                text: root.label.angleText
                color: "white"
                fontSizeMode: Text.Fit
                font.pixelSize: 200
                minimumPixelSize: 4
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            Item {
                anchors.fill: parent
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Angle %1").arg(root.label.angleText)
                Accessible.onPressAction: root.label.OnAngleTextTapped()
                TapHandler { onTapped: root.label.OnAngleTextTapped() }
            }
            TextField {
                objectName: "_AngleTextBox"
                Accessible.name: qsTr("Angle")
                anchors.fill: parent
                visible: root.label.isEditing
                text: root.label.angleText
                onTextEdited: root.label.angleText = text
                padding: 0
                font.pixelSize: Math.max(4, root.height * 0.32)
                horizontalAlignment: TextInput.AlignHCenter
                Keys.onPressed: (event) => { event.accepted = root.label.OnKeyDownEvent(3, event.key) }
            }
        }

        Item {
            objectName: "_LengthViewBox"
            property real topMargin: 2
            property real bottomMargin: 3
            x: angleBox.width
            y: topMargin
            width: parent.width - angleBox.width
            height: parent.height - topMargin - bottomMargin

            Text {
                objectName: "_WidthTextBlock"
                anchors.fill: parent
                visible: !root.label.isEditing
                text: root.label.widthText
                color: "white"
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Length %1").arg(root.label.widthText)
                Accessible.onPressAction: root.label.OnWidthTextTapped()
                fontSizeMode: Text.Fit
                font.pixelSize: 200
                minimumPixelSize: 4
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                TapHandler { onTapped: root.label.OnWidthTextTapped() }
                PointHandler { onActiveChanged: if (active) root.label.OnWidthPointerPressed() }
            }
            TextField {
                objectName: "_WidthTextBox"
                Accessible.name: qsTr("Length")
                anchors.fill: parent
                visible: root.label.isEditing
                text: root.label.preciseWidthText
                onTextEdited: root.label.preciseWidthText = text
                padding: 0
                font.pixelSize: Math.max(4, root.height * 0.32)
                horizontalAlignment: TextInput.AlignHCenter
                Keys.onPressed: (event) => { event.accepted = root.label.OnKeyDownEvent(1, event.key) }
            }
        }
    }
}
