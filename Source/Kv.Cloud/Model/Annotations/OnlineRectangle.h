#pragma once

#include "Kv.Cloud/Model/Annotations/OnlineShape.h"

#include "Kv.Shared.Document/EditArgs/PdfRectangleEditArgs.h"
#include "Kv.Shared.Document/Markup/IDocumentRectangle.h"

namespace Kestrova::Cloud::Model::Annotations {

// Rectangles and measured rectangle areas.
class OnlineRectangle : public OnlineShape, public virtual Shared::Document::Markup::IDocumentRectangle
{
public:
    using OnlineShape::OnlineShape;

    // Returns the values replaced, for undo.
    std::shared_ptr<Shared::Document::EditArgs::PdfRectangleEditArgs>
    EditRectangle(const Shared::Document::EditArgs::PdfRectangleEditArgs& args);
};

} // namespace Kestrova::Cloud::Model::Annotations
