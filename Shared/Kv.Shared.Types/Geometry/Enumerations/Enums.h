#pragma once

// The small closed vocabularies of drawing, text and export. Values and
// storage widths are stored in documents and settings: never renumber.

#include <QObject>

#include <cstdint>

namespace Kestrova::Shared::Types::Geometry::Enumerations {
Q_NAMESPACE

enum class HorizontalAlignment : int32_t { Left = 0, Center = 1, Right = 2 };
Q_ENUM_NS(HorizontalAlignment)

enum class VerticalAlignment : int32_t { Top = 0, Center = 1, Bottom = 2 };
Q_ENUM_NS(VerticalAlignment)

// Text inside a text box. Right and Center are swapped relative to
// HorizontalAlignment.
enum class CharacterAlignment : uint8_t { Left = 0, Right = 1, Center = 2, Justify = 3 };
Q_ENUM_NS(CharacterAlignment)

enum class TextDecoration : int32_t { None = 0, Underline = 1, Linethrough = 2 };
Q_ENUM_NS(TextDecoration)

enum class FontWeight : int32_t { Normal = 0, Bold = 1 };
Q_ENUM_NS(FontWeight)

enum class FontStyle : int32_t { Normal = 0, Italic = 1 };
Q_ENUM_NS(FontStyle)

// Decoration at the start or end of a line annotation.
enum class LineEndStyle : int32_t {
    None = 0,
    Square = 1,
    Circle = 2,
    Diamond = 3,
    ArrowOpen = 4,
    ArrowOpenReversed = 5,
    ArrowClosed = 6,
    ArrowClosedReversed = 7,
    Butt = 8,
    Slash = 9,
};
Q_ENUM_NS(LineEndStyle)

enum class CapStyle : uint8_t { Flat = 0, Square = 1, Round = 2, Triangle = 3 };
Q_ENUM_NS(CapStyle)

enum class LineJoin : uint8_t { Miter = 0, Bevel = 1, Round = 2 };
Q_ENUM_NS(LineJoin)

// Paths default to EvenOdd.
enum class FillRule2D : uint8_t { EvenOdd = 0, Nonzero = 1 };
Q_ENUM_NS(FillRule2D)

// The PDF blend modes under their PDF names, in our own numbering.
enum class BlendMode2D : uint8_t {
    Normal = 0,
    Multiply = 1,
    Screen = 2,
    Difference = 3,
    Darken = 4,
    Lighten = 5,
    ColorDodge = 6,
    ColorBurn = 7,
    Exclusion = 8,
    HardLight = 9,
    Overlay = 10,
    SoftLight = 11,
    Luminosity = 12,
    Hue = 13,
    Saturation = 14,
    Color = 15,
};
Q_ENUM_NS(BlendMode2D)

enum class BorderStyle : int32_t { Undefined = -1, None = 0, Cloud = 1 };
Q_ENUM_NS(BorderStyle)

enum class ImageFormat : int32_t { Bmp = 0, Gif = 1, Jpeg = 2, JpegXR = 3, Png = 4, Tiff = 5 };
Q_ENUM_NS(ImageFormat)

// Corners in the y-up frame; each value equals the Quadrant the corner lies
// in as seen from the centre. There is deliberately no 0.
enum class Corner : uint8_t { TopRight = 1, TopLeft = 2, BottomLeft = 3, BottomRight = 4 };
Q_ENUM_NS(Corner)

// Counter-clockwise from +x; a zero coordinate counts as positive. No 0.
enum class Quadrant : uint8_t { Quadrant1 = 1, Quadrant2 = 2, Quadrant3 = 3, Quadrant4 = 4 };
Q_ENUM_NS(Quadrant)

// The nine reference points of a rectangle, row by row from the top.
enum class RelativePoint : uint8_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    CenterLeft = 3,
    Center = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};
Q_ENUM_NS(RelativePoint)

// Usable as a sign factor.
enum class RotationDirection : int16_t { Clockwise = -1, CounterClockwise = 1 };
Q_ENUM_NS(RotationDirection)

} // namespace Kestrova::Shared::Types::Geometry::Enumerations
