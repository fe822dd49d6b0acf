#pragma once

#include "Kv.Shared.Types/Geometry/Dimensions.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <QString>

#include <memory>

namespace Kestrova::Shared::Document::Geometry::Elements {
class Path2D;
class Text2D;
}

namespace Kestrova::Shared::Document::Services::Geometry {

// Measures and builds geometry with the platform's drawing library.
class IGeometryService
{
public:
    virtual ~IGeometryService() = default;

    // The bounds as drawn with that stroke thickness.
    virtual Types::Geometry::Rectangle2D ComputeBounds(const Types::Geometry::PathGeometry2D& geometry,
                                                       Types::Numerics::UFloat strokeThickness) const = 0;
    // The element as drawn, after its Transform; a result that is not
    // valid counts as 0 × 0 for label sizing.
    virtual Types::Geometry::Rectangle2D ComputeBounds(const Document::Geometry::Elements::Path2D& path) const = 0;
    virtual Types::Geometry::Rectangle2D ComputeBounds(const Document::Geometry::Elements::Text2D& text) const = 0;
    // One closed circle figure.
    virtual std::shared_ptr<Types::Geometry::PathGeometry2D> CreateCircle(Types::Geometry::Point2D center,
                                                                          double radius) const = 0;
    // The text laid out in a box of dimensions (origin top-left, y down),
    // as glyph outlines mapped by transform.
    virtual std::shared_ptr<Types::Geometry::PathGeometry2D>
    CreateText(const QString& text, const QString& fontFamily, double fontSize,
               const Types::Geometry::Dimensions& dimensions, const Types::Geometry::Matrix2D& transform,
               Types::Geometry::Enumerations::VerticalAlignment verticalAlignment,
               Types::Geometry::Enumerations::HorizontalAlignment horizontalAlignment,
               Types::Geometry::Enumerations::FontWeight fontWeight, Types::Geometry::Enumerations::FontStyle fontStyle,
               Types::Geometry::Enumerations::TextDecoration textDecoration) const = 0;
    // A typed signature: the text's glyph outlines in the family, laid out
    // from the top left of a box of dimensions and mapped by transform.
    virtual std::shared_ptr<Types::Geometry::PathGeometry2D>
    CreateSignatureFromText(const QString& text, const QString& fontFamily, double fontSize,
                            const Types::Geometry::Dimensions& dimensions, const Types::Geometry::Matrix2D& transform) const
    {
        return CreateText(text, fontFamily, fontSize, dimensions, transform, Types::Geometry::Enumerations::VerticalAlignment::Top,
                          Types::Geometry::Enumerations::HorizontalAlignment::Left,
                          Types::Geometry::Enumerations::FontWeight::Normal, Types::Geometry::Enumerations::FontStyle::Normal,
                          Types::Geometry::Enumerations::TextDecoration::None);
    }
    // The part of the geometry inside the rectangle.
    virtual std::shared_ptr<Types::Geometry::PathGeometry2D>
    CropGeometry(const Types::Geometry::PathGeometry2D& geometry, const Types::Geometry::Rectangle2D& cropBounds) const = 0;
    virtual bool DoPolygonsIntersect(const Types::Geometry::Polygon2D& polygonA,
                                     const Types::Geometry::Polygon2D& polygonB) const = 0;
    // The box (origin 0, 0) the text takes laid out in that family and
    // size, wrapped at the width; a width of 0 or less does not wrap.
    virtual Types::Geometry::Rectangle2D MeasureTextSize(const QString& text, const QString& fontFamily,
                                                         double fontSize, double width) const = 0;
};

} // namespace Kestrova::Shared::Document::Services::Geometry
