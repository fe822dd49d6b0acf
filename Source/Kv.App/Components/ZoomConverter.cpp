/*
 * Converts between a zoom scale and the whole number shown for it. The static functions do the
 * arithmetic on a factor they are given; an instance holds one factor, and its conversions and
 * limits all read it, so one scalingFactorChanged covers both limits.
 */
#include "Kv.App/Components/ZoomConverter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kestrova::Components {

ZoomConverter::ZoomConverter(QObject* parent) : QObject(parent) {}

int ZoomConverter::ToDisplay(double scale, double factor)
{
    const double shown = scale * factor;
    if (!std::isfinite(shown))
        return 0;
    // Clamping comes before the cast because turning a double outside int's range into an int is
    // undefined.
    constexpr double limit = static_cast<double>(std::numeric_limits<int>::max());
    // The default rounding mode rounds halves to even.
    return static_cast<int>(std::clamp(std::nearbyint(shown), -limit, limit));
}

std::optional<double> ZoomConverter::ClampTypedScale(double scale)
{
    if (std::isnan(scale) || scale <= 0.0)
        return std::nullopt;
    return std::clamp(scale, MinScale, MaxScale);
}

std::optional<double> ZoomConverter::ToScale(double value, double factor)
{
    // The negated comparison refuses NaN as well as 0 and below.
    if (!(factor > 0.0) || !std::isfinite(factor))
        return std::nullopt;
    return ClampTypedScale(value / factor);
}

int ZoomConverter::MinimumDisplay(double factor)
{
    // Rounds inwards: at factor 50 the lowest scale gives 12.5, and 12 would mean 0.24, so 13 is
    // returned.
    return static_cast<int>(std::ceil(MinScale * factor));
}

int ZoomConverter::MaximumDisplay(double factor)
{
    return static_cast<int>(std::floor(MaxScale * factor));
}

void ZoomConverter::SetScalingFactor(double value)
{
    if (!(value > 0.0) || !std::isfinite(value) || value == _factor)
        return;
    _factor = value;
    Q_EMIT scalingFactorChanged();
}

double ZoomConverter::convertBack(int value) const
{
    return ToScale(value, _factor).value_or(std::numeric_limits<double>::quiet_NaN());
}

} // namespace Kestrova::Components
