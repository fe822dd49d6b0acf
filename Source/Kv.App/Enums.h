#pragma once

// The enumerations of the program's own namespace; this header holds the
// namespace's only Q_NAMESPACE. The numbers are fixed.

#include <QObject>

namespace Kestrova {
Q_NAMESPACE

// Dash style of a stroke: None is solid, Unknown a pattern no named style matches.
enum class StrokeStyles {
    Unknown = -1,
    None = 0,
    Dotted = 1,
    Hidden = 2,
    Dashed = 3,
    DashedDot = 4,
};
Q_ENUM_NS(StrokeStyles)

// The icon (and display name) of a tool.
enum class IconType {
    Unspecified = 0,
    Pen = 1,
    Laser = 2,
    Eraser = 3,
    Cloud = 4,
    Ellipse = 5,
    Rectangle = 6,
    Arrow = 7,
    Line = 8,
    Polygon = 9,
    PolyLine = 10,
    Highlight = 11,
    Strikethrough = 12,
    StraightUnderline = 13,
    CurvedUnderline = 14,
    Clear = 15,
    Hotspot = 16,
    Picture = 17,
    Hyperlink = 18,
    Note = 19,
    Text = 20,
    Select = 21,
    Pan = 22,
    SelectText = 23,
    SelectPath = 24,
    LineMeasure = 25,
    PolyLineMeasure = 26,
    RectangleAreaMeasure = 27,
    PolygonAreaMeasure = 28,
    Calibration = 29,
    Stamp = 30,
    Callout = 31,
    SelectGroup = 32,
    ImageFromFile = 33,
    ImageFromCamera = 34,
    Bookmark = 35,
    Sound = 36,
    Signature = 37,
    HighlightPen = 38,
};
Q_ENUM_NS(IconType)

// Progress of a two-step page range selection.
enum class RangeSelectState {
    None = 0,
    First = 1,
    Last = 2,
};
Q_ENUM_NS(RangeSelectState)

// Colour of a source document in the document builder.
enum class DocBuilderColorTheme {
    Lavender = 0,
    Aqua = 1,
    Orange = 2,
    Carmine = 3,
    Yellow = 4,
    Green = 5,
};
Q_ENUM_NS(DocBuilderColorTheme)

} // namespace Kestrova
