#pragma once

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include <QColor>

namespace Kestrova {

// What the tool and property editors need to preview a line pattern.
class LinePatternXamlHelper
{
public:
    using LinePattern = Shared::Document::Enumerations::LinePattern;

    // Whether the pattern is a filled one, negated by isInvert.
    static bool IsFilled(LinePattern style, bool isInvert);
    static bool IsFilledVisible(LinePattern style, bool isInvert) { return IsFilled(style, isInvert); }
    // The colour for a filled pattern, transparent otherwise.
    static QColor GetFilledColor(LinePattern style, const QColor& color);
    // A line of that length and thickness ending in the pattern. Throws
    // ArgumentException ("value") for a negative number.
    static Shared::Types::Geometry::PathGeometry2D ToPathGeometry(LinePattern style, double lineLength,
                                                                  double strokeThickness);
};

} // namespace Kestrova
