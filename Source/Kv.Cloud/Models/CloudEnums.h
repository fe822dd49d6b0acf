/*
 * Defines the enumerations used by the cloud records and registers their names with Qt's
 * meta-object system, so that a name can be looked up from a value and back at run time. The JSON
 * carries enumerations by name, which makes the spelling of an enumerator matter as much as its
 * number.
 */
#pragma once

#include <QObject>

namespace Kestrova::Cloud::Models {
// Declares the meta-object that the Q_ENUM_NS lines below attach to; they need it in the same
// namespace.
Q_NAMESPACE

// The kinds of the cloud service's annotation records.
enum class CloudAnnotationType {
    // The numbers have gaps (6, 8, 12 to 15, 37 to 39, 45 to 665), so a value cannot serve as an
    // array index and a range check does not prove it valid.
    None = 0,
    Ink = 1,
    Ellipse = 2,
    Circle = 3,
    Rectangle = 4,
    Line = 5,
    Bookmark = 7,
    Square = 9,
    Signature = 10,
    TextReview = 11,
    TextInsert = 16,
    Sound = 17,
    Cloud = 18,
    Issue = 19,
    Polygon = 20,
    Hyperlink = 21,
    FileAttachment = 22,
    Movie = 23,
    PolyLine = 24,
    Redaction = 25,
    RichMedia = 26,
    ThreeDimensional = 27,
    Screen = 28,
    Stamp = 29,
    Trapnet = 30,
    Watermark = 31,
    FormField = 32,
    Widget = 33,
    Caret = 34,
    Popup = 35,
    Printer = 36,
    Length = 40,
    PolygonArea = 41,
    RectangleArea = 42,
    Callout = 43,
    Image = 44,
    DocumentReference = 666,
    TextStrike = 667,
    TextSquiggly = 668,
    TextUnderline = 669,
    TextHighlight = 670,
    Note = 671,
    PolyLength = 672,
    DocumentDereference = 673,
};
Q_ENUM_NS(CloudAnnotationType)

enum class CloudLineCapStyle {
    None = 0,
    Butt = 1,
    Circle = 2,
    ClosedArrow = 3,
    Diamond = 4,
    OpenArrow = 5,
    RClosedArrow = 6,
    ROpenArrow = 7,
    Slash = 8,
    Square = 9,
};
Q_ENUM_NS(CloudLineCapStyle)

enum class CloudLineJoinStyle {
    // Zero is a real join here, as this enumeration has no None.
    Round = 0,
    Mitre = 1,
    Bevel = 2,
};
Q_ENUM_NS(CloudLineJoinStyle)

enum class CloudBlendMode {
    // None and Normal are separate values, and the annotation records start at None.
    None = 0,
    Multiply = 1,
    Normal = 2,
};
Q_ENUM_NS(CloudBlendMode)

enum class CloudBorderStyle {
    None = 0,
    Cloud = 1,
    InvertedCloud = 2,
    Stroke = 3,
    Underline = 4,
};
Q_ENUM_NS(CloudBorderStyle)

enum class CloudHighlightMode {
    None = 0,
    Invert = 1,
    Outline = 2,
    Push = 3,
};
Q_ENUM_NS(CloudHighlightMode)

// The line decorations, numbered as the document model's patterns.
enum class CloudLinePattern {
    // Unbroken from 0 to 22. A new pattern needs the same number in the document model for the two
    // to keep matching.
    None = 0,
    LinePerpendicular = 1,
    LineRotatedClockwise = 2,
    LineRotatedCounterClockwise = 3,
    ArrowUpClosed = 4,
    ArrowDownClosed = 5,
    ArrowLeftClosed = 6,
    ArrowRightClosed = 7,
    ArrowLeft = 8,
    ArrowRight = 9,
    RectangleUp = 10,
    RectangleDown = 11,
    RectangleCenterOpen = 12,
    RectangleCenterClosed = 13,
    DiamondOpen = 14,
    DiamondClosed = 15,
    CircleMiddleOpen = 16,
    CircleMiddleClosed = 17,
    SemiCircleUpClosed = 18,
    SemiCircleDownClosed = 19,
    ArcLeft = 20,
    ArcRight = 21,
    StarClosed = 22,
};
Q_ENUM_NS(CloudLinePattern)

} // namespace Kestrova::Cloud::Models
