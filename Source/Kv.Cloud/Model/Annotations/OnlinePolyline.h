/*
 * Presents a cloud polyline record through the document's polyline interface. Styling and
 * measuring come from OnlineShape, while the points shown are written into _vertices by
 * OnlineAppearance.
 */
#pragma once

#include "Kv.Cloud/Model/Annotations/OnlineShape.h"

#include "Kv.Shared.Document/EditArgs/PdfPolyLineEditArgs.h"
#include "Kv.Shared.Document/Markup/IDocumentPolyline.h"

namespace Kestrova::Cloud::Model {
// The qualified friend declaration below needs this name declared first.
class OnlineAppearance;
}

namespace Kestrova::Cloud::Model::Annotations {

// Polylines and measured poly-lengths.
class OnlinePolyline : public OnlineShape, public virtual Shared::Document::Markup::IDocumentPolyline
{
public:
    using OnlineShape::OnlineShape;

    // In page space with the record's rotation taken out; set by the appearance.
    QList<Shared::Types::Geometry::Point2D> Vertices() const override { return _vertices; }
    // Measure() falls back to 1 mm to 1 mm, so a poly-length shows its total even on a page
    // without calibration; a plain polyline has no measure and shows none.
    bool ShowTotalLength() const override { return Measure().has_value(); }
    bool ShowSegmentLengths() const override { return Measure().has_value(); }
    Shared::Document::Enumerations::LinePattern LinePattern() const override;
    void SetLinePattern(Shared::Document::Enumerations::LinePattern value);

    std::shared_ptr<Shared::Document::EditArgs::PdfPolyLineEditArgs>
    EditPolyLine(const Shared::Document::EditArgs::PdfPolyLineEditArgs& args);

private:
    friend class Model::OnlineAppearance;

    QList<Shared::Types::Geometry::Point2D> _vertices;
};

} // namespace Kestrova::Cloud::Model::Annotations
