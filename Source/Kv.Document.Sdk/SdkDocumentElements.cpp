// Placing page elements, taking them off again and grouping markups. What
// RemoveElements answers is what AddElements needs to put the very same
// objects back. Every member changes its maps by page inside the write
// scope and raises the notifications and DocModified after it.
#include "Kv.Document.Sdk/SdkDocument.h"

#include "Kv.Document.Sdk/SdkAnnotations/SdkAnnotationBase.h"
#include "Kv.Document.Sdk/SdkAnnotations/SdkMarkupBase.h"
#include "Kv.Document.Sdk/SdkDocumentPageCache.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkDictionary.h"
#include "Kv.Document.Sdk/SdkPage.h"
#include "Kv.Document.Sdk/SdkPageAnnotationCache.h"

#include "Kv.Shared.Document.Portable/PortableValues.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Data/DataMarkupBase.h"
#include "Kv.Shared.Document/Data/DataPdfReference.h"
#include "Kv.Shared.Document/Data/DataSnapshot.h"

#include "pc_annotation_conventions.h"

#include <QUuid>

#include <algorithm>
#include <optional>

namespace Kestrova::Sdk {

using namespace Shared::Document;
using Enumerations::PageElementAction;
using Objects::DocumentObjectType;
using Shared::Diagnostics::Logging::Logger;
namespace Diagnostics = Shared::Diagnostics;

namespace {

// Finds the entry of this page by pointer identity, or appends one, so a page touched several
// times gets a single notification and pages keep the order of first touch. The action counts only
// when the entry is made; an entry already there keeps its own. The reference points into the
// list, so use it before the next append.
Elements::ElementChangeArgs& EntryOf(SdkDocument::PageChanges& changes, const std::shared_ptr<SdkPage>& page,
                                     PageElementAction action)
{
    for (auto& [known, args] : changes)
        if (known == page)
            return args;
    changes.append({page, Elements::ElementChangeArgs(action)});
    return changes.last().second;
}

// Sorts a changed element into the list for its kind. An object that is neither annotation nor
// viewport is recorded nowhere, so the page changes but no list announces it.
void Record(SdkDocument::PageChanges& annotations, SdkDocument::PageChanges& viewports,
            const std::shared_ptr<SdkPage>& page, DocumentObjectType type, PageElementAction action,
            const std::shared_ptr<Elements::IDocumentElement>& element)
{
    if (type == DocumentObjectType::Annotation)
        EntryOf(annotations, page, action).AddElement(element);
    else if (type == DocumentObjectType::Viewport)
        EntryOf(viewports, page, action).AddElement(element);
}

// Grouped records end grouped again, by their primary's id, in order of
// first appearance; a member not placed is logged and left out.
void RestoreGroups(SdkDocument& document, const QList<std::shared_ptr<Data::DataPageElementBase>>& records,
                   const QList<std::shared_ptr<Elements::IDocumentElement>>& placed)
{
    // The hash has no order of its own, so this list keeps the order in which the primaries first
    // appeared and drives the loop below.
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
            // Records and placed objects are separate things, matched only by id; the first placed
            // markup with the record's id is taken.
            std::shared_ptr<Markup::IDocumentMarkup> found;
            for (const auto& element : placed)
                if (const auto markup = std::dynamic_pointer_cast<SdkMarkupBase>(element);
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
        // The recorded primary id only gathers the members. Which of them becomes primary is
        // settled in GroupElementsNoLock by the lowest index, and an empty list is ignored there.
        document.GroupElementsNoLock(members);
    }
}

// Brings the annotation indices of the given pages up to date after insertions; a page without an
// annotation cache is passed over.
void Renumber(const QList<std::shared_ptr<SdkPage>>& pages)
{
    for (const auto& page : pages)
        if (const auto cache = page->AnnotationCache())
            cache->UpdateAnnotationIndices();
}

// Takes off the keys that tie a markup to a group. Grouping runs it before writing new keys, and
// ungrouping consists of nothing more than this and a wrapper refresh.
void EraseGroupKeys(const PdsDictionary& annot)
{
    annot.RemoveKey(QStringLiteral("RT"));
    annot.RemoveKey(QStringLiteral("IRT"));
    annot.RemoveKey(QStringLiteral("GroupNesting"));
}

// The engine markups among the elements; links and markups of another
// back-end cannot carry the group keys here.
QList<std::shared_ptr<SdkMarkupBase>> EngineMarkups(const QList<IDocument::Ptr<Markup::IDocumentMarkup>>& elements)
{
    QList<std::shared_ptr<SdkMarkupBase>> markups;
    for (const auto& element : elements) {
        const auto markup = std::dynamic_pointer_cast<SdkMarkupBase>(element);
        // A failed cast covers null elements as well as foreign markups. Skipping with a warning
        // lets the rest of the selection still be grouped or ungrouped.
        if (!markup || markup->Type() == Annotations::AnnotationType::Link || !markup->Annot()) {
            Logger::AsWarning(QStringLiteral("Skipped an element that cannot be grouped")).Write();
            continue;
        }
        markups.append(markup);
    }
    return markups;
}

} // namespace

void SdkDocument::NotifyPages(const PageChanges& annotations, const PageChanges& viewports)
{
    Portable::NotifyPages(*this, annotations, viewports);
}

// Expects the caller to hold the write scope and the document to be open. It raises no events
// itself: the changes are returned by page so that AddElements can announce them once the lock is
// gone.
SdkDocument::AddedElements SdkDocument::AddElementsNoLock(const QList<Ptr<Data::DataPageElementBase>>& elements)
{
    AddedElements result;
    // Null records are refused before anything is placed, so this error leaves the document
    // untouched.
    for (const auto& record : elements)
        if (!record)
            throw Diagnostics::ArgumentNullException(QStringLiteral("elements"));
    // Lowest index first, so each lands where its index says.
    QList<Ptr<Data::DataPageElementBase>> sorted = elements;
    // With records for indices 3 and 1, the one for 1 goes in first; the other then finds the
    // entries below it complete and lands at 3. Records with equal indices keep the order they
    // were given in.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a->Index() < b->Index(); });
    QList<std::shared_ptr<SdkPage>> touched;
    try {
        for (const auto& record : sorted) {
            if (!record->Page())
                throw Diagnostics::InvalidOperationException(QStringLiteral("The record has no page."));
            const std::shared_ptr<SdkPage> page = GetPageWithoutLock(record->Page()->PageNumber());
            if (!page)
                throw Diagnostics::InvalidOperationException(QStringLiteral("The record's page is not in the document."));
            // Noted before the element is made, so that a failure in Create or Attach still gets
            // this page renumbered in the handler below.
            if (!touched.contains(page))
                touched.append(page);
            std::shared_ptr<Elements::IDocumentElement> element;
            DocumentObjectType type = record->ObjectType();
            if (const auto reference = std::dynamic_pointer_cast<Data::DataPdfReference>(record)) {
                // The very object removed before goes back.
                element = reference->Element();
                if (!element)
                    throw Diagnostics::InvalidOperationException(QStringLiteral("The reference holds no element."));
                // For a reference the element decides the type, since the type is what Record and
                // the result list sort by. The stored index is set on the object before Attach.
                type = element->ObjectType();
                // An undo puts the object back as it was: its modification
                // date is not touched.
                if (const auto base = std::dynamic_pointer_cast<SdkElement>(element))
                    base->SetIndex(reference->Index());
                page->Attach(element);
            } else {
                element = page->Create(*record);
            }
            Record(result.annotations, result.viewports, page, type, PageElementAction::Add, element);
            // Only annotations and viewports are handed back, the same two kinds that Record
            // announces. RestoreGroups also searches this list, so other objects cannot become
            // group members.
            if (type == DocumentObjectType::Annotation || type == DocumentObjectType::Viewport)
                result.elements.append(element);
        }
    } catch (...) {
        // Elements placed before the failing record have already shifted their neighbours, so the
        // indices are put right before the error travels on.
        Renumber(touched);
        throw;
    }
    Renumber(touched);
    // Has to follow the renumbering, because GroupElementsNoLock orders the members by Index() and
    // takes the lowest as primary.
    RestoreGroups(*this, sorted, result.elements);
    return result;
}

// Expects the write scope to be held, like its counterpart for adding. The references come back
// highest index first, which does no harm to a later AddElements because that sorts them again.
SdkDocument::RemovedElements SdkDocument::RemoveElementsNoLock(const QList<Ptr<Elements::IDocumentElement>>& elements)
{
    RemovedElements result;
    for (const auto& element : elements)
        if (!element)
            throw Diagnostics::ArgumentNullException(QStringLiteral("elements"));
    // Highest index first: the entries still to come keep their index.
    QList<Ptr<Elements::IDocumentElement>> sorted = elements;
    // Taking out indices 1 and 3 starts with 3, and 1 is still right afterwards. The other way
    // round, the entry at 3 would have slid to 2.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a->Index() > b->Index(); });
    for (const auto& element : sorted) {
        const auto base = std::dynamic_pointer_cast<SdkElement>(element);
        const auto page = base ? base->SdkPageRef() : nullptr;
        // An element of another back-end fails the cast and so ends here too, as does one that
        // sits on a page of another document.
        if (!page || page->SdkDocumentRef().get() != this)
            throw Diagnostics::InvalidOperationException(QStringLiteral("The element is on no page of this document."));
        // Made while the element is still on its page, as the reference must later supply the
        // index to put it back at. It also holds the element that AddElementsNoLock attaches
        // again.
        auto reference = std::make_shared<Data::DataPdfReference>(element);
        page->Remove(element);
        result.references.append(std::move(reference));
        Record(result.annotations, result.viewports, page, element->ObjectType(), PageElementAction::Remove, element);
    }
    return result;
}

QList<IDocument::Ptr<Elements::IDocumentElement>> SdkDocument::AddElements(const QList<Ptr<Data::DataPageElementBase>>& elements)
{
    // Declared outside the lock scope so that the changes outlive it: the handlers below run
    // without this write lock.
    AddedElements added;
    {
        SdkLockScope scope = GetWriteLock("AddElements");
        if (!scope || !Doc())
            return {};
        added = AddElementsNoLock(elements);
    }
    NotifyPages(added.annotations, added.viewports);
    {
        // A snapshot cuts page content: a save while its change is announced
        // is written whole. Lowered again when a handler fails.
        const bool snapshot = std::any_of(elements.begin(), elements.end(), [](const auto& record) {
            return std::dynamic_pointer_cast<Data::DataSnapshot>(record) != nullptr;
        });
        // Filled only for snapshots. Its lifetime spans the DocModified call and ends with this
        // block, also when a handler throws.
        std::optional<FullSaveScope> fullSave;
        if (snapshot)
            fullSave.emplace(*this);
        DocModified.Raise();
    }
    return added.elements;
}

QList<IDocument::Ptr<Data::DataPageElementBase>> SdkDocument::RemoveElements(const QList<Ptr<Elements::IDocumentElement>>& elements)
{
    RemovedElements removed;
    {
        SdkLockScope scope = GetWriteLock("RemoveElements");
        if (!scope || !Doc())
            return {};
        removed = RemoveElementsNoLock(elements);
    }
    NotifyPages(removed.annotations, removed.viewports);
    DocModified.Raise();
    return removed.references;
}

// Expects the write scope to be held: RestoreGroups calls it in the middle of adding,
// GroupElements after taking the lock itself.
void SdkDocument::GroupElementsNoLock(const QList<Ptr<Markup::IDocumentMarkup>>& elements)
{
    if (!Doc())
        return;
    QList<std::shared_ptr<SdkMarkupBase>> members = EngineMarkups(elements);
    if (members.isEmpty())
        return;
    // The lowest index is the primary.
    std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a->Index() < b->Index(); });
    // All old keys go before any new one is written. A markup that was a member elsewhere and is
    // now the primary would otherwise keep its IRT entry and still point at its former primary.
    for (const auto& member : members)
        EraseGroupKeys(member->Dictionary());
    // Ids follow the sorted order, so the primary's own id comes first. Members with indices 7, 2
    // and 5 are listed as 2, 5, 7, and the one at 2 is the primary.
    std::vector<std::string> ids;
    for (const auto& member : members)
        ids.push_back(member->Id().toStdString());
    SdkDictionary primary(members.first()->Dictionary());
    pc_write_group_primary(primary, ids);
    // Starts at 1 because the primary at 0 is already written; a group of one gets the primary's
    // entries and nothing else.
    for (qsizetype i = 1; i < members.size(); ++i) {
        SdkDictionary dict(members.at(i)->Dictionary());
        pc_write_group_member(dict, primary);
    }
    // The wrappers are refreshed last, when every dictionary has its final keys.
    for (const auto& member : members)
        member->RefreshAnnotationWrapper();
}

void SdkDocument::GroupElements(const QList<Ptr<Markup::IDocumentMarkup>>& elements)
{
    {
        SdkLockScope scope = GetWriteLock("GroupElements");
        if (!scope)
            return;
        GroupElementsNoLock(elements);
    }
    DocModified.Raise();
}

void SdkDocument::UngroupElements(const QList<Ptr<Markup::IDocumentMarkup>>& elements)
{
    {
        SdkLockScope scope = GetWriteLock("UngroupElements");
        if (!scope || !Doc())
            return;
        // Only the elements passed in lose their keys; other members of the same group are not
        // looked up.
        for (const auto& member : EngineMarkups(elements)) {
            EraseGroupKeys(member->Dictionary());
            member->RefreshAnnotationWrapper();
        }
    }
    DocModified.Raise();
}

void SdkDocument::CleanUpAnnotationIds()
{
    bool changed = false;
    {
        SdkLockScope scope = GetWriteLock("CleanUpAnnotationIds");
        const std::shared_ptr<PageCache> cache = Pages();
        if (!scope || !cache || !Doc())
            return;
        const std::uint32_t count = PageCount();
        for (std::uint32_t p = 1; p <= count; ++p)
            if (const std::shared_ptr<SdkPage> page = GetPageWithoutLock(p))
                changed = page->CleanUpAnnotations() || changed;
    }
    // The new ids must reach the next save.
    if (changed)
        DocModified.Raise();
}

} // namespace Kestrova::Sdk
