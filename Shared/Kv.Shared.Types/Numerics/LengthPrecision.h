#pragma once

#include "Kv.Shared.Types/Numerics/Enums.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace Kestrova::Shared::Types::Numerics {

// How finely a measured length is shown: Precision decimal places, or
// inch fractions of 1/2^Precision. Immutable.
class LengthPrecision {
public:
    LengthPrecision(uint32_t precision, LengthPrecisionType type) : _precision(precision), _type(type) {}

    static LengthPrecision DefaultDecimal() { return LengthPrecision(2, LengthPrecisionType::Decimal); }
    static LengthPrecision DefaultFractional() { return LengthPrecision(4, LengthPrecisionType::Fractional); }
    // 0 to 4 decimal places; 1 to 1/32 inch.
    static std::vector<LengthPrecision> GetDefaultDecimalPrecisions();
    static std::vector<LengthPrecision> GetDefaultFractionPrecisions();

    uint32_t Precision() const { return _precision; }
    LengthPrecisionType Type() const { return _type; }
    // "1", "0.01" (user's number format), "1/16".
    QString DisplayName() const;

    bool Equals(const LengthPrecision& other) const { return _precision == other._precision && _type == other._type; }
    int32_t GetHashCode() const;
    friend bool operator==(const LengthPrecision& a, const LengthPrecision& b) { return a.Equals(b); }

private:
    uint32_t _precision;
    LengthPrecisionType _type;
};

} // namespace Kestrova::Shared::Types::Numerics
