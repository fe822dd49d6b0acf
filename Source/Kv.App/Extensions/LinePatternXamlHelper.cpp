/*
 * Answers whether a line pattern is filled and in which colour, and builds the preview path by
 * having LineArrow write the geometry as text and PathGeometry2D take that text.
 */
#include "Kv.App/Extensions/LinePatternXamlHelper.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Document/Enumerations/LinePatternExtensions.h"
#include "Kv.Shared.Document/Geometry/Graphics/LineArrow.h"

#include <cmath>

namespace Kestrova {

using Shared::Types::Numerics::UFloat;

bool LinePatternXamlHelper::IsFilled(LinePattern style, bool isInvert)
{
    // Comparing with != flips the answer when isInvert is true: a filled pattern gives true
    // normally and false inverted.
    return Shared::Document::Enumerations::LinePatternExtensions::HasFilled(style) != isInvert;
}

QColor LinePatternXamlHelper::GetFilledColor(LinePattern style, const QColor& color)
{
    return IsFilled(style, false) ? color : QColor(Qt::transparent);
}

Shared::Types::Geometry::PathGeometry2D LinePatternXamlHelper::ToPathGeometry(LinePattern style, double lineLength,
                                                                            double strokeThickness)
{
    for (const double number : {lineLength, strokeThickness}) {
        // NaN fails every comparison, so the negated test rejects it where number < 0 would not;
        // infinity needs the second test. Zero passes.
        if (!(number >= 0) || !std::isfinite(number))
            throw Shared::Diagnostics::ArgumentException(QStringLiteral("Value must be at least 0."), QStringLiteral("value"));
    }
    const QString text = Shared::Document::Geometry::Graphics::LineArrow::VectorGeometryString(
        UFloat(static_cast<float>(lineLength)), UFloat(static_cast<float>(strokeThickness)), style);
    return Shared::Types::Geometry::PathGeometry2D(text);
}

} // namespace Kestrova
