// Placing page elements and taking them off again. What RemoveElements
// answers is what AddElements needs to put the very same objects back.
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronAnnotationBase.h"
#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronMarkupBase.h"
#include "Kv.Shared.Document.PdfTron/PdfTronDocumentChanges.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPageAnnotationCache.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Data/DataMarkupBase.h"
#include "Kv.Shared.Document/Data/DataPdfReference.h"
#include "Kv.Shared.Document/Data/DataSnapshot.h"

#include <algorithm>

namespace Kestrova::Shared::Document::PdfTron {

using Diagnostics::Logging::Logger;
using Elements::ElementChangeArgs;
using Enumerations::PageElementAction;
using Objects::DocumentObjectType;

namespace {

// Files the element under its page and action, in the list for its kind. Objects that are neither
// annotations nor viewports are not recorded, so the page notifications do not mention them.
void Record(PdfTronDocument::PageChanges& annotations, PdfTronDocument::PageChanges& viewports,
            const std::shared_ptr<PdfTronPage>& page, DocumentObjectType type, PageElementAction action,
            const std::shared_ptr<Elements::IDocumentElement>& element)
{
    if (type == DocumentObjectType::Annotation)
        Changes::EntryOf(annotations, page, action).AddElement(element);
    else if (type == DocumentObjectType::Viewport)
        Changes::EntryOf(viewports, page, action).AddElement(element);
}

// Runs once per touched page after a whole batch, instead of once per element. A page without an
// annotation cache has nothing to renumber.
void RenumberPages(const QList<std::shared_ptr<PdfTronPage>>& pages)
{
    for (const auto& page : pages)
        if (const auto cache = page->AnnotationCache())
            cache->UpdateAnnotationIndices();
}

// Grouped records end grouped again, by their primary's id, in order of
// first appearance; a member not placed leaves a logged gap.
void RestoreGroups(PdfTronDocument& document, const QList<std::shared_ptr<Data::DataPageElementBase>>& records,
                   const QList<std::shared_ptr<Elements::IDocumentElement>>& placed)
{
    // A QHash has no dependable order, so this list keeps the order in which the primaries were
    // first met. Records with primaries X, Y, X give X, Y here and two records under X in the
    // hash.
    QList<QString> primaries;
    QHash<QString, QList<std::shared_ptr<Data::DataMarkupBase>>> groups;
    for (const auto& record : records)
        if (const auto markup = std::dynamic_pointer_cast<Data::DataMarkupBase>(record); markup && markup->IsInGroup()) {
            if (!groups.contains(markup->PrimaryGroupMemberId()))
                primaries.append(markup->PrimaryGroupMemberId());
            groups[markup->PrimaryGroupMemberId()].append(markup);
        }
    for (const QString& primary : primaries) {
        QList<std::shared_ptr<Markup::IDocumentMarkup>> members;
        for (const auto& record : groups.value(primary)) {
            std::shared_ptr<Markup::IDocumentMarkup> found;
            // Records and placed elements are matched by id, not by position, because the placed
            // list leaves out objects that are neither annotations nor viewports.
            for (const auto& element : placed)
                if (const auto markup = std::dynamic_pointer_cast<PdfTronMarkupBase>(element);
                    markup && markup->Id() == record->Id()) {
                    found = markup;
                    break;
                }
            if (found)
                members.append(found);
            else
                Logger::AsWarning(QStringLiteral("Grouped record not found among the placed elements"))
                    .WithProperty(QStringLiteral("Id"), record->Id())
                    .WithProperty(QStringLiteral("PrimaryGroupMemberId"), primary)
                    .Write();
        }
        // The grouping sorts by index again, so the new primary is the placed member with the
        // lowest index. A list with no members found is simply ignored there.
        document.GroupElementsNoLock(members);
    }
}

} // namespace

// The caller must hold the write lock. Places the records in index order, renumbers the touched
// pages, then restores the groups. The result carries the placed elements and the page changes,
// which the caller announces once the lock is gone.
PdfTronDocument::AddedElements PdfTronDocument::AddElementsNoLock(const QList<Ptr<Data::DataPageElementBase>>& elements)
{
    AddedElements result;
    QList<Ptr<Data::DataPageElementBase>> sorted;
    // All records are checked before the first is placed, so a null one throws while the document
    // is still unchanged.
    for (const auto& record : elements)
        if (!record)
            throw Diagnostics::ArgumentNullException(QStringLiteral("elements"));
    sorted = elements;
    // Lower positions are filled first, so a later insert does not push an earlier one off its
    // place. Indices 4, 1, 1 are placed as 1, 1, 4, and the stable sort keeps the two equal ones
    // in the order given.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->Index() < b->Index(); });
    QList<std::shared_ptr<PdfTronPage>> touched;
    try {
        for (const auto& record : sorted) {
            // This is found only when the record's turn comes, so records before it are already
            // placed; the catch below renumbers their pages.
            if (!record->Page())
                throw Diagnostics::InvalidOperationException(QStringLiteral("The record has no page."));
            const std::shared_ptr<PdfTronPage> page = GetPageWithoutLock(record->Page()->PageNumber());
            if (!touched.contains(page))
                touched.append(page);
            std::shared_ptr<Elements::IDocumentElement> element;
            // For a reference this is replaced by the type of the element it holds, since Record
            // and the result list go by the element's real kind.
            DocumentObjectType type = record->ObjectType();
            if (const auto reference = std::dynamic_pointer_cast<Data::DataPdfReference>(record)) {
                // The very object removed before goes back, viewports included.
                element = reference->Element();
                if (!element)
                    throw Diagnostics::InvalidOperationException(QStringLiteral("The reference holds no element."));
                type = element->ObjectType();
                // Annotations also get a new modification date, because putting one back counts as
                // a change to it. Other elements take only the index.
                if (const auto annotation = std::dynamic_pointer_cast<PdfTronAnnotationBase>(element)) {
                    // The index comes from the reference, so the object returns to the position
                    // kept there and not to whatever index it holds now.
                    annotation->SetIndex(reference->Index());
                    annotation->TouchDateModified();
                } else if (const auto base = std::dynamic_pointer_cast<PdfTronElementBase>(element)) {
                    base->SetIndex(reference->Index());
                }
                page->Attach(element, false);
            } else {
                element = page->Create(*record, false);
            }
            Record(result.annotations, result.viewports, page, type, PageElementAction::Add, element);
            // These are the same two kinds that Record keeps. Other objects are placed on the page
            // but not returned.
            if (type == DocumentObjectType::Annotation || type == DocumentObjectType::Viewport)
                result.elements.append(element);
        }
    } catch (...) {
        // Elements placed before the failure stay on their pages, so the indices are put in order
        // before the exception goes on.
        RenumberPages(touched);
        throw;
    }
    // This has to come before the grouping, which picks the primary by index and would otherwise
    // sort by outdated numbers.
    RenumberPages(touched);
    RestoreGroups(*this, sorted, result.elements);
    return result;
}

// The caller must hold the write lock. The references come back in the order of removal, highest
// index first; AddElementsNoLock sorts by index itself, so the list can be handed to it as it is.
PdfTronDocument::RemovedElements PdfTronDocument::RemoveElementsNoLock(const QList<Ptr<Elements::IDocumentElement>>& elements)
{
    RemovedElements result;
    for (const auto& element : elements)
        if (!element)
            throw Diagnostics::ArgumentNullException(QStringLiteral("elements"));
    QList<Ptr<Elements::IDocumentElement>> sorted = elements;
    // Removing from the highest index down keeps the remaining positions valid: with 2 and 5 to
    // remove, 5 goes first and 2 is still at 2.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->Index() > b->Index(); });
    for (const auto& element : sorted) {
        const auto page = std::dynamic_pointer_cast<PdfTronPage>(element->Page());
        if (!page)
            throw Diagnostics::InvalidOperationException(QStringLiteral("The element is on no page of this document."));
        // The reference is made while the element is still on its page, before Remove can change
        // it. AddElementsNoLock later takes the element and its index from it.
        auto reference = std::make_shared<Data::DataPdfReference>(element);
        page->Remove(element);
        result.references.append(std::move(reference));
        Record(result.annotations, result.viewports, page, element->ObjectType(), PageElementAction::Remove, element);
    }
    return result;
}


// Places the elements under the write lock and raises the events after releasing it, so handlers
// do not run inside the lock. Without a lock or an open document it returns an empty list and
// raises nothing.
QList<IDocument::Ptr<Elements::IDocumentElement>> PdfTronDocument::AddElements(
    const QList<Ptr<Data::DataPageElementBase>>& elements)
{
    // Declared outside the locked block because the notifications and the return value need it
    // after the lock is released.
    AddedElements added;
    {
        PdfTronLockScope scope = GetWriteLock("AddElements");
        if (!scope || !TronDocument())
            return {};
        added = AddElementsNoLock(elements);
    }
    Changes::NotifyPages(*this, added.annotations, added.viewports);
    // The input records are searched, not the placed elements, since the snapshot type belongs to
    // the data record.
    const bool snapshot = std::any_of(elements.begin(), elements.end(), [](const auto& record) {
        return std::dynamic_pointer_cast<Data::DataSnapshot>(record) != nullptr;
    });
    // A snapshot's content must leave the file: the save that follows is full.
    struct FullSave
    {
        PdfTronDocument* document;
        // The destructor ends the period on every way out, including an exception from a
        // DocModified handler. A null pointer means no snapshot was added and there is nothing to
        // end.
        ~FullSave()
        {
            if (document)
                document->EndFullSavePeriod();
        }
    } period{snapshot ? this : nullptr};
    // The period begins before DocModified is raised, so a save that a handler starts in response
    // already falls within it.
    if (snapshot)
        BeginFullSavePeriod();
    DocModified.Raise();
    return added.elements;
}

// Mirrors AddElements: change under the lock, notify after it. Passing the returned references to
// AddElements undoes the removal.
QList<IDocument::Ptr<Data::DataPageElementBase>> PdfTronDocument::RemoveElements(
    const QList<Ptr<Elements::IDocumentElement>>& elements)
{
    RemovedElements removed;
    {
        PdfTronLockScope scope = GetWriteLock("RemoveElements");
        if (!scope || !TronDocument())
            return {};
        // An exception from here passes through, and the scope gives the lock back on the way.
        removed = RemoveElementsNoLock(elements);
    }
    Changes::NotifyPages(*this, removed.annotations, removed.viewports);
    DocModified.Raise();
    return removed.references;
}

} // namespace Kestrova::Shared::Document::PdfTron
