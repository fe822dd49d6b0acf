// The document's text search over the kit's text pages.
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "Kv.Shared.Document.PdfTron/Text/PdfTronTextSearch.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Document/PageSearchQuery.h"

#include "kit_text.h"

namespace Kestrova::Shared::Document::PdfTron {

Types::LazySequence<DocumentSearchResult> PdfTronDocument::SearchText(const QString& pattern, bool isCaseSensitive,
                                                                      bool matchWord)
{
    return Types::LazySequence<DocumentSearchResult>([weak = weak_from_this(), pattern, isCaseSensitive, matchWord] {
        return WalkSearchText(weak.lock(), pattern, isCaseSensitive, matchWord);
    });
}

QCoro::Generator<DocumentSearchResult> PdfTronDocument::WalkSearchText(std::shared_ptr<PdfTronDocument> self,
                                                                       QString pattern, bool isCaseSensitive,
                                                                       bool matchWord)
{
    Diagnostics::Guard::IsNotNullOrEmpty(pattern, u"pattern");
    // A document already gone has nothing left to find.
    if (!self)
        co_return;
    // Each page is read under its own read scope and matched after it was
    // released, so an edit can run between two pages of a long search.
    for (int index = 0;; ++index) {
        std::vector<Text::TronTextLine> lines;
        {
            PdfTronLockScope scope = self->GetReadLock("SearchText");
            kit::Document* tron = self->TronDocument();
            if (!scope || !tron || index >= tron->page_count())
                break;
            lines = Text::ToTronLines(kit::TextPage::read(*tron, index));
        }
        const Text::PageText page = Text::PageText::From(lines);
        for (const Text::TextHit& hit : Text::FindText(page, pattern, isCaseSensitive, matchWord)) {
            DocumentSearchResult result;
            result.Page = static_cast<std::uint32_t>(index + 1);
            result.Result = hit.Result;
            result.AmbientContent = hit.AmbientContent;
            result.Region = Text::ToPageRegion(hit.Highlights);
            co_yield result;
        }
    }
}

QList<IDocument::Ptr<IPage>> PdfTronDocument::SearchPages(const PageSearchQuery& query)
{
    QList<Ptr<IPage>> pages;
    {
        PdfTronLockScope scope = GetReadLock("SearchPages");
        if (!scope)
            return {};
        pages = GetPagesWithoutLock();
    }
    // Matched after the scope is gone: the conditions read the pages under
    // scopes of their own, and an edit may come in between.
    return query.Run(pages);
}

} // namespace Kestrova::Shared::Document::PdfTron
