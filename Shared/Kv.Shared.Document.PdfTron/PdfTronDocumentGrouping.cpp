// Groups of markups, kept in the annotation dictionaries: the primary
// lists the members in GroupNesting, the others point at it by RT and IRT.
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronMarkupBase.h"
#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"
#include "Kv.Shared.Document.PdfTron/PdfTronDocumentPageCache.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPageAnnotationCache.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "kit_pc_dictionary.h"
#include "pc_annotation_conventions.h"

#include <QUuid>

#include <algorithm>

namespace Kestrova::Shared::Document::PdfTron {

using Annotations::AnnotationType;
using Diagnostics::Logging::Logger;

namespace {

// All three keys go, whichever role the annotation had: a primary carries GroupNesting, the other
// members RT and IRT. The parameter is a handle, so erasing through it changes the annotation
// itself.
void EraseGroupKeys(kit::Obj annot)
{
    annot.erase("RT");
    annot.erase("IRT");
    annot.erase("GroupNesting");
}

// The kit markups among the elements; links and markups by interface only
// cannot carry the group keys here.
QList<std::shared_ptr<PdfTronMarkupBase>> KitMarkups(const QList<IDocument::Ptr<Markup::IDocumentMarkup>>& elements)
{
    // The result can be shorter than the input, even empty, so callers must not match the two
    // lists by position.
    QList<std::shared_ptr<PdfTronMarkupBase>> markups;
    for (const auto& element : elements) {
        const auto markup = std::dynamic_pointer_cast<PdfTronMarkupBase>(element);
        if (!markup || markup->Type() == AnnotationType::Link) {
            Logger::AsWarning(QStringLiteral("Skipped an element that cannot be grouped")).Write();
            continue;
        }
        markups.append(markup);
    }
    return markups;
}

} // namespace

// The caller must hold the write lock. It raises no event, so it can run as one step of a larger
// change, such as placing elements or renewing ids.
void PdfTronDocument::GroupElementsNoLock(const QList<Ptr<Markup::IDocumentMarkup>>& elements)
{
    kit::Document* tron = TronDocument();
    if (!tron)
        return;
    QList<std::shared_ptr<PdfTronMarkupBase>> members = KitMarkups(elements);
    if (members.isEmpty())
        return;
    // The member with the lowest index becomes the primary, whatever order the caller passed.
    // Members at 7, 2 and 5 end as 2, 5, 7, with 2 as the primary.
    std::stable_sort(members.begin(), members.end(),
                     [](const auto& a, const auto& b) { return a->Index() < b->Index(); });
    // Old keys are cleared from every member before new ones are written. A former primary that
    // joins as a plain member would otherwise keep its old GroupNesting.
    for (const auto& member : members)
        EraseGroupKeys(member->TronObject());
    QStringList ids;
    // The list includes the primary's own id, in first place.
    for (const auto& member : members)
        ids.append(member->Id());
    const kit::Obj& primary = members.first()->TronObject();
    Extensions::TronExtensions::SetGroupPrimaryMember(*tron, primary, ids);
    // Starts at 1 because member 0 is the primary and must not point at itself.
    for (qsizetype i = 1; i < members.size(); ++i)
        Extensions::TronExtensions::SetGroupMember(*tron, members.at(i)->TronObject(), primary);
    // The wrappers are refreshed only once all dictionaries are written, so that none of them
    // reads a half-built group.
    for (const auto& member : members)
        member->RefreshAnnotationWrapper();
}

void PdfTronDocument::GroupElements(const QList<Ptr<Markup::IDocumentMarkup>>& elements)
{
    {
        PdfTronLockScope scope = GetWriteLock("GroupElements");
        if (!scope)
            return;
        GroupElementsNoLock(elements);
    }
    DocModified.Raise();
}

// Strips the keys from exactly the elements passed in; the rest of their group is not looked up.
void PdfTronDocument::UngroupElements(const QList<Ptr<Markup::IDocumentMarkup>>& elements)
{
    {
        PdfTronLockScope scope = GetWriteLock("UngroupElements");
        if (!scope)
            return;
        for (const auto& member : KitMarkups(elements)) {
            EraseGroupKeys(member->TronObject());
            member->RefreshAnnotationWrapper();
        }
    }
    DocModified.Raise();
}

// Gives every annotation on the page a new id and rebuilds the groups around the new ids. It takes
// no lock itself: CleanUpAnnotationIds holds the write lock around it. It returns true when the
// page had at least one annotation.
bool PdfTronPage::CleanUpAnnotations()
{
    const auto cache = AnnotationCache();
    const auto document = _document.lock();
    if (!cache || !document)
        return false;
    const auto all = cache->Annotations();
    // Groups as they stood before the renaming, in order of first appearance.
    QList<QString> primaries;
    QHash<QString, QList<IDocument::Ptr<Markup::IDocumentMarkup>>> groups;
    for (const auto& annotation : all)
        if (const auto markup = std::dynamic_pointer_cast<PdfTronMarkupBase>(annotation); markup && markup->IsInGroup()) {
            // The key is the primary's old id, so it must be read before the renaming below.
            // Afterwards it only tells the groups apart.
            const QString key = markup->PrimaryGroupMemberId();
            if (!groups.contains(key))
                primaries.append(key);
            groups[key].append(markup);
        }
    // Links and other annotations that cannot be grouped get new ids too.
    for (const auto& annotation : all)
        annotation->SetId(QUuid::createUuid().toString(QUuid::WithoutBraces));
    // GroupNesting still lists the old ids at this point. Grouping again reads each member's
    // current id and writes the list anew.
    for (const QString& key : primaries)
        document->GroupElementsNoLock(groups.value(key));
    return !all.isEmpty();
}

void PdfTronDocument::CleanUpAnnotationIds()
{
    bool changed = false;
    {
        PdfTronLockScope scope = GetWriteLock("CleanUpAnnotationIds");
        const std::shared_ptr<PageCache> cache = Pages();
        if (!scope || !cache)
            return;
        // Page numbers start at 1, so the last one equals PageCount().
        for (std::uint32_t p = 1; p <= cache->PageCount(); ++p)
            if (const std::shared_ptr<PdfTronPage> page = GetPageWithoutLock(p))
                changed = page->CleanUpAnnotations() || changed;
    }
    // The new ids must reach the next save.
    if (changed)
        DocModified.Raise();
}

} // namespace Kestrova::Shared::Document::PdfTron
