/*
 * Declares an ellipse annotation that takes its construction and common behaviour from the shape
 * base and adds one edit call, which returns the arguments for undoing it.
 */
#pragma once

#include "Kv.Cloud/Model/Annotations/OnlineShape.h"

#include "Kv.Shared.Document/EditArgs/PdfEllipseEditArgs.h"
#include "Kv.Shared.Document/Markup/IDocumentEllipse.h"

namespace Kestrova::Cloud::Model::Annotations {

class OnlineEllipse : public OnlineShape, public virtual Shared::Document::Markup::IDocumentEllipse
{
public:
    using OnlineShape::OnlineShape;

    std::shared_ptr<Shared::Document::EditArgs::PdfEllipseEditArgs>
    EditEllipse(const Shared::Document::EditArgs::PdfEllipseEditArgs& args);
};

} // namespace Kestrova::Cloud::Model::Annotations
