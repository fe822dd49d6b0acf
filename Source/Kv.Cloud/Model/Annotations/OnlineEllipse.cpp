/*
 * Applies an ellipse edit by way of the shared shape edit, which gets the undo arguments too, then
 * reports the change and hands the undo edit back.
 */
#include "Kv.Cloud/Model/Annotations/OnlineEllipse.h"

#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"

namespace Kestrova::Cloud::Model::Annotations {

std::shared_ptr<Shared::Document::EditArgs::PdfEllipseEditArgs>
OnlineEllipse::EditEllipse(const Shared::Document::EditArgs::PdfEllipseEditArgs& args)
{
    auto undo = Shared::Document::EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(*this);
    EditShapeArgs(args, *undo);
    AnnotationModified();
    return undo;
}

} // namespace Kestrova::Cloud::Model::Annotations
