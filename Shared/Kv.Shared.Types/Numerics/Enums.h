#pragma once

// Enumerations of the Numerics namespace. Q_NAMESPACE may appear once per
// namespace, so every named enumeration of Numerics is declared here.

#include <QObject>

#include <cstdint>

namespace Kestrova::Shared::Types::Numerics {
Q_NAMESPACE

// Units in which lengths are entered and shown. FractionalInch and
// FeetFractionalInch are ways of showing imperial lengths and have no
// factor, like Unknown.
enum class LengthUnit : int32_t {
    Unknown = 0,
    Meters = 1,
    Kilometers = 2,
    Decimeters = 3,
    Centimeters = 4,
    Millimeters = 5,
    Micrometers = 6,
    Nanometers = 7,
    Miles = 8,
    Yards = 9,
    Feet = 10,
    Inches = 11,
    Dips = 12,
    PostScriptPoints = 13,
    FractionalInch = 14,
    FeetFractionalInch = 15,
};
Q_ENUM_NS(LengthUnit)

enum class LengthPrecisionType : int32_t { Decimal = 0, Fractional = 1 };
Q_ENUM_NS(LengthPrecisionType)

} // namespace Kestrova::Shared::Types::Numerics
