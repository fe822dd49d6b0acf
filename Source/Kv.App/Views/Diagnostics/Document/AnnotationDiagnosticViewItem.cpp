/*
 * Reads an annotation's bounds and its appearance's bounds for display, straight from the
 * annotation on each call. A missing annotation or appearance gives a default rectangle.
 */
#include "Kv.App/Views/Diagnostics/Document/AnnotationDiagnosticViewItem.h"

#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"

namespace Kestrova::Views::Diagnostics::Document {

// A null annotation is accepted, since both getters check for it.
AnnotationDiagnosticViewItem::AnnotationDiagnosticViewItem(
    std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation> annotation)
    : _annotation(std::move(annotation))
{
}

Shared::Types::Geometry::Rectangle2D AnnotationDiagnosticViewItem::Bounds() const
{
    return _annotation ? _annotation->Bounds() : Shared::Types::Geometry::Rectangle2D();
}

Shared::Types::Geometry::Rectangle2D AnnotationDiagnosticViewItem::AppearanceBounds() const
{
    // Held locally so that the check and the read use the same appearance.
    const auto appearance = _annotation ? _annotation->Appearance() : nullptr;
    return appearance ? appearance->Bounds() : Shared::Types::Geometry::Rectangle2D();
}

} // namespace Kestrova::Views::Diagnostics::Document
