/*
 * Looks a document up by its identifier and asks it for its markup history or page count,
 * answering with nothing or 0 when there is no such document or the adapter has been disposed.
 */
#include "Kv.App/Views/Parts/MainMenu/Navigation/MarkupHistory/MarkupHistoryAdapter.h"

#include "Kv.DataModel/Controllers/IDocumentsReadOnly.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"

namespace Kestrova::Views::Parts::MainMenu::MarkupHistory {

Shared::Types::Async::SharedTask<std::optional<Shared::Document::MarkupHistoryData>>
MarkupHistoryAdapter::GetMarkupHistory(QUuid docId, Shared::Document::MarkupHistoryFilters filters, std::stop_token token)
{
    // Dispose may reset the member while this coroutine is suspended; the local copies keep
    // controller and document alive until the history has arrived.
    const auto controller = _docsController;
    const auto document = controller ? controller->GetDocById(docId) : nullptr;
    if (!document)
        co_return std::nullopt;
    co_return co_await document->GetMarkupHistory(std::move(filters), std::move(token));
}

std::uint32_t MarkupHistoryAdapter::PageCount(QUuid docId)
{
    const auto controller = _docsController;
    const auto document = controller ? controller->GetDocById(docId) : nullptr;
    return document ? document->PageCount().Value() : 0;
}

} // namespace Kestrova::Views::Parts::MainMenu::MarkupHistory
