import QtQuick
import Kestrova.Canvas.Controls 1.0

// The selection frame: the unmoved source, the target that follows a
// manipulation, the grippers, the handles below the frame and the guides.
Item {
    id: root
    property Item control
    readonly property real pad: control ? control.selectionPadding : 5
    readonly property real lineLength: Math.max(width, height) + 80

    Item {
        id: canvas
        objectName: "PART_Canvas"
        anchors.fill: parent
        // The move cursor inside the frame only.
        Item {
            x: root.pad
            y: root.pad
            width: Math.max(0, root.width - 2 * root.pad)
            height: Math.max(0, root.height - 2 * root.pad)
            HoverHandler { cursorShape: Qt.SizeAllCursor }
        }
    }

    Item {
        id: source
        objectName: "PART_Source"
        x: root.pad
        y: root.pad
        width: Math.max(0, root.width - 2 * root.pad)
        height: Math.max(0, root.height - 2 * root.pad)
        Rectangle { objectName: "PART_SourceOverlay"; anchors.fill: parent; color: "#0F3054B4" }
        Rectangle { objectName: "PART_SourceOutline"; anchors.fill: parent; color: "transparent"; border.color: "#803054B4"; border.width: 1 }
    }

    Item {
        id: target
        objectName: "PART_Target"
        x: root.control ? root.control.targetLeft : 0
        y: root.control ? root.control.targetTop : 0
        width: root.control ? root.control.targetWidth : root.width
        height: root.control ? root.control.targetHeight : root.height
        transform: Matrix4x4 { matrix: root.control ? root.control.targetMatrix : Qt.matrix4x4() }
        Rectangle { objectName: "PART_TargetOverlay"; anchors.fill: parent; anchors.margins: root.pad; color: "transparent" }
        Rectangle { objectName: "PART_TargetOutline"; anchors.fill: parent; anchors.margins: root.pad; color: "transparent"; border.color: "#FF3054B4"; border.width: 1 }
        Item { objectName: "PART_TranslationGuideLines" }
        Item {
            objectName: "PART_SizingGuideLines"
            anchors.fill: parent
            opacity: root.control ? root.control.sizingGuideOpacity : 0
            Rectangle { objectName: "PART_DiagonalLine"; width: Math.hypot(parent.width, parent.height); height: 1; color: "#FF3054B4"
                        rotation: Math.atan2(parent.height, parent.width) * 180 / Math.PI; transformOrigin: Item.TopLeft }
        }
    }

    Item {
        id: rotationGuides
        objectName: "PART_RotationFixedGuideLines"
        anchors.fill: parent
        visible: false
        transform: Matrix4x4 { matrix: root.control ? root.control.rotationGuideLinesMatrix : Qt.matrix4x4() }
        Rectangle { objectName: "PART_RotationVerticalLine"; x: root.width / 2; y: -(root.lineLength - root.height) / 2; width: 1; height: root.lineLength; color: "#803054B4" }
        Rectangle { objectName: "PART_RotationHorizontalLine"; y: root.height / 2; x: -(root.lineLength - root.width) / 2; height: 1; width: root.lineLength; color: "#803054B4" }
    }
    Rectangle {
        objectName: "PART_RotationAnnotationLine"
        x: root.width / 2; y: -40; width: 1; height: root.height + 80; color: "#FF3054B4"
        visible: rotationGuides.visible
        transform: Matrix4x4 { matrix: root.control ? root.control.rotationAnnotationLineMatrix : Qt.matrix4x4() }
    }

    Item {
        id: gripperBounds
        objectName: "PART_GripperBounds"
        property bool edgeGrippersVisible: true
        property bool cornerGrippersVisible: true
        x: root.pad
        y: root.pad
        width: Math.max(0, root.width - 2 * root.pad)
        height: Math.max(0, root.height - 2 * root.pad)
        SelectionGripper {
            objectName: "PART_HandleTopLeft"
            Accessible.role: Accessible.Grip
            Accessible.name: qsTr("Resize from the top left corner")
            horizontalAlignment: 0
            verticalAlignment: 0
            position: 2
            visible: gripperBounds.cornerGrippersVisible
            x: gripperBounds.width * 0.0 - width / 2
            y: gripperBounds.height * 0.0 - height / 2
            width: 16
            height: 16
        }
        SelectionGripper {
            objectName: "PART_HandleTopCenter"
            Accessible.role: Accessible.Grip
            Accessible.name: qsTr("Resize from the top side")
            horizontalAlignment: 1
            verticalAlignment: 0
            position: 0
            visible: gripperBounds.edgeGrippersVisible
            x: gripperBounds.width * 0.5 - width / 2
            y: gripperBounds.height * 0.0 - height / 2
            width: 16
            height: 16
        }
        SelectionGripper {
            objectName: "PART_HandleTopRight"
            Accessible.role: Accessible.Grip
            Accessible.name: qsTr("Resize from the top right corner")
            horizontalAlignment: 2
            verticalAlignment: 0
            position: 2
            visible: gripperBounds.cornerGrippersVisible
            x: gripperBounds.width * 1.0 - width / 2
            y: gripperBounds.height * 0.0 - height / 2
            width: 16
            height: 16
        }
        SelectionGripper {
            objectName: "PART_HandleCenterLeft"
            Accessible.role: Accessible.Grip
            Accessible.name: qsTr("Resize from the left side")
            horizontalAlignment: 0
            verticalAlignment: 1
            position: 1
            visible: gripperBounds.edgeGrippersVisible
            x: gripperBounds.width * 0.0 - width / 2
            y: gripperBounds.height * 0.5 - height / 2
            width: 16
            height: 16
        }
        SelectionGripper {
            objectName: "PART_HandleCenterRight"
            Accessible.role: Accessible.Grip
            Accessible.name: qsTr("Resize from the right side")
            horizontalAlignment: 2
            verticalAlignment: 1
            position: 1
            visible: gripperBounds.edgeGrippersVisible
            x: gripperBounds.width * 1.0 - width / 2
            y: gripperBounds.height * 0.5 - height / 2
            width: 16
            height: 16
        }
        SelectionGripper {
            objectName: "PART_HandleBottomLeft"
            Accessible.role: Accessible.Grip
            Accessible.name: qsTr("Resize from the bottom left corner")
            horizontalAlignment: 0
            verticalAlignment: 2
            position: 2
            visible: gripperBounds.cornerGrippersVisible
            x: gripperBounds.width * 0.0 - width / 2
            y: gripperBounds.height * 1.0 - height / 2
            width: 16
            height: 16
        }
        SelectionGripper {
            objectName: "PART_HandleBottomCenter"
            Accessible.role: Accessible.Grip
            Accessible.name: qsTr("Resize from the bottom side")
            horizontalAlignment: 1
            verticalAlignment: 2
            position: 0
            visible: gripperBounds.edgeGrippersVisible
            x: gripperBounds.width * 0.5 - width / 2
            y: gripperBounds.height * 1.0 - height / 2
            width: 16
            height: 16
        }
        SelectionGripper {
            objectName: "PART_HandleBottomRight"
            Accessible.role: Accessible.Grip
            Accessible.name: qsTr("Resize from the bottom right corner")
            horizontalAlignment: 2
            verticalAlignment: 2
            position: 2
            visible: gripperBounds.cornerGrippersVisible
            x: gripperBounds.width * 1.0 - width / 2
            y: gripperBounds.height * 1.0 - height / 2
            width: 16
            height: 16
        }
    }

    Item {
        id: vertexCanvas
        objectName: "PART_VertexPreviewCanvas"
        anchors.fill: parent
        visible: false
    }

    Item {
        objectName: "PART_LengthLabel"
        x: root.width / 2
        y: root.height
        transform: Matrix4x4 { matrix: root.control ? root.control.lengthLabelMatrix : Qt.matrix4x4() }
    }
    Item { objectName: "PART_MeasurementLabelContainer"; visible: false }

    Row {
        id: actionBounds
        objectName: "PART_ActionBounds"
        x: root.control ? root.control.actionBarLeft : 0
        y: root.control ? root.control.actionBarTop : root.height + 20
        spacing: 6
        transform: Matrix4x4 { matrix: root.control ? root.control.actionBarMatrix : Qt.matrix4x4() }

        Item {
            objectName: "PART_HandleRotation"
            width: 28; height: 28
            Accessible.role: Accessible.Grip
            Accessible.name: qsTr("Rotate")
            transform: Matrix4x4 { matrix: root.control ? root.control.rotationHandleMatrix : Qt.matrix4x4() }
            Rectangle { anchors.fill: parent; radius: 14; color: "white"; border.color: "#FF3054B4"; border.width: 2 }
            Text { anchors.centerIn: parent; text: "\u21BB"; color: "#FF3054B4" }
        }
        Item {
            objectName: "PART_HandleTranslation"
            width: 28; height: 28
            Accessible.role: Accessible.Grip
            Accessible.name: qsTr("Move")
            transform: Matrix4x4 { matrix: root.control ? root.control.translationHandleMatrix : Qt.matrix4x4() }
            Rectangle { anchors.fill: parent; radius: 14; color: "white"; border.color: "#FF3054B4"; border.width: 2 }
        }
        Item {
            objectName: "PART_HandleVertexMode"
            width: 28; height: 28
            visible: false
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Edit the points")
            Accessible.onPressAction: root.control.vertexModeClicked()
            transform: Matrix4x4 { matrix: root.control ? root.control.vertexModeHandleMatrix : Qt.matrix4x4() }
            Rectangle { anchors.fill: parent; radius: 4; color: "white"; border.color: "#FF3054B4"; border.width: 2 }
            TapHandler { onTapped: root.control.vertexModeClicked() }
        }
        Item {
            objectName: "PART_HandleFreeformMode"
            width: 28; height: 28
            visible: false
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Back to the whole selection")
            Accessible.onPressAction: root.control.freeformModeClicked()
            transform: Matrix4x4 { matrix: root.control ? root.control.freeformModeHandleMatrix : Qt.matrix4x4() }
            Rectangle { anchors.fill: parent; radius: 4; color: "white"; border.color: "#FF3054B4"; border.width: 2 }
            TapHandler { onTapped: root.control.freeformModeClicked() }
        }
        Item {
            objectName: "PART_HandleDeletion"
            width: 28; height: 28
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Delete")
            Accessible.onPressAction: root.control.deleteClicked()
            Rectangle { anchors.fill: parent; radius: 14; color: "white"; border.color: "#FFC42B1C"; border.width: 2 }
            Text { anchors.centerIn: parent; text: "\u2715"; color: "#FFC42B1C" }
            TapHandler { onTapped: root.control.deleteClicked() }
            HoverHandler {
                cursorShape: Qt.ArrowCursor
                onHoveredChanged: root.control.deleteHandleHovered(hovered)
            }
        }
    }

    Item {
        objectName: "PART_RotationLabel"
        x: root.width / 2
        y: -36
        transform: Matrix4x4 { matrix: root.control ? root.control.rotationLabelMatrix : Qt.matrix4x4() }
        Text { objectName: "PART_LabelAngle360"; text: root.control ? root.control.labelAngle360 : ""; color: "#FF3054B4" }
        Text { objectName: "PART_LabelAngle180"; y: 16; text: root.control ? root.control.labelAngle180 : ""; color: "#FF3054B4" }
        TextInput {
            id: rotationTextBox
            objectName: "PART_RotationTextBox"
            property string accepted: ""
            visible: false
            width: 60
            color: "black"
            onTextEdited: {
                if (!root.control.isValidRotationText(text)) {
                    text = accepted
                    return
                }
                if (!text.endsWith("\u00B0"))
                    text = text + "\u00B0"
                accepted = text
            }
            onAccepted: root.control.rotationTextEntered(text)
        }
        NumberAnimation { objectName: "PART_RotationInputStoryboard"; target: rotationTextBox; property: "opacity"; from: 0; to: 1; duration: 150 }
    }

    StateGroup {
        objectName: "SelectionStates"
        states: [
            State { name: "Ready"; PropertyChanges { target: actionBounds; opacity: 1.0 } PropertyChanges { target: vertexCanvas; visible: false } PropertyChanges { target: gripperBounds; visible: true } PropertyChanges { target: rotationGuides; visible: false } },
            State { name: "Translating"; PropertyChanges { target: actionBounds; opacity: 0.0 } PropertyChanges { target: vertexCanvas; visible: false } PropertyChanges { target: gripperBounds; visible: true } PropertyChanges { target: rotationGuides; visible: false } },
            State { name: "Rotation"; PropertyChanges { target: actionBounds; opacity: 1.0 } PropertyChanges { target: vertexCanvas; visible: false } PropertyChanges { target: gripperBounds; visible: true } PropertyChanges { target: rotationGuides; visible: true } },
            State { name: "Scaling"; PropertyChanges { target: actionBounds; opacity: 0.0 } PropertyChanges { target: vertexCanvas; visible: false } PropertyChanges { target: gripperBounds; visible: true } PropertyChanges { target: rotationGuides; visible: false } },
            State { name: "Vertex"; PropertyChanges { target: actionBounds; opacity: 1.0 } PropertyChanges { target: vertexCanvas; visible: true } PropertyChanges { target: gripperBounds; visible: false } PropertyChanges { target: rotationGuides; visible: false } },
            State { name: "VertexEditing"; PropertyChanges { target: actionBounds; opacity: 0.0 } PropertyChanges { target: vertexCanvas; visible: true } PropertyChanges { target: gripperBounds; visible: false } PropertyChanges { target: rotationGuides; visible: false } },
            State { name: "VertexTranslating"; PropertyChanges { target: actionBounds; opacity: 0.0 } PropertyChanges { target: vertexCanvas; visible: true } PropertyChanges { target: gripperBounds; visible: false } PropertyChanges { target: rotationGuides; visible: false } },
            State { name: "VertexRotating"; PropertyChanges { target: actionBounds; opacity: 1.0 } PropertyChanges { target: vertexCanvas; visible: true } PropertyChanges { target: gripperBounds; visible: false } PropertyChanges { target: rotationGuides; visible: true } },
            State { name: "Text"; PropertyChanges { target: actionBounds; opacity: 1.0 } PropertyChanges { target: vertexCanvas; visible: false } PropertyChanges { target: gripperBounds; visible: true } PropertyChanges { target: rotationGuides; visible: false } },
            State { name: "TextTranslating"; PropertyChanges { target: actionBounds; opacity: 0.0 } PropertyChanges { target: vertexCanvas; visible: false } PropertyChanges { target: gripperBounds; visible: true } PropertyChanges { target: rotationGuides; visible: false } },
            State { name: "TextRotating"; PropertyChanges { target: actionBounds; opacity: 1.0 } PropertyChanges { target: vertexCanvas; visible: false } PropertyChanges { target: gripperBounds; visible: true } PropertyChanges { target: rotationGuides; visible: true } },
            State { name: "TextScaling"; PropertyChanges { target: actionBounds; opacity: 0.0 } PropertyChanges { target: vertexCanvas; visible: false } PropertyChanges { target: gripperBounds; visible: true } PropertyChanges { target: rotationGuides; visible: false } }
        ]
    }
    StateGroup {
        objectName: "ResponsiveGrippers"
        states: [
            State { name: "GrippersDefault"; PropertyChanges { target: gripperBounds; edgeGrippersVisible: true; cornerGrippersVisible: true } },
            State { name: "NoGrippers"; PropertyChanges { target: gripperBounds; edgeGrippersVisible: false; cornerGrippersVisible: false } },
            State { name: "TinyTextHeight"; PropertyChanges { target: gripperBounds; edgeGrippersVisible: false; cornerGrippersVisible: true } },
            State { name: "SmallTextHeight"; PropertyChanges { target: gripperBounds; edgeGrippersVisible: false; cornerGrippersVisible: true } },
            State { name: "TextMode"; PropertyChanges { target: gripperBounds; edgeGrippersVisible: true; cornerGrippersVisible: true } },
            State { name: "TextModePageSideways"; PropertyChanges { target: gripperBounds; edgeGrippersVisible: true; cornerGrippersVisible: true } },
            State { name: "TinySize"; PropertyChanges { target: gripperBounds; edgeGrippersVisible: false; cornerGrippersVisible: true } },
            State { name: "SmallSize"; PropertyChanges { target: gripperBounds; edgeGrippersVisible: false; cornerGrippersVisible: true } },
            State { name: "SmallWidth"; PropertyChanges { target: gripperBounds; edgeGrippersVisible: true; cornerGrippersVisible: true } },
            State { name: "SmallHeight"; PropertyChanges { target: gripperBounds; edgeGrippersVisible: true; cornerGrippersVisible: true } }
        ]
    }
    StateGroup {
        objectName: "RotationInputStates"
        states: [
            State { name: "RotationNormal"; PropertyChanges { target: rotationTextBox; visible: false } },
            State { name: "RotationInput"; PropertyChanges { target: rotationTextBox; visible: true } }
        ]
    }
}
