#include "Kv.App/Extensions/DashedPatternExtensions.h"

#include <utility>

namespace Kestrova {

StrokeStyles DashedPatternExtensions::ToStyle(const std::optional<QList<double>>& pattern)
{
    if (!pattern || pattern->isEmpty())
        return StrokeStyles::None;
    static const std::pair<StrokeStyles, QList<double>> styles[] = {
        {StrokeStyles::Dotted, {1, 3}},
        {StrokeStyles::Dashed, {14, 7}},
        {StrokeStyles::DashedDot, {9, 4, 1, 4}},
        {StrokeStyles::Hidden, {4, 2}},
    };
    for (const auto& [style, dashes] : styles) {
        if (*pattern == dashes)
            return style;
    }
    return StrokeStyles::Unknown;
}

} // namespace Kestrova
