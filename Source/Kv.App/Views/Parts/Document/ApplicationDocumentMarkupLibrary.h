#pragma once

#include "Kv.App/Views/Parts/Document/DocumentEditActions.h"

#include <memory>

namespace Kestrova::Services {
class IMarkupLibraryService;
}

namespace Kestrova::Views::Parts::Document {

// The process's markup library as the document view adds to it.
class ApplicationDocumentMarkupLibrary final : public IDocumentMarkupLibrary
{
public:
    // Throws ArgumentNullException ("markupLibrary").
    explicit ApplicationDocumentMarkupLibrary(std::shared_ptr<::Kestrova::Services::IMarkupLibraryService> markupLibrary);

    ::Kestrova::Shared::Types::Async::SharedTask<void>
    Add(QList<std::shared_ptr<::Kestrova::Shared::Document::Elements::IDocumentElement>> elements) override;

private:
    std::shared_ptr<::Kestrova::Services::IMarkupLibraryService> _markupLibrary;
};

} // namespace Kestrova::Views::Parts::Document
