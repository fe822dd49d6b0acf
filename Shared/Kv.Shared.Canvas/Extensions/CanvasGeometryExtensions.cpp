/*
 * Converts a Qt painter path to the portable path by letting PainterPathConversion build it and
 * then setting the fill rule from the source.
 */
#include "Kv.Shared.Canvas/Extensions/CanvasGeometryExtensions.h"

#include "Kv.Shared.Canvas/Services/Geometry/PainterPathConversion.h"

namespace Kestrova::Shared::Canvas::Extensions {

std::shared_ptr<Types::Geometry::PathGeometry2D> CanvasGeometryExtensions::ToPortable(const QPainterPath& geometry)
{
    // A null result is handed on as null; otherwise winding fill becomes Nonzero and odd-even
    // becomes EvenOdd.
    auto result = Services::Geometry::PainterPathConversion::FromPainterPath(geometry);
    if (result)
        result->SetFillRule(geometry.fillRule() == Qt::WindingFill ? Types::Geometry::Enumerations::FillRule2D::Nonzero
                                                                   : Types::Geometry::Enumerations::FillRule2D::EvenOdd);
    return result;
}

} // namespace Kestrova::Shared::Canvas::Extensions
