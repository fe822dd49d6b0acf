/*
 * Carries annotation changes from callers to the document's pages, as records grouped by page
 * number. An edit of a live cloud object is made on a copy from EditableCopy, and CommitEdits
 * gives the resulting record to the live object after it has been written. An annotation that is
 * not on a cloud page becomes a cloud record through the GetReferenceAnnotation helpers, which may
 * give it a new id and a dereference record beside it. On that path the id changes go to the page
 * before the records are added, and to listeners of AnnotationIdChanged afterwards.
 */
#include "Kv.Cloud/Model/OnlineDocument.h"

#include "Kv.Cloud/Data/AnnotationDtoExtensions.h"
#include "Kv.Cloud/Model/Annotations/OnlineAnnotation.h"
#include "Kv.Cloud/Model/Annotations/OnlineCallout.h"
#include "Kv.Cloud/Model/Annotations/OnlineCloud.h"
#include "Kv.Cloud/Model/Annotations/OnlineEllipse.h"
#include "Kv.Cloud/Model/Annotations/OnlineLine.h"
#include "Kv.Cloud/Model/Annotations/OnlineLink.h"
#include "Kv.Cloud/Model/Annotations/OnlinePath.h"
#include "Kv.Cloud/Model/Annotations/OnlinePolygon.h"
#include "Kv.Cloud/Model/Annotations/OnlinePolyline.h"
#include "Kv.Cloud/Model/Annotations/OnlineRectangle.h"
#include "Kv.Cloud/Model/Annotations/OnlineTextAnnotation.h"
#include "Kv.Cloud/Model/OnlinePage.h"

#include "Kv.DataModel/Cloud/Data/CommandRecords.h"
#include "Kv.DataModel/Cloud/Extensions/CloudDtoExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Cloud/IOnlinePage.h"
#include "Kv.Shared.Document/Data/DataAnnotationBase.h"
#include "Kv.Shared.Document/Data/DataPageElementBase.h"
#include "Kv.Shared.Document/EditArgs/PdfEllipseEditArgs.h"
#include "Kv.Shared.Document/EditArgs/PdfFreeTextCalloutEditArgs.h"
#include "Kv.Shared.Document/EditArgs/PdfFreeTextEditArgs.h"
#include "Kv.Shared.Document/EditArgs/PdfLineEditArgs.h"
#include "Kv.Shared.Document/EditArgs/PdfLinkEditArgs.h"
#include "Kv.Shared.Document/EditArgs/PdfPathEditArgs.h"
#include "Kv.Shared.Document/EditArgs/PdfPolyLineEditArgs.h"
#include "Kv.Shared.Document/EditArgs/PdfPolygonEditArgs.h"
#include "Kv.Shared.Document/EditArgs/PdfRectangleEditArgs.h"
#include "Kv.Shared.Document/IAnnotationEditArgs.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"
#include "Kv.Shared.Types/Async/BlockingWait.h"

namespace Kestrova::Cloud::Model {

namespace online_document_changes {

using Data::AnnotationDtoExtensions;
namespace EditArgs = Shared::Document::EditArgs;
namespace Kinds = Annotations;

// Bridges a coroutine's value into blocking code: the inner coroutine stores it in result, which
// stays on this stack frame until BlockingWait returns. The lambda captures nothing and takes the
// task as a parameter, because a coroutine frame keeps its parameters but not the closure it was
// called through.
template <typename T>
T WaitFor(Shared::Types::Async::SharedTask<T> task)
{
    std::optional<T> result;
    auto keeping = [](Shared::Types::Async::SharedTask<T> inner, std::optional<T>& out) -> Shared::Types::Async::SharedTask<void> {
        out = co_await inner;
    };
    Shared::Types::Async::BlockingWait(keeping(std::move(task), result));
    return std::move(*result);
}

// A missing page becomes 0, one below the first valid page number. Grouping accepts that key, but
// PageOf throws on it, so an element without a page fails when its group's page is looked up and
// not here.
std::int64_t PageNumberOf(const std::shared_ptr<Shared::Document::IPage>& page)
{
    return page ? static_cast<std::int64_t>(page->PageNumber()) : 0;
}

// Searches linearly and appends an empty list on first sight of a key, so groups keep the order in
// which their keys first occur: pages 3, 1, 3 give the groups 3 and 1. The returned reference
// holds only until another group is appended, so use it at once.
template <typename T, typename Key>
QList<T>& GroupOf(QList<QPair<Key, QList<T>>>& groups, const Key& key)
{
    for (auto& group : groups)
        if (group.first == key)
            return group.second;
    groups.append(QPair<Key, QList<T>>(key, QList<T>()));
    return groups.last().second;
}

// The live object's kind decides; the arguments must be of the kind its
// edit takes. A cloud border is tested before a plain rectangle.
template <typename Object, typename Args, typename Edit>
bool TryEdit(const std::shared_ptr<Kinds::OnlineAnnotation>& target, const std::shared_ptr<Shared::Document::IAnnotationEditArgs>& args,
             Edit edit, std::shared_ptr<Shared::Document::IAnnotationEditArgs>& result, bool& matched)
{
    const auto object = std::dynamic_pointer_cast<Object>(target);
    if (!object)
        return false;
    // Set before the arguments are checked, so an object with arguments of the wrong kind still
    // ends the chain in EditAnnotation. A polygon given PdfEllipseEditArgs leaves matched true and
    // result null, and the outcome is empty.
    matched = true;
    if (const auto typed = std::dynamic_pointer_cast<Args>(args))
        result = ((*object).*edit)(*typed);
    return true;
}

} // namespace online_document_changes

using namespace online_document_changes;

// The user in _currentUser comes first, and its id is copied out under the lock. The inner scope
// ends before the fallback, so SignedInUserId() runs without _mutex held.
QString OnlineDocument::CurrentUserId() const
{
    {
        std::lock_guard lock(_mutex);
        if (_currentUser)
            return _currentUser->Id;
    }
    return SignedInUserId();
}

// Numbers count from 1 and slots from 0: with five slots, page 1 is index 0 and page 5 is index 4.
// Anything else throws, including the 0 that stands for a missing page.
std::shared_ptr<OnlinePage> OnlineDocument::PageOf(std::int64_t pageNumber) const
{
    if (pageNumber < 1 || pageNumber > PageSlots())
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("pageNumber"), QVariant::fromValue(pageNumber),
                                                               QStringLiteral("No such page in the document"));
    return PageAtIndex(static_cast<qsizetype>(pageNumber - 1));
}

// Null elements are dropped, and within a page the input order is kept.
OnlineDocument::PageGroups<std::shared_ptr<Shared::Document::Data::DataPageElementBase>>
OnlineDocument::SplitElementsIntoPages(const QList<Ptr<Shared::Document::Data::DataPageElementBase>>& elements)
{
    PageGroups<Ptr<Shared::Document::Data::DataPageElementBase>> groups;
    for (const auto& element : elements)
        if (element)
            GroupOf(groups, static_cast<std::int32_t>(PageNumberOf(element->Page()))).append(element);
    return groups;
}

OnlineDocument::PageGroups<std::shared_ptr<Shared::Document::Elements::IDocumentElement>>
OnlineDocument::SplitElementsIntoPages(const QList<Ptr<Shared::Document::Elements::IDocumentElement>>& elements)
{
    PageGroups<Ptr<Shared::Document::Elements::IDocumentElement>> groups;
    for (const auto& element : elements)
        if (element)
            GroupOf(groups, static_cast<std::int32_t>(PageNumberOf(element->Page()))).append(element);
    return groups;
}

// Records carry a page id and not a number, so each one is resolved through IndexOfPage first. An
// id that no page has throws before anything is returned, so a caller gets all records grouped or
// none.
OnlineDocument::PageGroups<Data::AnnotationDto> OnlineDocument::SplitAnnotationsIntoPages(const QList<Data::AnnotationDto>& annotations) const
{
    PageGroups<Data::AnnotationDto> groups;
    for (const auto& annotation : annotations) {
        const auto index = IndexOfPage(annotation.PageId);
        if (!index)
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("Sequence contains no matching element"));
        GroupOf(groups, static_cast<std::int32_t>(PageAtIndex(*index)->PageNumber())).append(annotation);
    }
    return groups;
}

// Blocks until one page has taken its group before starting the next, so when a later page throws,
// the earlier groups have already been added.
void OnlineDocument::AttachElements(const QList<Ptr<Shared::Document::Data::DataPageElementBase>>& elements)
{
    for (const auto& [pageNumber, group] : SplitElementsIntoPages(elements)) {
        auto adding = PageOf(pageNumber)->AddElements(group);
        Shared::Types::Async::BlockingWait(adding);
    }
}

// The record is cloned before the new object is built on it, so editing the copy changes neither
// the live object nor its record. The copy keeps the same annotation id, which lets its record
// replace the live one later.
std::shared_ptr<Annotations::OnlineAnnotation> OnlineDocument::EditableCopy(const Ptr<Annotations::OnlineAnnotation>& live) const
{
    return AnnotationDtoExtensions::ToAnnotation(AnnotationDtoExtensions::Clone(live->Annotation()), live->Page(), Id());
}

// Each object gets its record before Modified is raised, so a handler that reads the object sees
// the new state. Call this after the page has taken the records, or live objects run ahead of what
// was sent.
void OnlineDocument::CommitEdits(const QList<QPair<Ptr<Annotations::OnlineAnnotation>, Data::AnnotationDto>>& edits)
{
    for (const auto& [live, record] : edits) {
        live->SetAnnotation(record);
        live->Modified.Raise(live);
    }
}

// Works out an edit without writing it: the caller gets the live object, the arguments that undo
// the edit and the edited record, and has to send and commit that record itself. Missing
// arguments, no changes, an unknown id or arguments of the wrong kind give an empty outcome, while
// a page number out of range throws from PageOf.
OnlineDocument::EditOutcome OnlineDocument::EditAnnotation(const Ptr<Shared::Document::IAnnotationEditArgs>& args)
{
    if (!args || !args->HasChanges())
        return {};
    const auto& page = PageOf(args->PageNumber());
    const auto live = page->GetOnlineAnnotation(args->Id());
    if (!live)
        return {};
    const auto copy = EditableCopy(live);
    if (!copy)
        return {};
    Ptr<Shared::Document::IAnnotationEditArgs> result;
    bool matched = false;
    // The chain stops at the first kind the copy can be cast to, so at most one edit runs. The
    // cloud and rectangle rows both take PdfRectangleEditArgs, so the arguments alone could not
    // tell those two apart.
    TryEdit<Kinds::OnlineCallout, EditArgs::PdfFreeTextCalloutEditArgs>(copy, args, &Kinds::OnlineCallout::EditCallout, result, matched) ||
        TryEdit<Kinds::OnlineEllipse, EditArgs::PdfEllipseEditArgs>(copy, args, &Kinds::OnlineEllipse::EditEllipse, result, matched) ||
        TryEdit<Kinds::OnlinePath, EditArgs::PdfPathEditArgs>(copy, args, &Kinds::OnlinePath::EditPath, result, matched) ||
        TryEdit<Kinds::OnlineLine, EditArgs::PdfLineEditArgs>(copy, args, &Kinds::OnlineLine::EditLine, result, matched) ||
        TryEdit<Kinds::OnlineLink, EditArgs::PdfLinkEditArgs>(copy, args, &Kinds::OnlineLink::EditLink, result, matched) ||
        TryEdit<Kinds::OnlinePolygon, EditArgs::PdfPolygonEditArgs>(copy, args, &Kinds::OnlinePolygon::EditPolygon, result, matched) ||
        TryEdit<Kinds::OnlinePolyline, EditArgs::PdfPolyLineEditArgs>(copy, args, &Kinds::OnlinePolyline::EditPolyLine, result, matched) ||
        TryEdit<Kinds::OnlineCloud, EditArgs::PdfRectangleEditArgs>(copy, args, &Kinds::OnlineCloud::EditRectangle, result, matched) ||
        TryEdit<Kinds::OnlineRectangle, EditArgs::PdfRectangleEditArgs>(copy, args, &Kinds::OnlineRectangle::EditRectangle, result, matched) ||
        TryEdit<Kinds::OnlineTextAnnotation, EditArgs::PdfFreeTextEditArgs>(copy, args, &Kinds::OnlineTextAnnotation::EditText, result, matched);
    if (!matched || !result)
        return {};
    return {live, result, copy->Annotation()};
}

// The list is taken by value and self holds the document, since the coroutine may resume after the
// caller's own references are gone. An element the page holds without a ReferenceId is sent under
// its id, and one with a ReferenceId goes through UpdateReferenceAnnotation. An annotation the
// page does not hold gets a new id under version 2; what remains is skipped.
Shared::Types::Async::SharedTask<> OnlineDocument::SendEdit(std::int32_t pageNumber,
                                                            QList<Ptr<Shared::Document::Data::DataPageElementBase>> elements)
{
    auto self = shared_from_this();
    const auto page = PageOf(pageNumber);
    const auto userId = CurrentUserId();
    QList<Data::AnnotationDto> send;
    QList<QPair<QString, QString>> idChanges;
    for (const auto& element : elements) {
        auto converted = DataPageElementBaseExtensions::ToCloudDto(*element, *page, userId);
        if (!converted)
            continue;
        auto record = *converted;
        const auto cached = page->GetAnnotation(record.AnnotationId);
        const auto annotation = std::dynamic_pointer_cast<Shared::Document::Data::DataAnnotationBase>(element);
        if (cached && cached->ReferenceId.trimmed().isEmpty()) {
            // The held ZOrder replaces whatever the converted element carries, so this edit leaves
            // the stacking as it was.
            record.ZOrder = cached->ZOrder;
            send.append(record);
        } else if (cached) {
            // UpdateReferenceAnnotation writes to the page and raises its own event, so nothing is
            // queued in send for this element.
            if (const auto object = AnnotationDtoExtensions::ToAnnotation(record, page, Id()))
                UpdateReferenceAnnotation(object);
        } else if (AnnotationProcessingVersion() == 2 && annotation) {
            // The dereference names the old id and the record takes a fresh one, so both can go
            // out in the same batch. The pair of ids is kept for the event at the end.
            send.append(page->CreateDereferenceAnnotation(annotation->Id()));
            record.AnnotationId = Data::NewCloudId();
            idChanges.append({annotation->Id(), record.AnnotationId});
            send.append(record);
        } else {
            continue;
        }
        // The record goes out as the next revision of what the page holds.
        if (const auto current = page->GetAnnotation(record.AnnotationId)) {
            record.Revision = current->Revision;
            AnnotationDtoExtensions::Touch(record);
            // send holds copies, so the new revision in record has to be written back to the
            // queued entry by id. A record with a freshly made id is not on the page yet and does
            // not get here.
            for (auto& queued : send)
                if (queued.AnnotationId == record.AnnotationId)
                    queued = record;
        }
    }
    // The event waits for this write, so listeners hear of a new id only once the page has been
    // given the record that carries it.
    auto adding = page->AddAnnotations(std::move(send), true);
    co_await adding;
    if (!idChanges.isEmpty())
        AnnotationIdChanged.Raise(Shared::Document::Cloud::AnnotationIdChangedEventArgs(idChanges));
}

// Builds the cloud record from a data copy of the annotation. Under version 1 it takes the id of
// the record the page holds, if there is one, and is touched; otherwise it gets a new id, with a
// dereference for the old one. An empty Record means the annotation could not be converted.
OnlineDocument::ReferenceRecords OnlineDocument::GetReferenceAnnotationDto(const Ptr<Shared::Document::Annotations::IDocumentAnnotation>& annotation)
{
    const auto& page = PageOf(PageNumberOf(annotation->Page()));
    const auto data = Shared::Document::Data::DataAnnotationBase::CreateFrom(annotation, true, false);
    ReferenceRecords records;
    if (!data)
        return records;
    records.Record = DataPageElementBaseExtensions::ToCloudDto(*data, *page, CurrentUserId());
    if (!records.Record)
        return records;
    if (AnnotationProcessingVersion() == 1) {
        if (const auto cached = page->GetAnnotation(annotation->Id()))
            records.Record->AnnotationId = cached->AnnotationId;
        AnnotationDtoExtensions::Touch(*records.Record);
    } else {
        records.Record->AnnotationId = Data::NewCloudId();
        records.Dereference = page->CreateDereferenceAnnotation(annotation->Id());
    }
    return records;
}

// Tells the page about the id pair, then adds the records, then raises the document event; keep
// that order. The pair is announced under version 1 as well, where no dereference is sent.
void OnlineDocument::UpdateReferenceAnnotation(const Ptr<Shared::Document::Annotations::IDocumentAnnotation>& annotation)
{
    const auto records = GetReferenceAnnotationDto(annotation);
    if (!records.Record)
        return;
    const auto& page = PageOf(PageNumberOf(annotation->Page()));
    const QList<QPair<QString, QString>> change = {{annotation->Id(), records.Record->AnnotationId}};
    page->SendIdChanges(change);
    if (!records.Dereference) {
        auto adding = page->AddAnnotation(*records.Record, true);
        Shared::Types::Async::BlockingWait(adding);
    } else {
        auto adding = page->AddAnnotations({*records.Record, *records.Dereference}, true);
        Shared::Types::Async::BlockingWait(adding);
    }
    AnnotationIdChanged.Raise(Shared::Document::Cloud::AnnotationIdChangedEventArgs(change));
}

// The batch form of GetReferenceAnnotationDto: uploads and id changes are added to the caller's
// collections, to be sent along with the records. An annotation on a cloud page needs no
// conversion, so its held record is cloned and touched, its id stays and idChanges gets no entry.
OnlineDocument::ReferenceRecords
OnlineDocument::GetReferenceAnnotationHelper(const Ptr<Shared::Document::Annotations::IDocumentAnnotation>& annotation,
                                             QList<Data::ResourceUploadDto>& resources, IdChangeMap& idChanges)
{
    const auto pageNumber = PageNumberOf(annotation->Page());
    const auto& page = PageOf(pageNumber);
    ReferenceRecords records;
    if (std::dynamic_pointer_cast<Shared::Document::Cloud::IOnlinePage>(annotation->Page())) {
        if (const auto cached = page->GetAnnotation(annotation->Id())) {
            auto record = AnnotationDtoExtensions::Clone(*cached);
            records.Record = AnnotationDtoExtensions::Touch(record);
        }
        return records;
    }
    const auto data = Shared::Document::Data::DataAnnotationBase::CreateFrom(annotation, true, false);
    if (!data)
        return records;
    records.Record = DataPageElementBaseExtensions::ToCloudDto(*data, *page, CurrentUserId());
    if (!records.Record)
        return records;
    auto& record = *records.Record;
    // Blocks until the upload is there. This runs before the id is replaced below, so GetResource
    // sees the id from the conversion.
    if (!record.ResourceReferences.isEmpty())
        resources.append(WaitFor(page->GetResource(record, data)));
    if (AnnotationProcessingVersion() == 1) {
        if (const auto cached = page->GetAnnotation(annotation->Id()))
            record.AnnotationId = cached->AnnotationId;
        AnnotationDtoExtensions::Touch(record);
    } else {
        record.AnnotationId = Data::NewCloudId();
        const auto markup = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentMarkup>(annotation);
        // The first annotation changed in the batch lends its new id to the group. With two
        // grouped markups, the first gets id N1 while idChanges is empty, so its GroupId is N1;
        // the second gets id N2 and reads N1 from the pair stored for the first.
        if (markup && markup->IsInGroup())
            record.GroupId = idChanges.isEmpty() || idChanges.first().second.isEmpty() ? record.AnnotationId
                                                                                         : idChanges.first().second.first().second;
        records.Dereference = page->CreateDereferenceAnnotation(annotation->Id());
    }
    // Comes last because the group choice above reads idChanges as it stood before this
    // annotation.
    GroupOf(idChanges, static_cast<std::int32_t>(pageNumber)).append({annotation->Id(), record.AnnotationId});
    return records;
}

// Puts groupId into each record, over any group the helper chose. Records and uploads are gathered
// per page before the first write, so each page gets them in a single AddAnnotations call.
void OnlineDocument::UpdateGroupElements(const QList<Ptr<Shared::Document::Annotations::IDocumentAnnotation>>& annotations,
                                         const QString& groupId)
{
    QList<QPair<std::int32_t, QPair<QList<Data::AnnotationDto>, QList<Data::ResourceUploadDto>>>> entries;
    IdChangeMap idChanges;
    for (const auto& annotation : annotations) {
        const auto pageNumber = static_cast<std::int32_t>(PageNumberOf(annotation->Page()));
        const auto& page = PageOf(pageNumber);
        auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == pageNumber; });
        if (found == entries.end()) {
            entries.append(qMakePair(pageNumber, QPair<QList<Data::AnnotationDto>, QList<Data::ResourceUploadDto>>()));
            found = entries.end() - 1;
        }
        auto& entry = found->second;
        auto records = GetReferenceAnnotationHelper(annotation, entry.second, idChanges);
        if (!records.Record)
            continue;
        if (records.Dereference)
            entry.first.append(page->CreateDereferenceAnnotation(annotation->Id()));
        records.Record->GroupId = groupId;
        entry.first.append(*records.Record);
    }
    FireAnnotationPageChanges(idChanges);
    for (const auto& [pageNumber, entry] : entries) {
        auto adding = PageOf(pageNumber)->AddAnnotations(entry.first, true, entry.second);
        Shared::Types::Async::BlockingWait(adding);
    }
    FireAnnotationDocumentChanges(idChanges);
}

// Each page gets just its own pairs. Callers run this before they add the records that use the new
// ids.
void OnlineDocument::FireAnnotationPageChanges(const IdChangeMap& idChanges)
{
    for (const auto& [pageNumber, changes] : idChanges)
        PageOf(pageNumber)->SendIdChanges(changes);
}

// Merges the changes of all pages into one event, and raises none when no id changed.
void OnlineDocument::FireAnnotationDocumentChanges(const IdChangeMap& idChanges)
{
    QList<QPair<QString, QString>> all;
    for (const auto& entry : idChanges)
        all.append(entry.second);
    if (!idChanges.isEmpty())
        AnnotationIdChanged.Raise(Shared::Document::Cloud::AnnotationIdChangedEventArgs(all));
}

// Checks the range itself, so an annotation without a page gives false where PageOf would throw.
// True means that the page with that number holds a record under the annotation's id.
bool OnlineDocument::IsInDocument(const Ptr<Shared::Document::Annotations::IDocumentAnnotation>& annotation) const
{
    const auto pageNumber = PageNumberOf(annotation->Page());
    if (pageNumber < 1 || pageNumber > PageSlots())
        return false;
    return PageAtIndex(static_cast<qsizetype>(pageNumber - 1))->GetAnnotation(annotation->Id()).has_value();
}

} // namespace Kestrova::Cloud::Model
