#pragma once

#include "Kv.Cloud/Model/Annotations/OnlineShape.h"

#include "Kv.Shared.Document/EditArgs/PdfPathEditArgs.h"
#include "Kv.Shared.Document/Markup/IDocumentPath.h"

namespace Kestrova::Cloud::Model::Annotations {

// Ink.
class OnlinePath : public OnlineShape, public virtual Shared::Document::Markup::IDocumentPath
{
public:
    using OnlineShape::OnlineShape;

    std::shared_ptr<const Shared::Types::Geometry::PathGeometry2D> InkPaths() const override { return _annotation.InkVertices; }
    // A stroke has no fill colour, or a transparent one.
    bool IsStroke() const;
    // A figure stays filled only when it was and the path is no stroke.
    void InvalidateInkPaths();

    // Only the colour counts: a stroke's stroke colour, else its fill.
    std::shared_ptr<Shared::Document::EditArgs::PdfPathEditArgs> EditPath(const Shared::Document::EditArgs::PdfPathEditArgs& args);

protected:
    void OnUpdated() override { InvalidateInkPaths(); }
};

} // namespace Kestrova::Cloud::Model::Annotations
