#pragma once

#include "Kv.Shared.Document/Services/Geometry/IGeometryService.h"
#include "Kv.Shared.Document/Services/ServiceLocator/ICanvasServiceLocator.h"

#include <memory>

namespace Kestrova::Testing::Document {

// A geometry service with plain, predictable answers for tests of exact
// numbers: bounds are the figures' bounds widened by half the stroke; a
// text is a box of 0.5 × size per character by 1.12 × size per line; a
// crop keeps the figures whose bounds meet the rectangle; polygons meet
// when their bounds do.
class FakeGeometryService final : public Shared::Document::Services::Geometry::IGeometryService
{
public:
    using Rectangle2D = Shared::Types::Geometry::Rectangle2D;
    using PathGeometry2D = Shared::Types::Geometry::PathGeometry2D;

    Rectangle2D ComputeBounds(const PathGeometry2D& geometry, Shared::Types::Numerics::UFloat strokeThickness) const override;
    Rectangle2D ComputeBounds(const Shared::Document::Geometry::Elements::Path2D& path) const override;
    Rectangle2D ComputeBounds(const Shared::Document::Geometry::Elements::Text2D& text) const override;
    std::shared_ptr<PathGeometry2D> CreateCircle(Shared::Types::Geometry::Point2D center, double radius) const override;
    std::shared_ptr<PathGeometry2D>
    CreateText(const QString& text, const QString& fontFamily, double fontSize,
               const Shared::Types::Geometry::Dimensions& dimensions, const Shared::Types::Geometry::Matrix2D& transform,
               Shared::Types::Geometry::Enumerations::VerticalAlignment verticalAlignment,
               Shared::Types::Geometry::Enumerations::HorizontalAlignment horizontalAlignment,
               Shared::Types::Geometry::Enumerations::FontWeight fontWeight,
               Shared::Types::Geometry::Enumerations::FontStyle fontStyle,
               Shared::Types::Geometry::Enumerations::TextDecoration textDecoration) const override;
    std::shared_ptr<PathGeometry2D> CropGeometry(const PathGeometry2D& geometry, const Rectangle2D& cropBounds) const override;
    bool DoPolygonsIntersect(const Shared::Types::Geometry::Polygon2D& polygonA,
                             const Shared::Types::Geometry::Polygon2D& polygonB) const override;
    // 0.5 × size per character, wrapped at the width (no wrap for 0), by
    // 1.12 × size per line.
    Rectangle2D MeasureTextSize(const QString& text, const QString& fontFamily, double fontSize,
                                double width) const override;
};

// Installs a service for the test's process.
class FakeCanvasServiceLocator final : public Shared::Document::Services::ServiceLocator::ICanvasServiceLocator
{
public:
    explicit FakeCanvasServiceLocator(
        std::shared_ptr<Shared::Document::Services::Geometry::IGeometryService> service =
            std::make_shared<FakeGeometryService>())
        : _service(std::move(service))
    {
    }

    std::shared_ptr<Shared::Document::Services::Geometry::IGeometryService> GeometryService() const override
    {
        return _service;
    }

    // Initialises CanvasServiceLocator with the fake service.
    static void Install();

private:
    std::shared_ptr<Shared::Document::Services::Geometry::IGeometryService> _service;
};

} // namespace Kestrova::Testing::Document
