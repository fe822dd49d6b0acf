import QtQuick

// The theme's shared brushes and styles, declared once; code reaches them
// through UIContainer::Brushes() and Styles().
QtObject {
    property color paletteBrush1: "#000000"
    property color paletteBrush2: "#ffffff"
    property color paletteBrush3: "#e5383b"
    property color paletteBrush4: "#f76f20"
    property color paletteBrush5: "#f7c948"
    property color paletteBrush6: "#2fb14a"
    property color paletteBrush7: "#1c8c6e"
    property color paletteBrush8: "#2d7ff9"
    property color paletteBrush9: "#1b4fa8"
    property color paletteBrush10: "#7b4ad8"
    property color paletteBrush11: "#c83fa3"
    property color paletteBrush12: "#8c857b"
    property color paletteBrush13: "#4a5058"
    property color paletteBrush14: "#a0a7b0"
    property color paletteBrush15: "#d6d9dd"
    property color paletteBrush16: "#ff9aa2"
    property color paletteBrush17: "#ffd1a1"
    property color paletteBrush18: "#fff3b0"
    property color paletteBrush19: "#b8f2c2"
    property color paletteBrush20: "#a7e8e0"
    property color paletteBrush21: "#b3d4ff"
    property color paletteBrush22: "#d0c1ff"
    property color paletteBrush23: "#f7c6e8"
    property color paletteBrush24: "#7a2e1e"
    property color paletteBrush25: "#6b4f1d"
    property color paletteBrush26: "#2f5d3a"
    property color paletteBrush27: "#1f3b5c"
    property color paletteBrush28: "#3d2a5c"
    property color paletteBrush29: "#5c2a48"
    property color paletteBrush30: "#9e9e9e"
    property color tintColor: "#f3f1ec"
    property color warmGrayColor: "#8c857b"
    property color veryDarkGrayColor: "#333333"
    property color brightGreenColor: "#2fb14a"
    property color brightBlueColor: "#2d7ff9"
    property color brightRedColor: "#e5383b"
    property color brightYellowColor: "#f7c948"
    property color blackBlueColor: "#1b2430"
    property color darkWarmGrayBrush: "#5c574f"
    property color darkBlackBlueColor: "#141b24"
    property color darkBlackBlueBrush: "#141b24"
    property color darkerBlackBlueColor: "#0d1218"
    property color offwhiteBrush: "#f7f7f5"
    property color lightOffwhiteBrush: "#fbfbfa"
    property color warmOffwhiteBrush: "#f6f2ea"
    property color brightBrandBrush: "#3a7bd5"
    property color transparentBrush: "#00000000"
    property color lightTransparentBrush: "#33ffffff"
    property color lighterTransparentBrush: "#1affffff"
    property color lightestTransparentBrush: "#0dffffff"
    property color darkTransparentBrush: "#66000000"
    property color brightGreenBrush: "#2fb14a"
    property color brightRedBrush: "#e5383b"
    property color brightBlueBrush: "#2d7ff9"
    property color brightYellowBrush: "#f7c948"
    property color darkerCoolGrayColor: "#4a5058"
    property color darkerCoolGrayBrush: "#4a5058"
    property color whiteBrush: "#ffffff"
    property color warmGrayBrush: "#8c857b"
    property color strawBrush: "#e9e2c8"

    property var arrowIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/Arrow.svg" })
    property var arrowSelectIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/ArrowSelect.svg" })
    property var bookmarkIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/Bookmark.svg" })
    property var calibrateIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/Calibrate.svg" })
    property var calloutIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/Callout.svg" })
    property var clearTextIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/ClearText.svg" })
    property var cloudIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/Cloud.svg" })
    property var ellipseIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/Ellipse.svg" })
    property var emailIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/Email.svg" })
    property var highlightPenIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/HighlightPen.svg" })
    property var eraserIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/Eraser.svg" })
    property var grayButtonStyle: ({ "opacity": 1.0, "implicitHeight": 32 })
    property var groupSelectIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/GroupSelect.svg" })
    property var highlightTextIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/HighlightText.svg" })
    property var hotspotIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/Hotspot.svg" })
    property var imageFromCameraIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/ImageFromCamera.svg" })
    property var imageFromFileIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/ImageFromFile.svg" })
    property var lassoSelectIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/LassoSelect.svg" })
    property var letterIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/Letter.svg" })
    property var lineIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/Line.svg" })
    property var linkIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/Link.svg" })
    property var lineMeasureIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/LineMeasure.svg" })
    property var markerIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/Marker.svg" })
    property var measureIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/Measure.svg" })
    property var noteIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/Note.svg" })
    property var numberIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/Number.svg" })
    property var panSelectIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/PanSelect.svg" })
    property var pathSelectIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/PathSelect.svg" })
    property var penIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/Pen.svg" })
    property var photoIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/Photo.svg" })
    property var polygonAreaIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/PolygonArea.svg" })
    property var polygonIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/Polygon.svg" })
    property var polyLineIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/PolyLine.svg" })
    property var polyLineMeasureIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/PolyLineMeasure.svg" })
    property var rectangleIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/Rectangle.svg" })
    property var rectangularAreaIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/RectangularArea.svg" })
    property var redoIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/Redo.svg" })
    property var shapeIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/Shape.svg" })
    property var signatureIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/Signature.svg" })
    property var soundIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/Sound.svg" })
    property var stampIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/Stamp.svg" })
    property var strikeoutTextIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/StrikeoutText.svg" })
    property var squiglyTextIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/SquiglyText.svg" })
    property var tagIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/Tag.svg" })
    property var textBoxIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/TextBox.svg" })
    property var textSelectIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/TextSelect.svg" })
    property var underlineTextIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/UnderlineText.svg" })
    property var undoIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/Undo.svg" })
    property var acceptIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/Accept.svg" })
    property var sendIconStyle: ({ "color": "#333333", "width": 24, "height": 24, "source": "qrc:/Kestrova/App/Themes/Icons/Send.svg" })
    property var textEditTextBoxStyle: ({ "color": "#1b2430", "font.pixelSize": 14 })
    property var freeTextEditTextBoxStyle: ({ "color": "#1b2430", "font.pixelSize": 14 })
}
