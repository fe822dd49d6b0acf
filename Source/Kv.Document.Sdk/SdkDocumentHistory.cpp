// The markup history: per page the count of markups, the most recent one
// the filters let through, and every author met on the way.
#include "Kv.Document.Sdk/SdkDocument.h"

#include "Kv.Document.Sdk/SdkAnnotations/SdkAnnotationBase.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkDictionary.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"
#include "Kv.Document.Sdk/SdkPage.h"
#include "Kv.Document.Sdk/SdkPageAnnotationCache.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Numerics/NumericExtensions.h"

#include "pc_annotation_conventions.h"

#include <array>
#include <exception>

namespace Kestrova::Sdk {

using namespace Shared::Document;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::OperationCanceledException;
using Shared::Types::Numerics::NumericExtensions;

namespace {

constexpr std::array<std::string_view, 17> kMarkupSubtypes = {
    "Text",     "FreeText",  "Line",  "Square", "Circle", "Polygon",        "PolyLine", "Highlight", "Underline",
    "Squiggly", "StrikeOut", "Stamp", "Caret",  "Ink",    "FileAttachment", "Sound",    "Redact"};

// Reads the raw subtype, so no annotation object has to be built to tell markups from the rest. An
// entry without a subtype, or with one not listed, such as Link or Popup, is no markup.
bool IsMarkup(const SdkDictionary& annot)
{
    const std::optional<std::string> subtype = annot.get_name("Subtype");
    if (!subtype)
        return false;
    for (std::string_view markup : kMarkupSubtypes)
        if (markup == *subtype)
            return true;
    return false;
}

void ThrowIfCancelled(const std::stop_token& token)
{
    if (token.stop_requested())
        throw OperationCanceledException();
}

// As a coroutine it rethrows inside its own body, so the failure ends up in the task and meets
// whoever awaits it, not the caller of GetMarkupHistory. Both parameters are taken by value
// because the coroutine may outlive the call.
Shared::Types::Async::SharedTask<MarkupHistoryData> Completed(MarkupHistoryData data, std::exception_ptr failure)
{
    if (failure)
        std::rethrow_exception(failure);
    co_return data;
}

// Walks all pages under one read lock, so the counts and the chosen markups belong to the same
// state of the document. Without a lock or an open document the history is empty.
MarkupHistoryData Collect(SdkDocument& document, const MarkupHistoryFilters& filters, const std::stop_token& token)
{
    MarkupHistoryData history;
    SdkLockScope scope = document.GetReadLock("GetMarkupHistory");
    if (!scope || !document.Doc())
        return history;

    const bool byPage = !filters.Pages.isEmpty();
    const bool byAuthor = !filters.Author.isEmpty();
    // The date filter needs both ends; one alone is ignored. The ends may come in either order: a
    // start on the 10th and an end on the 3rd search from the beginning of the 3rd to the end of
    // the 10th.
    const bool byDate = filters.StartDate && filters.EndDate;
    QDateTime from, to;
    if (byDate) {
        from = NumericExtensions::StartOfDay(std::min(*filters.StartDate, *filters.EndDate));
        to = NumericExtensions::EndOfDay(std::max(*filters.StartDate, *filters.EndDate));
    }

    const std::uint32_t pages = document.PageCount();
    for (std::uint32_t pageNumber = 1; pageNumber <= pages; ++pageNumber) {
        ThrowIfCancelled(token);
        if (byPage && !filters.Pages.contains(pageNumber))
            continue;
        const auto page = document.GetPageWithoutLock(pageNumber);
        const PdfPage* engine = page ? page->EnginePage() : nullptr;
        const std::optional<PdsDictionary> object = engine ? engine->GetObject() : std::nullopt;
        const std::optional<PdsArray> annots = object ? object->GetArray(QStringLiteral("Annots")) : std::nullopt;
        if (!annots || annots->GetNumObjects() == 0)
            continue;

        std::uint32_t count = 0;
        int bestIndex = -1;
        std::optional<QDateTime> bestDate;
        for (std::int32_t i = 0; i < annots->GetNumObjects(); ++i) {
            ThrowIfCancelled(token);
            const std::optional<PdsDictionary> entry = annots->GetDictionary(i);
            if (!entry)
                continue;
            const SdkDictionary dict(*entry);
            if (!IsMarkup(dict))
                continue;
            // Count and authors are taken before the filters. A page with three markups by A, B
            // and A, filtered for B, reports a count of 3, both authors, and B's markup.
            ++count;
            const QString author = QString::fromStdString(pc_read_markup(dict).author);
            if (!author.isEmpty())
                history.Authors().insert(author);
            if (byAuthor && dict.has("T") && author != filters.Author)
                continue;
            const std::optional<QDateTime> date = SdkExtensions::GetModificationDate(*entry);
            // With a date filter set, a markup without a modification date cannot match and is
            // passed over.
            if (byDate && (!date || *date < from || *date > to))
                continue;
            // Only a strictly later date replaces a dated best. Dates 5, none, 7, 7 choose the
            // third entry: the undated one loses to 5, and the second 7 is merely equal. While the
            // best has no date, the next entry that passes replaces it.
            if (bestIndex >= 0 && bestDate && !(date && *date > *bestDate))
                continue;
            bestIndex = i;
            bestDate = date;
        }
        // A page on which nothing passed the filters is left out altogether, count included,
        // though its authors stay in the list.
        if (bestIndex < 0)
            continue;
        // The page's own object: the viewer and the history hold the same one.
        std::shared_ptr<Markup::IDocumentMarkup> markup;
        // The annotation cache must be complete before Find is asked for the index in the Annots
        // array. Without a cache the page is still reported, with its count and no markup.
        if (const auto cache = page->AnnotationCache()) {
            cache->EnsureCacheIsConstructedSynchronously();
            markup = std::dynamic_pointer_cast<Markup::IDocumentMarkup>(page->Find(bestIndex));
        }
        history.Pages().append(MarkupHistoryData::PageData(pageNumber, count, std::move(markup)));
    }
    return history;
}

} // namespace

Shared::Types::Async::SharedTask<MarkupHistoryData> SdkDocument::GetMarkupHistory(MarkupHistoryFilters filters,
                                                                                   std::stop_token token)
{
    MarkupHistoryData history;
    std::exception_ptr failure;
    try {
        // Collect runs right here on the calling thread, so the work is over before the task is
        // returned. Cancellation is passed on silently, while any other failure is logged first;
        // both reach the caller through the task.
        history = Collect(*this, filters, token);
    } catch (const OperationCanceledException&) {
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
        Logger::Write(failure, false, QStringLiteral("GetMarkupHistory"));
    }
    return Completed(std::move(history), failure);
}

} // namespace Kestrova::Sdk
