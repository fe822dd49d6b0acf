// Taking the annotations off whole pages: cleared, with what undo needs to
// put the very same objects back, or drawn into the page content for good.
#include "Kv.Document.Sdk/SdkDocument.h"

#include "Kv.Document.Sdk/SdkAnnotations/SdkAnnotationBase.h"
#include "Kv.Document.Sdk/SdkPage.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Data/DataPdfReference.h"

#include <algorithm>

namespace Kestrova::Sdk {

using namespace Shared::Document;
using Enumerations::PageElementAction;
using Shared::Diagnostics::Logging::Logger;

namespace {

Elements::ElementChangeArgs& ClearEntryOf(SdkDocument::PageChanges& changes, const std::shared_ptr<SdkPage>& page,
                                          PageElementAction action)
{
    for (auto& [known, args] : changes)
        if (known == page)
            return args;
    changes.append({page, Elements::ElementChangeArgs(action)});
    return changes.last().second;
}

// In page order, so the answers come back alike on every call; numbers
// outside the document are skipped.
QList<std::uint32_t> PagesInDocument(const QSet<std::uint32_t>& pages, std::uint32_t count, const char* member)
{
    QList<std::uint32_t> numbers;
    for (const std::uint32_t number : pages) {
        if (number >= 1 && number <= count)
            numbers.append(number);
        else
            Logger::AsWarning(QStringLiteral("Skipped a page number outside the document"))
                .WithProperty(QStringLiteral("Member"), QString::fromLatin1(member))
                .WithProperty(QStringLiteral("PageNumber"), number)
                .Write();
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace

QList<IDocument::Ptr<Data::DataPageElementBase>> SdkDocument::ClearAnnotations(const QSet<std::uint32_t>& pages)
{
    QList<Ptr<Data::DataPageElementBase>> references;
    PageChanges annotations;
    {
        SdkLockScope scope = GetWriteLock("ClearAnnotations");
        if (!scope || !Doc())
            return {};
        for (const std::uint32_t number : PagesInDocument(pages, PageCount(), "ClearAnnotations")) {
            const auto page = GetPageWithoutLock(number);
            if (!page)
                continue;
            auto& entry = ClearEntryOf(annotations, page, PageElementAction::Remove);
            for (const auto& removed : page->ClearAnnotations()) {
                entry.AddElement(removed);
                references.append(std::make_shared<Data::DataPdfReference>(removed));
            }
        }
    }
    NotifyPages(annotations, {});
    DocModified.Raise();
    return references;
}

void SdkDocument::FlattenAnnotations(const QSet<std::uint32_t>& pages, bool includeForms)
{
    PageChanges annotations;
    {
        SdkLockScope scope = GetWriteLock("FlattenAnnotations");
        if (!scope || !Doc())
            return;
        for (const std::uint32_t number : PagesInDocument(pages, PageCount(), "FlattenAnnotations")) {
            const auto page = GetPageWithoutLock(number);
            if (!page)
                continue;
            auto& entry = ClearEntryOf(annotations, page, PageElementAction::Flatten);
            for (const auto& flattened : page->FlattenAnnotations(includeForms))
                entry.AddElement(flattened);
        }
    }
    NotifyPages(annotations, {});
    DocModified.Raise();
}

void SdkDocument::FlattenAnnotations(const QList<Ptr<Annotations::IDocumentAnnotation>>& annotations)
{
    PageChanges changes;
    {
        SdkLockScope scope = GetWriteLock("FlattenAnnotations");
        if (!scope || !Doc())
            return;
        for (const auto& annotation : annotations) {
            const auto sdk = std::dynamic_pointer_cast<SdkAnnotationBase>(annotation);
            const auto page = sdk ? sdk->SdkPageRef() : nullptr;
            if (!page)
                continue;
            page->FlattenAnnotation(sdk);
            ClearEntryOf(changes, page, PageElementAction::Flatten).AddElement(sdk);
        }
    }
    NotifyPages(changes, {});
    DocModified.Raise();
}

} // namespace Kestrova::Sdk
