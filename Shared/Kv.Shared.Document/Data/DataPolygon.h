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

    // Page space.
    const Types::Geometry::Polygon2D& Shape() const { return _shape; }
    void SetShape(Types::Geometry::Polygon2D value) { _shape = std::move(value); }

private:
    Types::Geometry::Polygon2D _shape;
};

} // namespace Kestrova::Shared::Document::Data
