/*
 * Reads a bound value as a pixel count, with the checks kept in ToPixels so that Convert and
 * direct callers share them.
 */
#include "Kv.App/Converters/GridLengthConverter.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"

#include <cmath>

namespace Kestrova::Converters {

QVariant GridLengthConverter::Convert(const QVariant& value, const QVariant&) const
{
    return ToPixels(value);
}

double GridLengthConverter::ToPixels(const QVariant& value)
{
    bool ok = false;
    const double pixels = value.toDouble(&ok);
    if (!ok)
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("A length must be a number."), QStringLiteral("value"));
    // NaN compares false with every number, so the sign test alone would let it through; zero is
    // accepted.
    if (!std::isfinite(pixels) || pixels < 0)
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("A length must be finite and not negative."),
                                                     QStringLiteral("value"));
    return pixels;
}

} // namespace Kestrova::Converters
