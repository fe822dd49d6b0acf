/*
 * Wraps a live element, reading its page and index once at construction; a later SetElement does
 * not refresh them.
 */
#include "Kv.Shared.Document/Data/DataPdfReference.h"

#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Shared::Document::Data {

DataPdfReference::DataPdfReference(std::shared_ptr<Elements::IDocumentElement> element)
{
    Diagnostics::Guard::IsNotNull(element, "element");
    SetIndex(-1);
    _element = std::move(element);
    SetPage(_element->Page());
    SetIndex(_element->Index());
}

QString DataPdfReference::Id() const
{
    // The cast fails for elements such as viewports; an annotation with a null id gives the same
    // result as those.
    const auto annotation = std::dynamic_pointer_cast<Annotations::IDocumentAnnotation>(_element);
    if (!annotation || annotation->Id().isNull())
        return QStringLiteral("");
    return annotation->Id();
}

} // namespace Kestrova::Shared::Document::Data
