/*
 * Applies a rectangle edit to the record through the shared shape edit, which also receives the
 * undo arguments, then reports the change and returns the undo edit.
 */
#include "Kv.Cloud/Model/Annotations/OnlineCloud.h"

#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"

namespace Kestrova::Cloud::Model::Annotations {

std::shared_ptr<Shared::Document::EditArgs::PdfRectangleEditArgs>
OnlineCloud::EditRectangle(const Shared::Document::EditArgs::PdfRectangleEditArgs& args)
{
    auto undo = Shared::Document::EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(*this);
    EditShapeArgs(args, *undo);
    AnnotationModified();
    return undo;
}

} // namespace Kestrova::Cloud::Model::Annotations
