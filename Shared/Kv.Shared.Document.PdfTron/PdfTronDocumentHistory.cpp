// The markup history: per page the count of markups, the most recent one
// the filters let through, and every author met on the way.
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronAnnotationBase.h"
#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Numerics/NumericExtensions.h"

#include "kit_pc_dictionary.h"

#include <array>
#include <exception>

namespace Kestrova::Shared::Document::PdfTron {

using Diagnostics::Logging::Logger;
using Extensions::TronExtensions;
using Types::Async::OperationCanceledException;
using Types::Numerics::NumericExtensions;

namespace {

// Only annotations with one of these subtypes are counted. Links, popups and form widgets are not
// among them.
constexpr std::array<std::string_view, 17> kMarkupSubtypes = {
    "Text",      "FreeText", "Line",     "Square",    "Circle", "Polygon", "PolyLine", "Highlight",    "Underline",
    "Squiggly",  "StrikeOut", "Stamp",   "Caret",     "Ink",    "FileAttachment", "Sound", "Redact"};

// The types are checked before the values are read, so a damaged or missing entry counts as no
// markup. The name must match exactly, case included.
bool IsMarkupAnnot(const kit::Obj& annot)
{
    if (annot.type() != kit::ObjType::Dict)
        return false;
    const kit::Obj subtype = annot.get("Subtype");
    if (subtype.type() != kit::ObjType::Name)
        return false;
    const std::string name = subtype.to_name();
    for (std::string_view markup : kMarkupSubtypes)
        if (markup == name)
            return true;
    return false;
}

void ThrowIfCancelled(const std::stop_token& token)
{
    if (token.stop_requested())
        throw OperationCanceledException();
}

// Turns a finished result into a task. The co_return makes this a coroutine, so a stored exception
// is rethrown inside it and not in the function that called it. Both parameters are values,
// because the coroutine may outlive its caller's variables.
Types::Async::SharedTask<MarkupHistoryData> Completed(MarkupHistoryData data, std::exception_ptr failure)
{
    if (failure)
        std::rethrow_exception(failure);
    co_return data;
}

// Walks the annotation arrays directly and builds a wrapper only for each page's winner, so large
// documents do not need one for every markup. A closed document gives an empty history.
MarkupHistoryData Collect(PdfTronDocument& document, const MarkupHistoryFilters& filters, const std::stop_token& token)
{
    MarkupHistoryData history;
    PdfTronLockScope scope = document.GetReadLock("GetMarkupHistory");
    if (!scope || !document.TronDocument())
        return history;

    const bool byPage = !filters.Pages.isEmpty();
    const bool byAuthor = !filters.Author.isEmpty();
    // Both dates are needed: one alone sets no date filter.
    const bool byDate = filters.StartDate && filters.EndDate;
    QDateTime from, to;
    if (byDate) {
        // Swapped dates are put in order and widened to whole days. A start on day 9 and an end on
        // day 4 cover day 4 from its beginning to day 9 at its end.
        from = NumericExtensions::StartOfDay(std::min(*filters.StartDate, *filters.EndDate));
        to = NumericExtensions::EndOfDay(std::max(*filters.StartDate, *filters.EndDate));
    }

    kit::Document& doc = *document.TronDocument();
    std::lock_guard hold(doc.mutex());
    const int pages = doc.page_count();
    for (int p = 0; p < pages; ++p) {
        ThrowIfCancelled(token);
        const auto pageNumber = static_cast<std::uint32_t>(p + 1);
        if (byPage && !filters.Pages.contains(pageNumber))
            continue;
        const kit::Obj annots = doc.page(p).object().get("Annots");
        if (annots.type() != kit::ObjType::Array || annots.size() == 0)
            continue;

        std::uint32_t count = 0;
        // A value of -1 means that no markup of this page has passed the filters yet.
        int bestIndex = -1;
        std::optional<QDateTime> bestDate;
        for (int i = 0; i < annots.size(); ++i) {
            ThrowIfCancelled(token);
            const kit::Obj annot = annots.at(i);
            if (!IsMarkupAnnot(annot))
                continue;
            // Counted before the author and date filters, so the page's count covers all its
            // markups and not just the matching ones. The author is likewise collected before
            // filtering.
            ++count;
            const kit::PcDictionary dict(doc, annot);
            const QString author = QString::fromStdString(pc_read_markup(dict).author);
            if (!author.isEmpty())
                history.Authors().insert(author);
            // A markup without a T entry passes the author filter; only a named author that
            // differs is left out.
            if (byAuthor && dict.has("T") && author != filters.Author)
                continue;
            const std::optional<QDateTime> date = TronExtensions::GetModificationDate(dict);
            // With a date filter set, a markup without a modification date is left out. Both ends
            // of the range are included.
            if (byDate && (!date || *date < from || *date > to))
                continue;
            // A dated favorite gives way only to a strictly later date, so equal dates keep the
            // earlier entry. An undated favorite gives way to any later candidate. Entries of no
            // date, day 3, day 3 and day 5 end with the fourth.
            if (bestIndex >= 0 && bestDate && !(date && *date > *bestDate))
                continue;
            bestIndex = i;
            bestDate = date;
        }
        // A page whose markups were all filtered out gets no entry, though its authors stay in the
        // history.
        if (bestIndex < 0)
            continue;
        const auto page = document.GetPageWithoutLock(pageNumber);
        auto wrapper = std::dynamic_pointer_cast<Markup::IDocumentMarkup>(
            PdfTronAnnotationBase::CreateFrom(annots.at(bestIndex), page, bestIndex));
        history.Pages().append(MarkupHistoryData::PageData(pageNumber, count, std::move(wrapper)));
    }
    return history;
}

} // namespace

// The collecting runs on the calling thread before this returns; the task is already decided when
// the caller gets it. Errors are stored and reach whoever awaits the task.
Types::Async::SharedTask<MarkupHistoryData> PdfTronDocument::GetMarkupHistory(MarkupHistoryFilters filters,
                                                                               std::stop_token token)
{
    MarkupHistoryData history;
    std::exception_ptr failure;
    try {
        history = Collect(*this, filters, token);
    } catch (const OperationCanceledException&) {
        // A cancellation is passed on like any other failure but not logged, since the caller
        // asked for it.
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
        Logger::Write(failure, false, QStringLiteral("GetMarkupHistory"));
    }
    return Completed(std::move(history), failure);
}

} // namespace Kestrova::Shared::Document::PdfTron
