#pragma once

#include "Kv.App/Enums.h"

#include <QList>

#include <optional>

namespace Kestrova {

// The named stroke styles and their dash lists.
class DashedPatternExtensions
{
public:
    // None for an absent or empty pattern; the first of Dotted, Dashed,
    // DashedDot, Hidden whose list equals it; Unknown otherwise.
    static StrokeStyles ToStyle(const std::optional<QList<double>>& pattern);
    // The style's dashes: a new empty list for None, the one shared list of
    // each pattern, none for Unknown. Throws ArgumentOutOfRangeException
    // ("style") for a value outside the enumeration.
    static std::optional<QList<double>> ToData(StrokeStyles style);
};

} // namespace Kestrova
