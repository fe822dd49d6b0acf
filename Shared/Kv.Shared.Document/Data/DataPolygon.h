#pragma once

#include "Kv.Shared.Document/Data/DataShapeBase.h"

#include "Kv.Shared.Types/Geometry/Polygon2D.h"

#include <memory>

namespace Kestrova::Shared::Document::Markup {
class IDocumentPolygon;
}

namespace Kestrova::Shared::Document::Data {

// The record of a closed polygon; measured, it shows its area.
class DataPolygon final : public DataShapeBase
{
public:
    DataPolygon() = default;
    explicit DataPolygon(const std::shared_ptr<Markup::IDocumentPolygon>& polygon, bool populateElements = false);
    DataPolygon(const DataPolygon&) = default;

    Annotations::AnnotationType Type() const override { return Annotations::AnnotationType::Polygon; }
    std::shared_ptr<DataPageElementBase> Clone() const override { return std::make_shared<DataPolygon>(*this); }

    // A new polygon; with a measure its area label is in the appearance and
    // in Contents. Bounds are the appearance's.
    static std::shared_ptr<DataPolygon> CreateNew(std::shared_ptr<IPage> page, Types::Geometry::Polygon2D shape,
                                                  Types::Geometry::Enumerations::BorderStyle borderStyle,
                                                  Types::Numerics::UFloat strokeThickness,
                                                  Types::Color::ColorComponents strokeColor,
                                                  Types::Color::ColorComponents fillColor, std::optional<DataMeasure> measure,
                                                  QList<double> dashedPattern, bool isCloudy);

    // Page space.
    const Types::Geometry::Polygon2D& Shape() const { return _shape; }
    void SetShape(Types::Geometry::Polygon2D value) { _shape = std::move(value); }

private:
    Types::Geometry::Polygon2D _shape;
};

} // namespace Kestrova::Shared::Document::Data
