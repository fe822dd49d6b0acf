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

} // namespace Kestrova::Shared::Document
