#pragma once

#include "Kv.Shared.Types/Numerics/Enums.h"

#include <QLocale>
#include <QString>

#include <cstdint>

namespace Kestrova::Shared::Types::Numerics {

// What belongs to units: abbreviations, the imperial test, exact rounding
// to fractions of an inch, and feet-and-inch text both ways. The feet mark
// is ' and the inch mark ".
class LengthUnitExtensions {
public:
    // "m", "km", ..., "µm", "px", "pt"; throws ArgumentOutOfRangeException
    // ("unit") for Unknown, FractionalInch, FeetFractionalInch.
    static QString ToAbbreviation(LengthUnit unit);
    // The unit named by the text after the last space (case-sensitive);
    // Meters for anything unknown.
    static LengthUnit ToLengthUnit(const QString& abbreviation);
    static bool IsImperialUnit(LengthUnit lengthUnit);

    // 1.5 ft at sixteenths is 1'-6"; inches are never split into feet.
    // Negative lengths keep their sign ("-1'-6""). Throws
    // ArgumentOutOfRangeException for a unit without factor (when one is
    // needed) or a scalePrecision below 1, and NotFiniteNumberException for
    // an infinite or not-a-number length.
    static QString FormatToFractionalFeetAndInches(double val, LengthUnit unit, int32_t scalePrecision);
    // The length in inches, exactly rounded to the nearest 1/scalePrecision
    // inch, halves away from zero.
    static double RoundToFractionalInches(double val, LengthUnit unit, int32_t scalePrecision);

    // The inches that feet-and-inch text such as 5' 6 1/2" denotes; 0 when
    // it denotes none. The inch number of a two-part text is read in the
    // given number format. Throws FormatException for a malformed feet or
    // inch number, OverflowException for digits beyond 32 bits.
    static double ToInches(const QString& fractionalFeetAndInch, const QLocale& locale = QLocale());
};

} // namespace Kestrova::Shared::Types::Numerics
