#include "Kv.App/Extensions/DashedPatternExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <utility>

namespace Kestrova {
namespace {

// In the order ToStyle tries them.
const std::pair<StrokeStyles, QList<double>>* Patterns(std::size_t& count)
{
    static const std::pair<StrokeStyles, QList<double>> patterns[] = {
        {StrokeStyles::Dotted, {1, 3}},
        {StrokeStyles::Dashed, {14, 7}},
        {StrokeStyles::DashedDot, {9, 4, 1, 4}},
        {StrokeStyles::Hidden, {4, 2}},
    };
    count = std::size(patterns);
    return patterns;
}

} // namespace

StrokeStyles DashedPatternExtensions::ToStyle(const std::optional<QList<double>>& pattern)
{
    if (!pattern || pattern->isEmpty())
        return StrokeStyles::None;
    std::size_t count = 0;
    const auto* patterns = Patterns(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (*pattern == patterns[i].second)
            return patterns[i].first;
    }
    return StrokeStyles::Unknown;
}

std::optional<QList<double>> DashedPatternExtensions::ToData(StrokeStyles style)
{
    if (style == StrokeStyles::Unknown)
        return std::nullopt;
    if (style == StrokeStyles::None)
        return QList<double>();
    std::size_t count = 0;
    const auto* patterns = Patterns(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (patterns[i].first == style)
            return patterns[i].second;
    }
    throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("style"), static_cast<int>(style),
                                                           QStringLiteral("Specified argument was out of the range of valid values."));
}

} // namespace Kestrova
