#include "Kv.App/Views/Parts/Document/ApplicationDocumentMarkupLibrary.h"

#include "Kv.App/Services/Contracts/IMarkupLibraryService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

namespace Kestrova::Views::Parts::Document {

ApplicationDocumentMarkupLibrary::ApplicationDocumentMarkupLibrary(
    std::shared_ptr<::Kestrova::Services::IMarkupLibraryService> markupLibrary)
    : _markupLibrary(std::move(markupLibrary))
{
    if (!_markupLibrary)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("markupLibrary"));
}

Shared::Types::Async::SharedTask<void>
ApplicationDocumentMarkupLibrary::Add(QList<std::shared_ptr<Shared::Document::Elements::IDocumentElement>> elements)
{
    return _markupLibrary->Add(std::move(elements));
}

} // namespace Kestrova::Views::Parts::Document
