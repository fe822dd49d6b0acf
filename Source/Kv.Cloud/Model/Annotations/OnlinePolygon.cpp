/*
 * Writes a polygon's points to its record and applies shape edits that return their undo
 * arguments. Both paths end by reporting the change, after the last write.
 */
#include "Kv.Cloud/Model/Annotations/OnlinePolygon.h"

#include "Kv.Cloud/Model/OnlineAppearance.h"

#include "Kv.DataModel/Cloud/Extensions/CloudDtoExtensions.h"

#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"

namespace Kestrova::Cloud::Model::Annotations {

void OnlinePolygon::SetShape(const Shared::Types::Geometry::Polygon2D& shape)
{
    _annotation.Vertices = QList<Shared::Types::Geometry::Point2D>(shape.Points().begin(), shape.Points().end());
    // Points and matrix are replaced as a pair, since the record's points only have meaning under
    // its matrix. Without an appearance a default matrix is stored.
    _annotation.Matrix = Matrix2DExtensions::ToCloudDto(CloudAppearance() ? CloudAppearance()->Matrix()
                                                                          : Shared::Types::Geometry::Matrix2D());
    AnnotationModified();
}

std::shared_ptr<Shared::Document::EditArgs::PdfPolygonEditArgs>
OnlinePolygon::EditPolygon(const Shared::Document::EditArgs::PdfPolygonEditArgs& args)
{
    auto undo = Shared::Document::EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(*this);
    EditShapeArgs(args, *undo);
    AnnotationModified();
    return undo;
}

} // namespace Kestrova::Cloud::Model::Annotations
