// Taking the annotations off whole pages: cleared, with what undo needs to
// put the very same objects back, or burnt into the page content for good.
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronAnnotationBase.h"
#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"
#include "Kv.Shared.Document.PdfTron/PdfTronDocumentChanges.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"

#include "Kv.Shared.Document/Data/DataPdfReference.h"

#include <algorithm>

namespace Kestrova::Shared::Document::PdfTron {

// Returns one reference for each removed annotation, grouped by ascending page number. The list is
// empty when there is no write lock or no open document, and then no event is raised.
QList<IDocument::Ptr<Data::DataPageElementBase>> PdfTronDocument::ClearAnnotations(const QSet<std::uint32_t>& pages)
{
    QList<Ptr<Data::DataPageElementBase>> references;
    PageChanges annotations;
    {
        PdfTronLockScope scope = GetWriteLock("ClearAnnotations");
        if (!scope || !TronDocument())
            return {};
        // In page order, so the references come back the same on every call.
        QList<std::uint32_t> numbers(pages.begin(), pages.end());
        std::sort(numbers.begin(), numbers.end());
        const std::uint32_t count = PageCount();
        for (const std::uint32_t number : numbers) {
            // Page numbers are 1-based. In a document of 5 pages, the set 0, 3, 9 clears page 3
            // only.
            if (number < 1 || number > count)
                continue;
            const auto page = GetPageWithoutLock(number);
            // The entry is made before the page is cleared, so a page without annotations is still
            // in the change map, with no elements. The reference stays usable because the list
            // does not grow again until the next page.
            auto& entry = Changes::EntryOf(annotations, page, Enumerations::PageElementAction::Remove);
            for (const auto& removed : page->ClearAnnotations()) {
                entry.AddElement(removed);
                // The removed object itself goes into the reference, which is what lets undo
                // restore the same one.
                references.append(std::make_shared<Data::DataPdfReference>(removed));
            }
        }
    }
    Changes::NotifyPages(*this, annotations, {});
    DocModified.Raise();
    return references;
}

// Works page by page like clearing, but hands back no references, as there is nothing to restore.
// The flag for forms is passed on to each page unchanged.
void PdfTronDocument::FlattenAnnotations(const QSet<std::uint32_t>& pages, bool includeForms)
{
    PageChanges annotations;
    {
        PdfTronLockScope scope = GetWriteLock("FlattenAnnotations");
        if (!scope || !TronDocument())
            return;
        QList<std::uint32_t> numbers(pages.begin(), pages.end());
        std::sort(numbers.begin(), numbers.end());
        try {
            // Numbers outside the document are skipped before any page is
            // flattened, as clearing does.
            const auto count = static_cast<std::uint32_t>(TronDocument()->page_count());
            for (const std::uint32_t number : numbers) {
                if (number < 1 || number > count)
                    continue;
                const auto page = GetPageWithoutLock(number);
                auto& entry = Changes::EntryOf(annotations, page, Enumerations::PageElementAction::Flatten);
                for (const auto& flattened : page->FlattenAnnotations(includeForms))
                    entry.AddElement(flattened);
            }
        } catch (const kit::Error& error) {
            Extensions::TronExtensions::Log(error);
            // The caller sees the failure, and the notifications below are not reached.
            throw;
        }
    }
    Changes::NotifyPages(*this, annotations, {});
    DocModified.Raise();
}

// Flattens single annotations in the order given, each through the page it reports as its own.
void PdfTronDocument::FlattenAnnotations(const QList<Ptr<Annotations::IDocumentAnnotation>>& annotations)
{
    PageChanges changes;
    {
        PdfTronLockScope scope = GetWriteLock("FlattenAnnotations");
        if (!scope || !TronDocument())
            return;
        for (const auto& annotation : annotations) {
            const auto tron = std::dynamic_pointer_cast<PdfTronAnnotationBase>(annotation);
            const auto page = tron ? std::dynamic_pointer_cast<PdfTronPage>(tron->Page()) : nullptr;
            // Covers null entries, annotations of a foreign type and those without a page; the
            // rest of the list is still processed.
            if (!page)
                continue;
            page->FlattenAnnotation(tron);
            // Annotations sharing a page object share an entry: pages 2, 5, 2 give two entries,
            // the first with two elements.
            Changes::EntryOf(changes, page, Enumerations::PageElementAction::Flatten).AddElement(tron);
        }
    }
    Changes::NotifyPages(*this, changes, {});
    DocModified.Raise();
}

} // namespace Kestrova::Shared::Document::PdfTron
