/*
 * Copies a path element and measures it. Both copy forms prepare the geometry first, plain or
 * mapped, and then let CopyStyle build the new element around it; bounds are left to the geometry
 * service.
 */
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"

#include "Kv.Shared.Document/Services/Geometry/IGeometryService.h"
#include "Kv.Shared.Document/Services/ServiceLocator/CanvasServiceLocator.h"

namespace Kestrova::Shared::Document::Geometry::Elements {

// Takes over the given geometry without cloning it, so two paths would share figures if a caller
// passed its own. A style property added to the element must be copied here too, or clones fall
// back to its default.
std::shared_ptr<Path2D> Path2D::CopyStyle(std::shared_ptr<Types::Geometry::PathGeometry2D> data) const
{
    auto copy = std::make_shared<Path2D>();
    copy->_data = std::move(data);
    copy->SetSize(Size());
    copy->SetStroke(Stroke());
    copy->SetBlendMode(BlendMode());
    copy->SetStrokeThickness(StrokeThickness());
    copy->SetFill(Fill());
    copy->SetStartCap(StartCap());
    copy->SetEndCap(EndCap());
    copy->SetLineJoin(LineJoin());
    copy->SetMiterLimit(MiterLimit());
    copy->SetTransform(Transform());
    copy->SetDashedPattern(DashedPattern());
    return copy;
}

std::shared_ptr<Path2D> Path2D::CloneTyped() const
{
    return CopyStyle(_data ? _data->Clone() : nullptr);
}

std::shared_ptr<Path2D> Path2D::CloneTyped(const Types::Geometry::Matrix2D& matrix) const
{
    // The thickness is copied unscaled, even when the matrix enlarges the figures.
    return CopyStyle(_data ? _data->Clone(matrix) : nullptr);
}

Types::Geometry::Rectangle2D Path2D::ComputeBounds() const
{
    return Services::ServiceLocator::CanvasServiceLocator::GeometryService()->ComputeBounds(*this);
}

} // namespace Kestrova::Shared::Document::Geometry::Elements
