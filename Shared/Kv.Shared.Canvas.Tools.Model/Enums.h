#pragma once

#include <QObject>

namespace Kestrova::Shared::Canvas::Tools::Model {
Q_NAMESPACE

// The kinds of tool; the numbers are stored with the tool lists.
enum class KvPdfToolType {
    Signature = 0,
    TextInsert = 1,
    Pen1 = 2,
    Pen2 = 3,
    Pan = 4,
    Eraser = 5,
    ShapeArrow = 10,
    ShapeEllipse = 11,
    ShapeLine = 12,
    ShapeRectangle = 14,
    ImageInsertFromCamera = 15,
    ImageInsertFromFile = 16,
    TextSelect = 17,
    RectangleSelect = 18,
    NoteInsert = 19,
    SoundInsert = 20,
    Bookmark = 21,
    TextHighlight = 22,
    TextReviewEraser = 23,
    TextSquiggly = 24,
    TextUnderline = 25,
    TextStrikeout = 26,
    LaserPen = 45,
    ShapePolygon = 47,
    Link = 48,
    ShapeRectangleCloud = 53,
    MeasureCalibration = 54,
    MeasureLinear = 55,
    MeasureAreaRectangle = 56,
    MeasureAreaPolygon = 57,
    LassoSelect = 58,
    ShapePolyLine = 59,
    MeasureLinearPolyLine = 60,
    Callout = 61,
    HighlightPen = 62,
    PageSelection = 63,
    AreaSelection = 64,
    Snapshot = 65,
    MarkupLibrary = 66,
    Redaction = 67,
    TextRedaction = 68,
};
Q_ENUM_NS(KvPdfToolType)

// Stored with the tool lists.
enum class PenType {
    Standard = 0,
    Pressure = 1,
    Calligraphy = 2,
    Precision = 3,
};
Q_ENUM_NS(PenType)

// Border width of link annotations; there is no zero width.
enum class LinkBorderThickness {
    Thin = 1,
    Medium = 2,
    Thick = 3,
};
Q_ENUM_NS(LinkBorderThickness)

} // namespace Kestrova::Shared::Canvas::Tools::Model
