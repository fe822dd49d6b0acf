#pragma once

#include "Kv.Cloud/Model/Annotations/OnlineShape.h"

#include "Kv.Shared.Document/EditArgs/PdfPolygonEditArgs.h"
#include "Kv.Shared.Document/Markup/IDocumentPolygon.h"

namespace Kestrova::Cloud::Model {
class OnlineAppearance;
}

namespace Kestrova::Cloud::Model::Annotations {

// Polygons and measured polygon areas.
class OnlinePolygon : public OnlineShape, public virtual Shared::Document::Markup::IDocumentPolygon
{
public:
    using OnlineShape::OnlineShape;

    // In page space with the record's rotation taken out; set by the appearance.
    Shared::Types::Geometry::Polygon2D Shape() const override { return _shape; }
    // The record takes the shape's points under the appearance's matrix.
    void SetShape(const Shared::Types::Geometry::Polygon2D& shape);

    std::shared_ptr<Shared::Document::EditArgs::PdfPolygonEditArgs>
    EditPolygon(const Shared::Document::EditArgs::PdfPolygonEditArgs& args);

private:
    friend class Model::OnlineAppearance;

    Shared::Types::Geometry::Polygon2D _shape;
};

} // namespace Kestrova::Cloud::Model::Annotations
