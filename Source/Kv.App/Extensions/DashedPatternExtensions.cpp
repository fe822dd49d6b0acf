/*
 * Translates between stroke styles and dash lists through one table, searched by list in ToStyle
 * and by style in ToData. Solid and unknown strokes have no row, so both methods handle them
 * outside the search.
 */
#include "Kv.App/Extensions/DashedPatternExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <span>
#include <utility>

namespace Kestrova {
namespace {

// In the order ToStyle tries them; each list is made once and shared.
std::span<const std::pair<StrokeStyles, QList<double>>> DashPatterns()
{
    static const std::pair<StrokeStyles, QList<double>> patterns[] = {
        {StrokeStyles::Dotted, {1, 3}},
        {StrokeStyles::Dashed, {14, 7}},
        {StrokeStyles::DashedDot, {9, 4, 1, 4}},
        {StrokeStyles::Hidden, {4, 2}},
    };
    return patterns;
}

} // namespace

StrokeStyles DashedPatternExtensions::ToStyle(const std::optional<QList<double>>& pattern)
{
    if (!pattern || pattern->isEmpty())
        return StrokeStyles::None;
    for (const auto& [style, dashes] : DashPatterns()) {
        // Lengths and order must match exactly: {4, 2} is Hidden, while {2, 4} or {4, 2, 4, 2}
        // ends as Unknown.
        if (*pattern == dashes)
            return style;
    }
    return StrokeStyles::Unknown;
}

std::optional<QList<double>> DashedPatternExtensions::ToData(StrokeStyles style)
{
    // Unknown gives no list at all, None an empty one; ToStyle reads both as None, so Unknown does
    // not survive a round trip.
    if (style == StrokeStyles::Unknown)
        return std::nullopt;
    if (style == StrokeStyles::None)
        return QList<double>();
    for (const auto& [known, dashes] : DashPatterns()) {
        if (known == style)
            return dashes;
    }
    throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("style"), static_cast<int>(style),
                                                           QStringLiteral("Specified argument was out of the range of valid values."));
}

} // namespace Kestrova
