#pragma once

#include "Kv.Shared.Document/Services/Geometry/IGeometryService.h"

#include <QString>

namespace Kestrova::Shared::Document::Annotations {
class IDocumentAnnotation;
}

namespace Kestrova::Shared::Canvas::Services::Geometry {

// The geometry service over QtGui: strokes measured by QPainterPathStroker,
// text laid out by QTextLayout and outlined glyph by glyph, crops and
// overlaps by QPainterPath's boolean operations. Needs a QGuiApplication.
class Win2dGeometryService final : public Document::Services::Geometry::IGeometryService
{
public:
    // The family used when the asked one is not installed: Liberation Sans,
    // which has Arial's metrics.
    static QString FallbackFontFamily() { return QStringLiteral("Liberation Sans"); }
    // The first installed family of a comma-separated list ("a#b" names
    // family b of a font resource), else the fallback; a substitution is
    // logged.
    static QString ResolveFontFamily(const QString& fontFamily);
    // Installs a service in CanvasServiceLocator, for start-up.
    static void Install();

    Types::Geometry::Rectangle2D ComputeBounds(const Types::Geometry::PathGeometry2D& geometry,
                                               Types::Numerics::UFloat strokeThickness) const override;
    Types::Geometry::Rectangle2D ComputeBounds(const Document::Geometry::Elements::Path2D& path) const override;
    Types::Geometry::Rectangle2D ComputeBounds(const Document::Geometry::Elements::Text2D& text) const override;
    std::shared_ptr<Types::Geometry::PathGeometry2D> CreateCircle(Types::Geometry::Point2D center,
                                                                  double radius) const override;
    std::shared_ptr<Types::Geometry::PathGeometry2D>
    CreateText(const QString& text, const QString& fontFamily, double fontSize,
               const Types::Geometry::Dimensions& dimensions, const Types::Geometry::Matrix2D& transform,
               Types::Geometry::Enumerations::VerticalAlignment verticalAlignment,
               Types::Geometry::Enumerations::HorizontalAlignment horizontalAlignment,
               Types::Geometry::Enumerations::FontWeight fontWeight, Types::Geometry::Enumerations::FontStyle fontStyle,
               Types::Geometry::Enumerations::TextDecoration textDecoration) const override;
    std::shared_ptr<Types::Geometry::PathGeometry2D> CropGeometry(const Types::Geometry::PathGeometry2D& geometry,
                                                                  const Types::Geometry::Rectangle2D& cropBounds) const override;
    bool DoPolygonsIntersect(const Types::Geometry::Polygon2D& polygonA,
                             const Types::Geometry::Polygon2D& polygonB) const override;
    Types::Geometry::Rectangle2D MeasureTextSize(const QString& text, const QString& fontFamily, double fontSize,
                                                 double width) const override;
    // Whether the hit path touches what the annotation draws: true without
    // an appearance, with images, for snapshots and links, and for an
    // appearance without paths; a path with a transparent fill is hit only
    // on its stroke.
    bool DoesIntersect(const Document::Annotations::IDocumentAnnotation& annotation,
                       const Types::Geometry::PathGeometry2D& hitPathGeometry) const;
};

} // namespace Kestrova::Shared::Canvas::Services::Geometry
