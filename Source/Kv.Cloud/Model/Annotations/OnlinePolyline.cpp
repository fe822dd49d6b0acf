/*
 * Edits an open line of several points: its dash pattern, its vertices and what it shares with
 * other shapes. The pattern is translated on each access, with the record as the only store.
 * EditPolyLine lets the shared shape edit run first, then handles the vertices itself.
 */
#include "Kv.Cloud/Model/Annotations/OnlinePolyline.h"

#include "Kv.Cloud/Model/OnlineAppearance.h"

#include "Kv.DataModel/Cloud/Extensions/CloudDtoExtensions.h"
#include "Kv.DataModel/Cloud/Extensions/CloudEnumerationExtensions.h"

#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"

namespace Kestrova::Cloud::Model::Annotations {

Shared::Document::Enumerations::LinePattern OnlinePolyline::LinePattern() const
{
    return CloudLinePatternExtensions::ToLinePattern(_annotation.LinePattern);
}

void OnlinePolyline::SetLinePattern(Shared::Document::Enumerations::LinePattern value)
{
    _annotation.LinePattern = LinePatternExtensions::ToCloudLinePattern(value);
}

std::shared_ptr<Shared::Document::EditArgs::PdfPolyLineEditArgs>
OnlinePolyline::EditPolyLine(const Shared::Document::EditArgs::PdfPolyLineEditArgs& args)
{
    auto undo = Shared::Document::EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(*this);
    EditShapeArgs(args, *undo);
    // An empty list means no change of vertices, so a line cannot be emptied this way.
    if (args.Vertices && !args.Vertices->isEmpty()) {
        // The old points are mapped before the vertices or the matrix are overwritten, as both are
        // needed. Under a matrix that shifts by (5, 0), a stored (1, 2) goes into the undo edit as
        // (6, 2).
        const auto matrix = Matrix3x2DtoExtensions::ToMatrix2D(_annotation.Matrix);
        QList<Shared::Types::Geometry::Point2D> previous;
        previous.reserve(_annotation.Vertices.size());
        for (const auto& vertex : _annotation.Vertices)
            previous.append(vertex.Transform(matrix));
        undo->Vertices = previous;
        _annotation.Vertices = QList<Shared::Types::Geometry::Point2D>(args.Vertices->begin(), args.Vertices->end());
        _annotation.Matrix = Matrix2DExtensions::ToCloudDto(CloudAppearance() ? CloudAppearance()->Matrix()
                                                                              : Shared::Types::Geometry::Matrix2D());
    }
    AnnotationModified();
    return undo;
}

} // namespace Kestrova::Cloud::Model::Annotations
