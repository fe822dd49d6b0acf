#pragma once

#include <QObject>

#include <cstdint>

namespace Kestrova::Shared::Document {
Q_NAMESPACE

// Page size of a new page; stored in one byte.
enum class PageType : std::uint8_t {
    Custom = 0,
    A0 = 1,
    A1 = 2,
    A2 = 3,
    A3 = 4,
    A4 = 5,
    A5 = 6,
    B0 = 7,
    B1 = 8,
    B2 = 9,
    B3 = 10,
    B4 = 11,
    B5 = 12,
    USLegal = 13,
    USLetter = 14,
};
Q_ENUM_NS(PageType)

// Clockwise page rotation in degrees.
enum class PageRotation : std::int16_t {
    None = 0,
    Clockwise90 = 90,
    Clockwise180 = 180,
    Clockwise270 = 270,
};
Q_ENUM_NS(PageRotation)

enum class PageLabelStyle {
    None = 0,
    Decimal = 1,
    RomanUppercase = 2,
    RomanLowercase = 3,
    AlphabeticUppercase = 4,
    AlphabeticLowercase = 5,
};
Q_ENUM_NS(PageLabelStyle)

enum class SaveOptions {
    None = 0,
    ReduceFileSize = 1,
    Linearize = 2,
};
Q_ENUM_NS(SaveOptions)

// Levels of the page text model; a smaller value is a coarser level.
enum class TextElementType {
    Page = 0,
    Flow = 1,
    Paragraph = 2,
    Line = 3,
    Word = 4,
    Character = 5,
    None = 6,
};
Q_ENUM_NS(TextElementType)

} // namespace Kestrova::Shared::Document
