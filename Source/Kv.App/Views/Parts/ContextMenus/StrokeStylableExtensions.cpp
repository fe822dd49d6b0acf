#include "Kv.App/Views/Parts/ContextMenus/StrokeStylableExtensions.h"

#include "Kv.App/Extensions/DashedPatternExtensions.h"

#include "Kv.Shared.Document/EditArgs/PdfShapeBaseEditArgs.h"
#include "Kv.Shared.Document/Markup/IDocumentShape.h"

#include <cmath>

namespace Kestrova {

using Shared::Types::Geometry::Enumerations::BorderStyle;

double StrokeStylableExtensions::GetShapeSize(const IDocumentShapeStyleable& source)
{
    return static_cast<float>(source.DocumentShape()->StrokeThickness());
}

StrokeStylableExtensions::ShapeArgs StrokeStylableExtensions::CreateShapeSizeChangeArgs(
    const IDocumentShapeStyleable& source, double size)
{
    auto args = source.ShapeEditArgs();
    if (std::isfinite(size) && std::abs(size - GetShapeSize(source)) >= 0.001)
        args->Thickness = size;
    return args;
}

StrokeStyles StrokeStylableExtensions::GetShapeStrokeStyle(const IDocumentShapeStyleable& source)
{
    return DashedPatternExtensions::ToStyle(source.DocumentShape()->DashedPattern());
}

StrokeStylableExtensions::ShapeArgs StrokeStylableExtensions::CreateShapeStrokeStyleChangeArgs(
    const IDocumentShapeStyleable& source, StrokeStyles style)
{
    auto args = source.ShapeEditArgs();
    if (GetShapeStrokeStyle(source) != style)
        args->DashedPattern = DashedPatternExtensions::ToData(style);
    return args;
}

StrokeStylableExtensions::ShapeArgs StrokeStylableExtensions::CreateShapeBorderStyleChangeArgs(
    const IDocumentShapeStyleable& source, BorderStyle style)
{
    auto args = source.ShapeEditArgs();
    const bool cloudy = source.DocumentShape()->BorderStyle() == BorderStyle::Cloud;
    if (style == BorderStyle::Cloud && !cloudy)
        args->BorderStyle = BorderStyle::Cloud;
    else if (style != BorderStyle::Cloud && cloudy)
        args->BorderStyle = BorderStyle::None;
    return args;
}

} // namespace Kestrova
