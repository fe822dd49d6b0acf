import QtQuick
import QtQuick.Shapes
import Kestrova.Controls

// The radial tool menu's look: the centre button and the menu panels,
// each shown alone, with their rings of segments. The control finds every
// part by its name and wires the releases to its handlers.
Item {
    id: root
    property Item control
    implicitWidth: 300
    implicitHeight: 300

    // The rings behind a panel's segments.
    component Rings: Item {
        anchors.fill: parent
        RadialOuterBackground { anchors.fill: parent }
        RadialInnerBackground { anchors.fill: parent }
        RadialOuterDividers { anchors.fill: parent }
    }
    // A meter's needle: points up at rotation 0, turned about the centre.
    component Needle: Item {
        anchors.fill: parent
        transformOrigin: Item.Center
        Shape {
            anchors.fill: parent
            ShapePath {
                strokeColor: "#FF5AE284"
                strokeWidth: 3
                startX: root.width / 2; startY: root.height / 2 - 36
                PathLine { x: root.width / 2; y: root.height / 2 - 128 }
            }
        }
    }

    StateGroup {
        objectName: "CommonStates"
        states: [
            State { name: "MouseOver"; PropertyChanges { target: logoBack; scale: 1.08 } },
            State { name: "Normal"; PropertyChanges { target: logoBack; scale: 1 } }
        ]
    }

    Item {
        objectName: "PART_Panels"
        anchors.fill: parent
        Item {
            objectName: "PART_TopMenu"
            anchors.fill: parent
            visible: false
            Rings {}
            RadialInnerButton { objectName: "PART_Pan"; angle: 0; anchors.fill: parent; newIcon: KvPdfToolType.Pan; label: "Pan" }
            RadialInnerButton { objectName: "PART_Pen"; angle: 45; anchors.fill: parent; newIcon: KvPdfToolType.Pen1; label: "Pen" }
            RadialOuterExpandButton { objectName: "PART_PenExpand"; angle: 45; anchors.fill: parent; showChevron: true }
            RadialInnerButton { objectName: "PART_Pen2"; angle: 90; anchors.fill: parent; newIcon: KvPdfToolType.Pen2; label: "Pen2" }
            RadialOuterExpandButton { objectName: "PART_Pen2Expand"; angle: 90; anchors.fill: parent; showChevron: true }
            RadialInnerButton { objectName: "PART_SelectObject"; angle: 135; anchors.fill: parent; newIcon: KvPdfToolType.RectangleSelect; label: "Select" }
            RadialOuterExpandButton { objectName: "PART_SelectExpand"; angle: 135; anchors.fill: parent; showChevron: true }
            RadialInnerButton { objectName: "PART_Insert"; angle: 180; anchors.fill: parent; isUseNewIcon: false; icon: KestrovaIcon.Insert; label: "Insert" }
            RadialOuterExpandButton { objectName: "PART_InsertExpand"; angle: 180; anchors.fill: parent; showChevron: true }
            RadialInnerButton { objectName: "PART_TextReview"; angle: 225; anchors.fill: parent; newIcon: KvPdfToolType.TextHighlight; label: "TextReview" }
            RadialOuterExpandButton { objectName: "PART_TextReviewExpand"; angle: 225; anchors.fill: parent; showChevron: true }
            RadialInnerButton { objectName: "PART_FreehandHighlight"; angle: 270; anchors.fill: parent; newIcon: KvPdfToolType.HighlightPen; label: "Highlighter" }
            RadialOuterExpandButton { objectName: "PART_FreehandHighlightExpand"; angle: 270; anchors.fill: parent; showChevron: true }
            RadialInnerButton { objectName: "PART_Eraser"; angle: 315; anchors.fill: parent; newIcon: KvPdfToolType.Eraser; label: "Eraser" }
            RadialOuterExpandButton { objectName: "PART_EraserExpand"; angle: 315; anchors.fill: parent; showChevron: true }
        }
        Item {
            objectName: "PART_SelectMenu"
            anchors.fill: parent
            visible: false
            Rings {}
            RadialInnerButton { objectName: "PART_SelectLasso"; angle: 0; anchors.fill: parent; newIcon: KvPdfToolType.LassoSelect; label: "Lasso" }
            RadialInnerButton { objectName: "PART_SelectText"; angle: 45; anchors.fill: parent; newIcon: KvPdfToolType.TextSelect; label: "SelectText" }
            RadialInnerButton { objectName: "PART_LaserPen"; angle: 90; anchors.fill: parent; newIcon: KvPdfToolType.LaserPen; label: "Laser" }
            RadialOuterExpandButton { objectName: "PART_LaserPenExpand"; angle: 90; anchors.fill: parent; showChevron: true }
        }
        Item {
            objectName: "PART_InsertMenu"
            anchors.fill: parent
            visible: false
            Rings {}
            RadialInnerButton { objectName: "PART_InsertShapes"; angle: 0; anchors.fill: parent; isUseNewIcon: false; icon: KestrovaIcon.ToolRectangle; label: "Shapes" }
            RadialOuterExpandButton { objectName: "PART_InsertShapesExpand"; angle: 0; anchors.fill: parent; showChevron: true }
            RadialInnerButton { objectName: "PART_InsertText"; angle: 45; anchors.fill: parent; newIcon: KvPdfToolType.TextInsert; label: "Text" }
            RadialOuterExpandButton { objectName: "PART_InsertTextExpand"; angle: 45; anchors.fill: parent; showChevron: true }
            RadialInnerButton { objectName: "PART_InsertBookmark"; angle: 90; anchors.fill: parent; newIcon: KvPdfToolType.Bookmark; label: "Bookmark" }
            RadialInnerButton { objectName: "PART_InsertNote"; angle: 135; anchors.fill: parent; newIcon: KvPdfToolType.NoteInsert; label: "Note" }
            RadialInnerButton { objectName: "PART_InsertSnapshot"; angle: 180; anchors.fill: parent; newIcon: KvPdfToolType.Snapshot; label: "Snapshot" }
            RadialInnerButton { objectName: "PART_InsertImage"; angle: 225; anchors.fill: parent; isUseNewIcon: false; icon: KestrovaIcon.Camera; label: "Image" }
            RadialOuterExpandButton { objectName: "PART_InsertImageExpand"; angle: 225; anchors.fill: parent; showChevron: true }
            RadialInnerButton { objectName: "PART_InsertMeasurement"; angle: 270; anchors.fill: parent; newIcon: KvPdfToolType.MeasureCalibration; label: "Measure" }
            RadialOuterExpandButton { objectName: "PART_InsertMeasurementExpand"; angle: 270; anchors.fill: parent; showChevron: true }
            RadialInnerButton { objectName: "PART_InsertCallout"; angle: 315; anchors.fill: parent; newIcon: KvPdfToolType.Callout; label: "Callout" }
            RadialOuterExpandButton { objectName: "PART_InsertCalloutExpand"; angle: 315; anchors.fill: parent; showChevron: true }
        }
        Item {
            objectName: "PART_InsertShapeMenu"
            anchors.fill: parent
            visible: false
            Rings {}
            RadialInnerButton { objectName: "PART_InsertPolygon"; angle: 0; anchors.fill: parent; newIcon: KvPdfToolType.ShapePolygon; label: "ShapePolygon" }
            RadialOuterExpandButton { objectName: "PART_InsertPolygonExpand"; angle: 0; anchors.fill: parent; showChevron: true }
            RadialInnerButton { objectName: "PART_InsertPolyLine"; angle: 45; anchors.fill: parent; newIcon: KvPdfToolType.ShapePolyLine; label: "ShapePolyLine" }
            RadialOuterExpandButton { objectName: "PART_InsertPolyLineExpand"; angle: 45; anchors.fill: parent; showChevron: true }
            RadialInnerButton { objectName: "PART_InsertCloud"; angle: 90; anchors.fill: parent; newIcon: KvPdfToolType.ShapeRectangleCloud; label: "ShapeRectangleCloud" }
            RadialOuterExpandButton { objectName: "PART_InsertCloudExpand"; angle: 90; anchors.fill: parent; showChevron: true }
            RadialInnerButton { objectName: "PART_InsertArrow"; angle: 135; anchors.fill: parent; newIcon: KvPdfToolType.ShapeArrow; label: "ShapeArrow" }
            RadialOuterExpandButton { objectName: "PART_InsertArrowExpand"; angle: 135; anchors.fill: parent; showChevron: true }
            RadialInnerButton { objectName: "PART_InsertEllipse"; angle: 180; anchors.fill: parent; newIcon: KvPdfToolType.ShapeEllipse; label: "ShapeEllipse" }
            RadialOuterExpandButton { objectName: "PART_InsertEllipseExpand"; angle: 180; anchors.fill: parent; showChevron: true }
            RadialInnerButton { objectName: "PART_InsertLine"; angle: 225; anchors.fill: parent; newIcon: KvPdfToolType.ShapeLine; label: "ShapeLine" }
            RadialOuterExpandButton { objectName: "PART_InsertLineExpand"; angle: 225; anchors.fill: parent; showChevron: true }
            RadialInnerButton { objectName: "PART_InsertRectangle"; angle: 270; anchors.fill: parent; newIcon: KvPdfToolType.ShapeRectangle; label: "ShapeRectangle" }
            RadialOuterExpandButton { objectName: "PART_InsertRectangleExpand"; angle: 270; anchors.fill: parent; showChevron: true }
        }
        Item {
            objectName: "PART_InsertImageMenu"
            anchors.fill: parent
            visible: false
            Rings {}
            RadialInnerButton { objectName: "PART_InsertFromImage"; angle: 0; anchors.fill: parent; newIcon: KvPdfToolType.ImageInsertFromCamera; label: "Camera" }
            RadialInnerButton { objectName: "PART_InsertFromFile"; angle: 45; anchors.fill: parent; newIcon: KvPdfToolType.ImageInsertFromFile; label: "File" }
        }
        Item {
            objectName: "PART_MeasurementMenu"
            anchors.fill: parent
            visible: false
            Rings {}
            RadialInnerButton { objectName: "PART_MeasureCalibration"; angle: 0; anchors.fill: parent; newIcon: KvPdfToolType.MeasureCalibration; label: "MeasureCalibration" }
            RadialInnerButton { objectName: "PART_MeasureLinear"; angle: 45; anchors.fill: parent; newIcon: KvPdfToolType.MeasureLinear; label: "MeasureLinear" }
            RadialOuterExpandButton { objectName: "PART_MeasureLinearExpand"; angle: 45; anchors.fill: parent; showChevron: true }
            RadialInnerButton { objectName: "PART_MeasureAreaRect"; angle: 90; anchors.fill: parent; newIcon: KvPdfToolType.MeasureAreaRectangle; label: "MeasureAreaRectangle" }
            RadialOuterExpandButton { objectName: "PART_MeasureAreaRectExpand"; angle: 90; anchors.fill: parent; showChevron: true }
            RadialInnerButton { objectName: "PART_MeasureLinearPoly"; angle: 135; anchors.fill: parent; newIcon: KvPdfToolType.MeasureLinearPolyLine; label: "MeasureLinearPolyLine" }
            RadialOuterExpandButton { objectName: "PART_MeasureLinearPolyExpand"; angle: 135; anchors.fill: parent; showChevron: true }
            RadialInnerButton { objectName: "PART_MeasureAreaPoly"; angle: 180; anchors.fill: parent; newIcon: KvPdfToolType.MeasureAreaPolygon; label: "MeasureAreaPolygon" }
            RadialOuterExpandButton { objectName: "PART_MeasureAreaPolyExpand"; angle: 180; anchors.fill: parent; showChevron: true }
        }
        Item {
            objectName: "PART_HighlightMenu"
            anchors.fill: parent
            visible: false
            Rings {}
            RadialInnerButton { objectName: "PART_SubHighlight"; angle: 0; anchors.fill: parent; newIcon: KvPdfToolType.TextHighlight; label: "TextHighlight" }
            RadialOuterExpandButton { objectName: "PART_SubHighlightExpand"; angle: 0; anchors.fill: parent; showChevron: true }
            RadialInnerButton { objectName: "PART_Underline"; angle: 45; anchors.fill: parent; newIcon: KvPdfToolType.TextUnderline; label: "TextUnderline" }
            RadialOuterExpandButton { objectName: "PART_UnderlineExpand"; angle: 45; anchors.fill: parent; showChevron: true }
            RadialInnerButton { objectName: "PART_Strikeout"; angle: 90; anchors.fill: parent; newIcon: KvPdfToolType.TextStrikeout; label: "TextStrikeout" }
            RadialOuterExpandButton { objectName: "PART_StrikeoutExpand"; angle: 90; anchors.fill: parent; showChevron: true }
            RadialInnerButton { objectName: "PART_Squiggly"; angle: 135; anchors.fill: parent; newIcon: KvPdfToolType.TextSquiggly; label: "TextSquiggly" }
            RadialOuterExpandButton { objectName: "PART_SquigglyExpand"; angle: 135; anchors.fill: parent; showChevron: true }
            RadialInnerButton { objectName: "PART_HighlightRemove"; angle: 180; anchors.fill: parent; newIcon: KvPdfToolType.TextReviewEraser; label: "TextReviewEraser" }
        }
        Item {
            objectName: "PART_OptionsMenu"
            anchors.fill: parent
            visible: false
            Rings {}
            RadialInnerButton { objectName: "PART_BlackButton"; angle: 0; anchors.fill: parent; isUseNewIcon: false; icon: KestrovaIcon.Blank; label: "Black" }
            RadialOuterExpandButton { objectName: "PART_BlackButtonExpand"; angle: 0; anchors.fill: parent; showChevron: true }
            RadialInnerButton { objectName: "PART_RedButton"; angle: 45; anchors.fill: parent; isUseNewIcon: false; icon: KestrovaIcon.Blank; label: "Red" }
            RadialOuterExpandButton { objectName: "PART_RedButtonExpand"; angle: 45; anchors.fill: parent; showChevron: true }
            RadialInnerButton { objectName: "PART_OrangeButton"; angle: 90; anchors.fill: parent; isUseNewIcon: false; icon: KestrovaIcon.Blank; label: "Orange" }
            RadialOuterExpandButton { objectName: "PART_OrangeButtonExpand"; angle: 90; anchors.fill: parent; showChevron: true }
            RadialInnerButton { objectName: "PART_GreenButton"; angle: 135; anchors.fill: parent; isUseNewIcon: false; icon: KestrovaIcon.Blank; label: "Green" }
            RadialOuterExpandButton { objectName: "PART_GreenButtonExpand"; angle: 135; anchors.fill: parent; showChevron: true }
            RadialInnerButton { objectName: "PART_BlueButton"; angle: 180; anchors.fill: parent; isUseNewIcon: false; icon: KestrovaIcon.Blank; label: "Blue" }
            RadialOuterExpandButton { objectName: "PART_BlueButtonExpand"; angle: 180; anchors.fill: parent; showChevron: true }
            RadialInnerButton { objectName: "PART_PurpleButton"; angle: 225; anchors.fill: parent; isUseNewIcon: false; icon: KestrovaIcon.Blank; label: "Purple" }
            RadialOuterExpandButton { objectName: "PART_PurpleButtonExpand"; angle: 225; anchors.fill: parent; showChevron: true }
            RadialInnerButton { objectName: "PART_OptionsOpacity"; angle: 270; anchors.fill: parent; isUseNewIcon: false; icon: KestrovaIcon.Opacity; label: "Opacity" }
            RadialOuterExpandButton { objectName: "PART_OptionsOpacityExpand"; angle: 270; anchors.fill: parent; showChevron: true }
            RadialInnerButton { objectName: "PART_OptionsSize"; angle: 315; anchors.fill: parent; isUseNewIcon: false; icon: KestrovaIcon.Stroke; label: "Size" }
            RadialOuterExpandButton { objectName: "PART_OptionsCustomSizeExpand"; angle: 315; anchors.fill: parent; showChevron: true }
        }
        Item {
            objectName: "PART_BlackMenu"
            anchors.fill: parent
            visible: false
            Rings {}
            Item {
                objectName: "PART_BlackMenuButtons"
                anchors.fill: parent
                Repeater {
                    model: ["#FF000000", "#FF3C3C3C", "#FF6E6E6E", "#FF9B9B9B", "#FFC8C8C8", "#FFFFFFFF", "#FF1F2A44", "#FF4A3728"]
                    RadialInnerButton { anchors.fill: parent; angle: index * 45; isUseNewIcon: false; icon: KestrovaIcon.Blank; label: modelData; selectedColorBrush: modelData }
                }
            }
        }
        Item {
            objectName: "PART_BlueMenu"
            anchors.fill: parent
            visible: false
            Rings {}
            Item {
                objectName: "PART_BlueMenuButtons"
                anchors.fill: parent
                Repeater {
                    model: ["#FF578EFF", "#FF0A2F8C", "#FF1450D2", "#FF01AEED", "#FF7DC8FF", "#FF00B4B4", "#FFB4D2FF", "#FF283C78"]
                    RadialInnerButton { anchors.fill: parent; angle: index * 45; isUseNewIcon: false; icon: KestrovaIcon.Blank; label: modelData; selectedColorBrush: modelData }
                }
            }
        }
        Item {
            objectName: "PART_GreenMenu"
            anchors.fill: parent
            visible: false
            Rings {}
            Item {
                objectName: "PART_GreenMenuButtons"
                anchors.fill: parent
                Repeater {
                    model: ["#FF0CCD77", "#FF006E32", "#FF00A550", "#FF00FF00", "#FF8CE6A0", "#FF6E8C00", "#FFC8F0B4"]
                    RadialInnerButton { anchors.fill: parent; angle: index * 45; isUseNewIcon: false; icon: KestrovaIcon.Blank; label: modelData; selectedColorBrush: modelData }
                }
            }
        }
        Item {
            objectName: "PART_RedMenu"
            anchors.fill: parent
            visible: false
            Rings {}
            Item {
                objectName: "PART_RedMenuButtons"
                anchors.fill: parent
                Repeater {
                    model: ["#FFFF4D5C", "#FF8C0014", "#FFD2141E", "#FFFF0000", "#FFFF8C96", "#FFFF00FF", "#FFFFC8D2", "#FF781E3C"]
                    RadialInnerButton { anchors.fill: parent; angle: index * 45; isUseNewIcon: false; icon: KestrovaIcon.Blank; label: modelData; selectedColorBrush: modelData }
                }
            }
        }
        Item {
            objectName: "PART_OrangeMenu"
            anchors.fill: parent
            visible: false
            Rings {}
            Item {
                objectName: "PART_OrangeMenuButtons"
                anchors.fill: parent
                Repeater {
                    model: ["#FFFFA42B", "#FF8C4600", "#FFF6901E", "#FFFFC864", "#FFFFFF00", "#FFFFE6B4", "#FFB46E28"]
                    RadialInnerButton { anchors.fill: parent; angle: index * 45; isUseNewIcon: false; icon: KestrovaIcon.Blank; label: modelData; selectedColorBrush: modelData }
                }
            }
        }
        Item {
            objectName: "PART_PurpleMenu"
            anchors.fill: parent
            visible: false
            Rings {}
            Item {
                objectName: "PART_PurpleMenuButtons"
                anchors.fill: parent
                Repeater {
                    model: ["#FFA467F3", "#FF46148C", "#FF7832D2", "#FFC896FF", "#FFE6D2FF", "#FF9B1EB4", "#FF5A3C8C", "#FFD25AE6"]
                    RadialInnerButton { anchors.fill: parent; angle: index * 45; isUseNewIcon: false; icon: KestrovaIcon.Blank; label: modelData; selectedColorBrush: modelData }
                }
            }
        }
        Item {
            objectName: "PART_StrokeMenu"
            anchors.fill: parent
            visible: false
            Rings {}
            Repeater {
                model: [["1", 270], ["2", 288], ["3", 306], ["4", 324], ["5", 342], ["6", 0], ["7", 18], ["8", 36], ["9", 54], ["10", 72], ["11", 90], ["12", 108], ["13", 126], ["14", 144], ["15", 162], ["16", 180], ["17", 198], ["18", 216], ["19", 234], ["20", 252]]
                RadialMeterSlice { anchors.fill: parent; label: modelData[0]; angle: modelData[1]; showLabel: index % 2 === 0 }
            }
            Needle { objectName: "PART_SelectedStrokeNeedle" }
        }
        Item {
            objectName: "PART_OpacityMenu"
            anchors.fill: parent
            visible: false
            Rings {}
            Repeater {
                model: [["10", 270], ["15", 288], ["20", 306], ["25", 324], ["30", 342], ["35", 0], ["40", 18], ["45", 36], ["50", 54], ["55", 72], ["60", 90], ["65", 108], ["70", 126], ["75", 144], ["80", 162], ["85", 180], ["90", 198], ["95", 216], ["100", 234]]
                RadialMeterSlice { anchors.fill: parent; label: modelData[0]; angle: modelData[1]; showLabel: index % 2 === 0 }
            }
            Needle { objectName: "PART_SelectedOpacityNeedle" }
        }
        Item {
            objectName: "PART_TextSizeMenu"
            anchors.fill: parent
            visible: false
            Rings {}
            Repeater {
                model: [["8", 270], ["9", 288], ["10", 306], ["12", 324], ["14", 342], ["16", 0], ["18", 18], ["20", 36], ["22", 54], ["24", 72], ["26", 90], ["28", 108], ["36", 126], ["48", 144], ["72", 162]]
                RadialMeterSlice { anchors.fill: parent; label: modelData[0]; angle: modelData[1]; showLabel: index % 2 === 0 }
            }
            Needle { objectName: "PART_TextSizeNeedle" }
        }
    }

    // The centre button: the logo when closed or at the top, the back
    // arrow on a sub-menu.
    Rectangle {
        id: logoBack
        objectName: "PART_LogoBack"
        property color borderColor: "transparent"
        anchors.centerIn: parent
        width: 56; height: 56; radius: 28
        border.color: borderColor
        border.width: 2
    }
    Item {
        objectName: "PART_CentreLogo"
        anchors.centerIn: parent
        width: 60; height: 60
        Rectangle {
            objectName: "PART_Logo"
            anchors.centerIn: parent
            width: 44; height: 44; radius: width / 2
            color: "transparent"
            Text {
                anchors.centerIn: parent
                text: "K"
                font.pixelSize: parent.width / 2
                font.bold: true
                color: root.control ? root.control.logoForegroundColor : "white"
            }
        }
        Rectangle {
            objectName: "PART_Back"
            anchors.centerIn: parent
            width: 52; height: 52; radius: 26
            visible: false
            color: "transparent"
            Shape {
                anchors.fill: parent
                ShapePath {
                    fillColor: "transparent"
                    strokeColor: "#FFFFFFFF"
                    strokeWidth: 3
                    startX: 30; startY: 16
                    PathLine { x: 20; y: 26 }
                    PathLine { x: 30; y: 36 }
                }
            }
        }
        // The keyboard's focus ring on the centre.
        Rectangle {
            anchors.centerIn: parent
            width: 58; height: 58; radius: 29
            color: "transparent"
            border.color: "#FFFFFFFF"
            border.width: 2
            visible: root.control ? root.control.isCentreFocused : false
        }
        MouseArea {
            objectName: "PART_CentreHitArea"
            anchors.fill: parent
            hoverEnabled: true
            // The logo opens or closes the menu; on a sub-menu the arrow goes back.
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Tool menu")
            Accessible.onPressAction: root.control.OnCentreButtonPointerReleased()
            onEntered: root.control.OnCentreButtonPointerEntered()
            onExited: root.control.OnCentreButtonPointerExited()
            onPressed: root.control.OnCentreButtonPointerPressed()
            onReleased: (mouse) => {
                if (mouse.x >= 0 && mouse.y >= 0 && mouse.x <= width && mouse.y <= height)
                    root.control.OnCentreButtonPointerReleased()
                else
                    root.control.OnCentreButtonPointerExited()
            }
        }
    }
}
