/*
 * Finds an open document by its identifier through the documents controller and returns that
 * document's own text search. Once Dispose has dropped the controller, a search fails in the same
 * way as for an unknown identifier.
 */
#include "Kv.App/Views/Parts/MainMenu/Navigation/Search/DocSearchModelAdapter.h"

#include "Kv.DataModel/Controllers/IDocumentsReadOnly.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

namespace Kestrova::Views::Parts::MainMenu::Search {

DocSearchModelAdapter::DocSearchModelAdapter(std::shared_ptr<Services::IDocumentsReadOnly> docsController)
    : _docsController(std::move(docsController))
{
    if (!_docsController)
        throw Shared::Diagnostics::ArgumentNullException();
}

Shared::Types::LazySequence<Shared::Document::DocumentSearchResult>
DocSearchModelAdapter::SearchText(QUuid docId, const QString& query, bool isCaseSensitive, bool isWholeWord)
{
    // The local copy keeps the controller alive for the whole lookup. It is null after Dispose or
    // in a fake built with the protected default constructor.
    const auto controller = _docsController;
    const auto document = controller ? controller->GetDocById(docId) : nullptr;
    if (!document)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("No open document has this identifier."));
    return document->SearchText(query, isCaseSensitive, isWholeWord);
}

} // namespace Kestrova::Views::Parts::MainMenu::Search
