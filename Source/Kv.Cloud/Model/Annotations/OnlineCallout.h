#pragma once

#include "Kv.Cloud/Model/Annotations/OnlineTextAnnotation.h"

#include "Kv.Shared.Document/EditArgs/PdfFreeTextCalloutEditArgs.h"
#include "Kv.Shared.Document/Markup/IDocumentFreeTextCallout.h"

namespace Kestrova::Cloud::Model::Annotations {

// A text box with a leader. The record's four vertices are the leader's
// start and knee and two corners of the box; they are read in page space
// once per matrix.
class OnlineCallout : public OnlineTextAnnotation, public virtual Shared::Document::Markup::IDocumentFreeTextCallout
{
public:
    using OnlineTextAnnotation::OnlineTextAnnotation;

    Shared::Types::Color::ColorComponents Background() const override;
    void SetBackground(Shared::Types::Color::ColorComponents value) override { _annotation.FillColor = value; }
    Shared::Types::Geometry::Matrix2D Matrix() const;
    // Page space; fewer than four vertices fail.
    const QList<Shared::Types::Geometry::Point2D>& Vertices() const;
    Shared::Types::Geometry::Point2D LineStart() const override { return Vertex(0); }
    void SetLineStart(Shared::Types::Geometry::Point2D value);
    Shared::Types::Geometry::Point2D LineKnee() const override { return Vertex(1); }
    void SetLineKnee(Shared::Types::Geometry::Point2D value);
    Shared::Types::Geometry::Point2D LineEnd() const override;
    Shared::Types::Geometry::Enumerations::LineEndStyle LineEndStyle() const override;
    Shared::Types::Geometry::Rectangle2D TextContainer() const override;
    void SetTextContainer(const Shared::Types::Geometry::Rectangle2D& value);

    void MatrixChanged() override { _vertices.reset(); }

    // Vertices, when given, are the leader's start and knee and the box's
    // corners (MinX, MinY), (MinX, MaxY), (MaxX, MaxY), (MaxX, MinY): the
    // box follows the one corner that moved. Anything but six fails before
    // any value is written.
    std::shared_ptr<Shared::Document::EditArgs::PdfFreeTextCalloutEditArgs>
    EditCallout(const Shared::Document::EditArgs::PdfFreeTextCalloutEditArgs& args);

private:
    Shared::Types::Geometry::Point2D Vertex(qsizetype index) const;
    QList<Shared::Types::Geometry::Point2D>& CachedVertices();

    mutable std::optional<QList<Shared::Types::Geometry::Point2D>> _vertices;
};

} // namespace Kestrova::Cloud::Model::Annotations
