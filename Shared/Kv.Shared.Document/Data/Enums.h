#pragma once

#include <QObject>

namespace Kestrova::Shared::Document::Data {
Q_NAMESPACE

// Display form of a measured number (the F entry of a PDF number format).
enum class NumberFormatType {
    Decimal = 0,
    Fraction = 1,
    Round = 2,
    Truncate = 3,
};
Q_ENUM_NS(NumberFormatType)

// What a measurement measures.
enum class MeasureType {
    Distance = 0,
    Area = 1,
    Volume = 2,
};
Q_ENUM_NS(MeasureType)

} // namespace Kestrova::Shared::Document::Data
