/*
 * Carries out the document's editing commands on two stores, the cloud pages and the local PDF in
 * _pdf. Commands such as MoveElements and TransformElements first collect records per page, then
 * block on one page after another while these are added. Where a live cloud object was edited
 * through a copy, it takes the new record after that wait, through CommitEdits, and NotifyUpdate
 * follows. Annotations held by the PDF are changed there first and then sent as cloud records
 * built from the result.
 */
#include "Kv.Cloud/Model/OnlineDocument.h"

#include "Kv.Cloud/Data/AnnotationDtoExtensions.h"
#include "Kv.Cloud/Model/Annotations/OnlineAnnotation.h"
#include "Kv.Cloud/Model/Annotations/OnlineLine.h"
#include "Kv.Cloud/Model/Annotations/OnlineLink.h"
#include "Kv.Cloud/Model/Annotations/OnlinePolygon.h"
#include "Kv.Cloud/Model/OnlinePage.h"

#include "Kv.DataModel/Cloud/Data/CommandRecords.h"
#include "Kv.DataModel/Cloud/Extensions/CloudDtoExtensions.h"
#include "Kv.DataModel/Cloud/Extensions/CloudEnumerationExtensions.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/NotImplementedException.h"
#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Annotations/IDocumentLink.h"
#include "Kv.Shared.Document/Data/DataAnnotationBase.h"
#include "Kv.Shared.Document/Data/DataLink.h"
#include "Kv.Shared.Document/Data/DataPageElementBase.h"
#include "Kv.Shared.Document/Data/DataViewport.h"
#include "Kv.Shared.Document/IAnnotationEditArgs.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Markup/IDocumentLine.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"
#include "Kv.Shared.Document/Markup/IDocumentPolygon.h"
#include "Kv.Shared.Types/Async/BlockingWait.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/IDisposable.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace Kestrova::Cloud::Model {

namespace online_document_editing {

using Data::AnnotationDtoExtensions;
using Shared::Document::Objects::DocumentObjectType;
using Shared::Types::Async::BlockingWait;

// Gives the synchronous commands a coroutine's value. It must return by value: ClearAnnotations
// loops straight over the result, and a range-for keeps a returned value alive but not a local of
// this function.
template <typename T>
T Await(Shared::Types::Async::SharedTask<T> task)
{
    std::optional<T> result;
    auto keeping = [](Shared::Types::Async::SharedTask<T> inner, std::optional<T>& out) -> Shared::Types::Async::SharedTask<void> {
        out = co_await inner;
    };
    BlockingWait(keeping(std::move(task), result));
    return std::move(*result);
}

// Gives 0 for a missing page, which PageOf refuses with an exception, so the commands need no null
// check of their own.
std::int64_t NumberOf(const std::shared_ptr<Shared::Document::IPage>& page)
{
    return page ? static_cast<std::int64_t>(page->PageNumber()) : 0;
}

// Groups stand in the order their keys first appear, so two collections filled with the same
// sequence of keys line up by index. MoveElements relies on that. The reference is good only until
// another group is appended.
template <typename T>
QList<T>& EntryOf(QList<QPair<std::int32_t, QList<T>>>& groups, std::int32_t key)
{
    for (auto& group : groups)
        if (group.first == key)
            return group.second;
    groups.append(QPair<std::int32_t, QList<T>>(key, QList<T>()));
    return groups.last().second;
}

} // namespace online_document_editing

using namespace online_document_editing;

// Works in two passes: annotations are added page by page, then viewports set the calibration of
// their page. Other elements are passed over. The result lists annotations only, in the order of
// the page groups.
QList<std::shared_ptr<Shared::Document::Elements::IDocumentElement>>
OnlineDocument::AddElements(const QList<Ptr<Shared::Document::Data::DataPageElementBase>>& elements)
{
    QList<Ptr<Shared::Document::Data::DataPageElementBase>> annotations;
    for (const auto& element : elements)
        if (element && element->ObjectType() == DocumentObjectType::Annotation)
            annotations.append(element);
    QList<Ptr<Shared::Document::Elements::IDocumentElement>> added;
    for (const auto& [pageNumber, group] : SplitElementsIntoPages(annotations)) {
        const auto& page = PageOf(pageNumber);
        auto adding = page->AddElements(group);
        BlockingWait(adding);
        // The caller gets the page's live objects and not the data elements it passed in, so each
        // is looked up by id once the wait is over. One the page does not return is left out.
        for (const auto& element : group)
            if (const auto annotation = std::dynamic_pointer_cast<Shared::Document::Data::DataAnnotationBase>(element))
                if (const auto object = page->GetOnlineAnnotation(annotation->Id())) {
                    object->TouchDateModified();
                    added.append(object);
                }
    }
    for (const auto& element : elements) {
        // A null element gives a null viewport, so the test below ends before element is
        // dereferenced.
        const auto viewport = std::dynamic_pointer_cast<Shared::Document::Data::DataViewport>(element);
        if (!viewport || element->ObjectType() != DocumentObjectType::Viewport)
            continue;
        // A calibration needs a horizontal scale, so a viewport with none or an empty one throws.
        // The annotations of the first pass have already been added by then.
        const auto& scale = viewport->Measurement().ScaleX();
        if (!scale || scale->isEmpty())
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("Sequence contains no elements"));
        if (!_services.ToCalibration)
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("No calibration converter"));
        auto setting = PageOf(NumberOf(element->Page()))->SetCalibration(_services.ToCalibration(viewport->Measurement()));
        BlockingWait(setting);
    }
    return added;
}

// The copies are made after the pages have removed the elements, whose objects stay alive through
// the shared pointers in the argument. They come back in input order, not by page, and null
// elements are left out.
QList<std::shared_ptr<Shared::Document::Data::DataPageElementBase>>
OnlineDocument::RemoveElements(const QList<Ptr<Shared::Document::Elements::IDocumentElement>>& elements)
{
    for (const auto& [pageNumber, group] : SplitElementsIntoPages(elements)) {
        auto removing = PageOf(pageNumber)->RemoveElements(group);
        BlockingWait(removing);
    }
    QList<Ptr<Shared::Document::Data::DataPageElementBase>> copies;
    for (const auto& element : elements)
        if (element)
            copies.append(Shared::Document::Data::DataPageElementBase::CreateFrom(element, true));
    return copies;
}

// The first loop only plans and the later ones write, so an element that is not a cloud annotation
// throws before any page is written. A move within a page edits the annotation under its own id; a
// move to another page adds a copy under a new id and removes the original. The returned requests
// follow the order of items.
QList<Shared::Document::Elements::ElementMoveRequest>
OnlineDocument::MoveElements(const QList<Shared::Document::Elements::ElementMoveRequest>& items)
{
    using Request = Shared::Document::Elements::ElementMoveRequest;
    using Annotations::OnlineAnnotation;
    QList<Request> undo;
    QHash<QString, qsizetype> undoByCopyId;
    PageGroups<Ptr<OnlineAnnotation>> updates;
    PageGroups<Ptr<OnlineAnnotation>> moved;
    PageGroups<Ptr<Shared::Document::Elements::IDocumentElement>> removals;
    PageGroups<Data::AnnotationDto> additions;
    for (const auto& item : items) {
        const auto live = std::dynamic_pointer_cast<OnlineAnnotation>(item.Element());
        if (!live)
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("Only cloud annotations move in a cloud document"));
        const auto source = static_cast<std::int32_t>(NumberOf(live->Page()));
        const float zOrder = live->Annotation().ZOrder;
        // Undo needs the opposite offset: a move by (10, -5) is taken back by (-10, 5).
        const Shared::Types::Geometry::Point2D back(-item.Offset().X(), -item.Offset().Y());
        if (static_cast<std::int64_t>(item.TargetPage()) == source) {
            // The copy moves; the live object follows once the command is queued.
            const auto copy = EditableCopy(live);
            copy->Move(PageOf(source), item.Offset(), item.TargetIndex());
            // Both lists grow in step under the same page key, so entry j of updates[i] and of
            // moved[i] are the copy and the live object of one annotation. The commit further down
            // pairs them by index alone, so never add to one without the other.
            EntryOf(updates, source).append(copy);
            EntryOf(moved, source).append(live);
            undo.append(Request(live, static_cast<std::uint32_t>(source), back, zOrder));
            continue;
        }
        const auto& target = PageOf(item.TargetPage());
        auto record = AnnotationDtoExtensions::Clone(live->Annotation());
        // To the target page this is a new annotation, so it starts at revision 1 with its own id
        // and page id. The original still exists while the copy is being added, so the two must
        // not share an id.
        record.Revision = 1;
        record.AnnotationId = Data::NewCloudId();
        record.PageId = target->Id();
        // The translation is multiplied onto the record's matrix and does not replace it, so a
        // transform the annotation already had is kept.
        record.Matrix = Matrix2DExtensions::ToCloudDto(Matrix3x2DtoExtensions::ToMatrix2D(record.Matrix).Multiply(
            Shared::Types::Geometry::Matrix2D::CreateTranslation(item.Offset())));
        EntryOf(removals, source).append(live);
        EntryOf(additions, static_cast<std::int32_t>(item.TargetPage())).append(record);
        // The size is read before the append, so it is the index the next request will get: with
        // one request in undo, the map stores 1. That request has no element yet, because the live
        // copy can be fetched only after the target page has been written.
        undoByCopyId.insert(record.AnnotationId, undo.size());
        undo.append(Request(static_cast<std::uint32_t>(source), back, item.TargetIndex()));
    }
    // Copies go in before originals come out, so an exception while adding leaves the originals on
    // their pages.
    for (const auto& [pageNumber, records] : additions) {
        const auto& page = PageOf(pageNumber);
        // The copies come back through the page's stream: it must be subscribed.
        auto hydrating = page->HydrateAnnotations();
        BlockingWait(hydrating);
        auto adding = page->AddAnnotations(records, false);
        BlockingWait(adding);
        // Completes the undo requests planned above: each now points at the live copy on the
        // target page instead of the original, which is about to be removed.
        for (const auto& record : records)
            if (const auto found = undoByCopyId.constFind(record.AnnotationId); found != undoByCopyId.constEnd())
                undo[*found].SetElement(page->GetOnlineAnnotation(record.AnnotationId));
    }
    for (const auto& [pageNumber, group] : removals) {
        auto removing = PageOf(pageNumber)->RemoveElements(group);
        BlockingWait(removing);
    }
    // For each page the records are written first, then the live objects take them, and the page
    // is notified last, so whoever reacts to the notice finds the new state.
    for (qsizetype i = 0; i < updates.size(); ++i) {
        const auto& page = PageOf(updates[i].first);
        QList<Data::AnnotationDto> records;
        for (const auto& copy : updates[i].second)
            records.append(copy->Annotation());
        auto writing = page->AddAnnotations(records, true);
        BlockingWait(writing);
        QList<QPair<Ptr<OnlineAnnotation>, Data::AnnotationDto>> edits;
        Shared::Document::IPage::AnnotationList changed;
        for (qsizetype j = 0; j < records.size(); ++j) {
            edits.append({moved[i].second[j], records[j]});
            changed.append(moved[i].second[j]);
        }
        CommitEdits(edits);
        page->NotifyUpdate(changed);
    }
    return undo;
}

// A null element, or one that is not an annotation, throws during collection, before id changes
// are announced or records added. An annotation that cannot be turned into a record is skipped.
void OnlineDocument::TransformElements(const QList<Ptr<Shared::Document::Elements::IDocumentElement>>& elements,
                                       const Shared::Types::Geometry::Matrix2D& matrix)
{
    QList<QPair<std::int32_t, QPair<QList<Data::AnnotationDto>, QList<Data::ResourceUploadDto>>>> entries;
    IdChangeMap idChanges;
    for (const auto& element : elements) {
        const auto annotation = std::dynamic_pointer_cast<Shared::Document::Annotations::IDocumentAnnotation>(element);
        if (!annotation)
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("Only annotations transform in a cloud document"));
        const auto pageNumber = static_cast<std::int32_t>(NumberOf(annotation->Page()));
        auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == pageNumber; });
        if (found == entries.end()) {
            entries.append(qMakePair(pageNumber, QPair<QList<Data::AnnotationDto>, QList<Data::ResourceUploadDto>>()));
            // Appending can move the list's storage, so the old iterator must not be used again
            // and a new one is taken.
            found = entries.end() - 1;
        }
        auto& entry = found->second;
        auto records = GetReferenceAnnotationHelper(annotation, entry.second, idChanges);
        if (!records.Record)
            continue;
        if (records.Dereference)
            entry.first.append(PageOf(pageNumber)->CreateDereferenceAnnotation(annotation->Id()));
        auto& record = *records.Record;
        record.Matrix = Matrix2DExtensions::ToCloudDto(Matrix3x2DtoExtensions::ToMatrix2D(record.Matrix).Multiply(matrix));
        entry.first.append(record);
    }
    // Pages learn the new ids before the records that use them arrive; the document event waits
    // until all pages are written.
    FireAnnotationPageChanges(idChanges);
    for (const auto& [pageNumber, entry] : entries) {
        auto adding = PageOf(pageNumber)->AddAnnotations(entry.first, true, entry.second);
        BlockingWait(adding);
    }
    FireAnnotationDocumentChanges(idChanges);
}

// Splits the edits between cloud records and the local PDF, runs both, then sends the resulting
// records together, page by page. The returned undo arguments list the cloud edits first and the
// PDF edits after them, so their order can differ from that of args.
QList<std::shared_ptr<Shared::Document::IAnnotationEditArgs>>
OnlineDocument::EditAnnotations(const QList<Ptr<Shared::Document::IAnnotationEditArgs>>& args)
{
    QList<Ptr<Shared::Document::IAnnotationEditArgs>> cloudUndo;
    QList<Ptr<Shared::Document::IAnnotationEditArgs>> pdfArgs;
    QList<EditOutcome> edited;
    const auto version = AnnotationProcessingVersion();
    for (const auto& arg : args) {
        if (!arg)
            continue;
        const auto record = PageOf(arg->PageNumber())->GetAnnotation(arg->Id());
        // Under version 1 an edit goes to the PDF when the page's record has the type
        // DocumentReference; under other versions, when the page has no record for the id. A
        // version 1 edit without a record fits neither side and is skipped below.
        const bool toPdf = version == 1 ? record && record->Type == Enumerations::CloudAnnotationType::DocumentReference : !record;
        if (toPdf) {
            pdfArgs.append(arg);
            continue;
        }
        if (!record)
            continue;
        // The two tests are separate on purpose of their lists: a record can be sent even though
        // its result has no changes and so offers nothing to undo.
        auto outcome = EditAnnotation(arg);
        if (outcome.Result && outcome.Result->HasChanges())
            cloudUndo.append(outcome.Result);
        if (outcome.Annotation && outcome.Edited)
            edited.append(outcome);
    }
    // Must run before the loop below, which reads the annotations back from the PDF to build
    // records of their edited state.
    const auto pdfUndo = _pdf->EditAnnotations(pdfArgs);
    QHash<std::int32_t, QList<Data::ResourceUploadDto>> resources;
    IdChangeMap idChanges;
    QList<Data::AnnotationDto> pdfRecords;
    QList<Data::AnnotationDto> dereferences;
    for (const auto& undo : pdfUndo) {
        if (!undo)
            continue;
        const auto pdfPage = _pdf->GetPage(undo->PageNumber());
        if (!pdfPage)
            continue;
        Ptr<Shared::Document::Annotations::IDocumentAnnotation> annotation;
        // The undo arguments name their annotation just by page number and id, so the page is
        // searched for the object itself.
        for (const auto& candidate : pdfPage->SearchAnnotations(Shared::Document::AnnotationQuery()))
            if (candidate->Id() == undo->Id()) {
                annotation = candidate;
                break;
            }
        if (!annotation)
            continue;
        // Indexing resources creates an empty upload list the first time a page number comes up,
        // and the helper fills it in place. The write loop fetches it again by the same number.
        auto records = GetReferenceAnnotationHelper(annotation, resources[static_cast<std::int32_t>(undo->PageNumber())], idChanges);
        if (!records.Record)
            continue;
        // Undoing addresses the cloud record that now stands for it.
        undo->SetId(records.Record->AnnotationId);
        pdfRecords.append(*records.Record);
        if (records.Dereference)
            dereferences.append(*records.Dereference);
    }
    QList<Data::AnnotationDto> all;
    for (const auto& outcome : edited)
        all.append(*outcome.Edited);
    all.append(pdfRecords);
    all.append(dereferences);
    FireAnnotationPageChanges(idChanges);
    // Grouping goes by each record's page id, so a page gets its cloud edits, PDF records and
    // dereferences in one call, in that order.
    const auto groups = SplitAnnotationsIntoPages(all);
    for (const auto& [pageNumber, records] : groups) {
        auto adding = PageOf(pageNumber)->AddAnnotations(records, true, resources.value(pageNumber));
        BlockingWait(adding);
    }
    // Just the cloud edits have live objects waiting for their record; the PDF annotations were
    // changed directly by _pdf.
    if (!edited.isEmpty()) {
        QList<QPair<Ptr<Annotations::OnlineAnnotation>, Data::AnnotationDto>> edits;
        Shared::Document::IPage::AnnotationList changed;
        for (const auto& outcome : edited) {
            edits.append({outcome.Annotation, *outcome.Edited});
            changed.append(outcome.Annotation);
        }
        CommitEdits(edits);
        for (const auto& group : groups)
            PageOf(group.first)->NotifyUpdate(changed);
    }
    FireAnnotationDocumentChanges(idChanges);
    return cloudUndo + pdfUndo;
}

// The list is rebuilt with the base element type because SplitElementsIntoPages takes that one.
// Pages are sent in turn, each waited for.
void OnlineDocument::Update(const QList<Ptr<Shared::Document::Data::DataAnnotationBase>>& updates)
{
    QList<Ptr<Shared::Document::Data::DataPageElementBase>> elements(updates.begin(), updates.end());
    for (const auto& [pageNumber, group] : SplitElementsIntoPages(elements)) {
        auto sending = SendEdit(pageNumber, group);
        BlockingWait(sending);
    }
}

// Acts on cloud links only; another kind of link returns with nothing done. The command is queued
// here directly and does not pass through the page's AddAnnotations, so the revision and the live
// object have to be brought up to date here too.
void OnlineDocument::Update(const Ptr<Shared::Document::Annotations::IDocumentLink>& link, const Shared::Document::Data::DataLink& data)
{
    const auto online = std::dynamic_pointer_cast<Annotations::OnlineLink>(link);
    if (!online)
        return;
    const auto page = PageOf(NumberOf(online->Page()));
    auto copy = std::static_pointer_cast<Shared::Document::Data::DataLink>(data.Clone());
    auto converted = DataPageElementBaseExtensions::ToCloudDto(*copy, *page, CurrentUserId());
    if (!converted)
        return;
    // The command carries the revision after the one the link holds: a link at revision 4 is sent
    // as 5.
    converted->Revision = online->Annotation().Revision + 1;
    online->UpdateLinkData(*converted, page);
    QList<Data::UploadAnnotationDto> envelopes = {Data::UploadAnnotationDto(
        std::make_shared<Data::AnnotationChangeCommandDto>(*converted, Enumerations::AnnotationCommandType::UpdateAnnot))};
    auto queuing = _services.DataRepository->AddPendingAnnotationCommands(Id(), page->Id(), std::move(envelopes),
                                                                         QList<Data::ResourceUploadDto>());
    // The caller does not wait for the queue, so the live link already has the new data while the
    // command is still on its way.
    Shared::Types::Async::FireAndForget(std::move(queuing), QStringLiteral("Unable to queue a link update"));
}

// The common last step of ModifyShape and ModifyLinePoints for cloud objects. copy must come from
// live through EditableCopy, so that both stand for the same annotation id. The live object
// changes only after the page has taken the record.
void OnlineDocument::CommitEditedCopy(const Ptr<Annotations::OnlineAnnotation>& live,
                                      const Ptr<Annotations::OnlineAnnotation>& copy)
{
    const auto& page = PageOf(NumberOf(live->Page()));
    auto writing = page->AddAnnotation(copy->Annotation(), true);
    BlockingWait(writing);
    CommitEdits({{live, copy->Annotation()}});
    page->NotifyUpdate({live});
}

// A cloud polygon is reshaped as a copy and then committed. Other markup is changed in the PDF
// first, and UpdateReferenceAnnotation builds the cloud record from the changed markup, so those
// two calls cannot be swapped.
void OnlineDocument::ModifyShape(const Ptr<Shared::Document::Markup::IDocumentPolygon>& markup,
                                 const Shared::Types::Geometry::Polygon2D& shape)
{
    if (const auto online = std::dynamic_pointer_cast<Annotations::OnlinePolygon>(markup)) {
        const auto copy = std::dynamic_pointer_cast<Annotations::OnlinePolygon>(EditableCopy(online));
        copy->SetShape(shape);
        CommitEditedCopy(online, copy);
        return;
    }
    _pdf->ModifyShape(markup, shape);
    UpdateReferenceAnnotation(markup);
}

// Follows the same two routes as ModifyShape, again with the PDF edit ahead of the record that is
// built from it.
void OnlineDocument::ModifyLinePoints(const Ptr<Shared::Document::Markup::IDocumentLine>& markup,
                                      const Shared::Types::Geometry::Line2D& line)
{
    if (const auto online = std::dynamic_pointer_cast<Annotations::OnlineLine>(markup)) {
        const auto copy = std::dynamic_pointer_cast<Annotations::OnlineLine>(EditableCopy(online));
        copy->SetLine(line);
        CommitEditedCopy(online, copy);
        return;
    }
    _pdf->ModifyLinePoints(markup, line);
    UpdateReferenceAnnotation(markup);
}

// Markup for which the page holds no record is left out, and nothing is sent when none remains.
// The member with the lowest Index lends its id to the group. The sort is stable, so with indexes
// 7, 3, 3 the second markup passed in is chosen.
void OnlineDocument::GroupElements(const QList<Ptr<Shared::Document::Markup::IDocumentMarkup>>& elements)
{
    QList<Ptr<Shared::Document::Annotations::IDocumentAnnotation>> members;
    for (const auto& markup : elements)
        if (markup && IsInDocument(markup))
            members.append(markup);
    std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a->Index() < b->Index(); });
    if (members.isEmpty())
        return;
    UpdateGroupElements(members, members.first()->Id());
}

// Takes the same route as grouping, with a default QString in place of the group id. No sort is
// needed, since no member has to lend its id.
void OnlineDocument::UngroupElements(const QList<Ptr<Shared::Document::Markup::IDocumentMarkup>>& elements)
{
    QList<Ptr<Shared::Document::Annotations::IDocumentAnnotation>> members;
    for (const auto& markup : elements)
        if (markup)
            members.append(markup);
    UpdateGroupElements(members, QString());
}

// Works on copies of the held records, so the flag reaches a page only through AddAnnotations.
// Annotations that are null or have no record are skipped.
void OnlineDocument::FlattenAnnotations(const QList<Ptr<Shared::Document::Annotations::IDocumentAnnotation>>& annotations)
{
    PageGroups<Data::AnnotationDto> groups;
    for (const auto& annotation : annotations) {
        if (!annotation)
            continue;
        const auto pageNumber = static_cast<std::int32_t>(NumberOf(annotation->Page()));
        auto record = PageOf(pageNumber)->GetAnnotation(annotation->Id());
        if (!record)
            continue;
        record->IsFlattened = true;
        // A new revision, as every edit: the service refuses a command that
        // claims the revision before the one it holds.
        AnnotationDtoExtensions::Touch(*record);
        EntryOf(groups, pageNumber).append(*record);
    }
    for (const auto& [pageNumber, records] : groups) {
        auto adding = PageOf(pageNumber)->AddAnnotations(records, true);
        BlockingWait(adding);
    }
}

// Gathers the annotations of the chosen pages for the overload above. seen compares object
// addresses, so an object that comes up twice is taken once; the shared pointers in annotations
// keep the objects alive, so an address cannot be reused meanwhile.
void OnlineDocument::FlattenAnnotations(const QSet<std::uint32_t>& pages, bool)
{
    QList<Ptr<Shared::Document::Annotations::IDocumentAnnotation>> annotations;
    QSet<Shared::Document::Annotations::IDocumentAnnotation*> seen;
    const auto chosen = PagesWhere([&](const Data::DocumentPageDto& record) {
        return pages.contains(static_cast<std::uint32_t>(record.PageNumber));
    });
    for (const auto& page : chosen) {
        for (const auto& annotation : page->SearchAnnotations(Shared::Document::AnnotationQuery()))
            if (!seen.contains(annotation.get())) {
                seen.insert(annotation.get());
                annotations.append(annotation);
            }
    }
    FlattenAnnotations(annotations);
}

// Clears one page at a time and joins the copies the pages hand back. A QSet has no fixed order,
// so neither has the sequence of pages in the result.
QList<std::shared_ptr<Shared::Document::Data::DataPageElementBase>> OnlineDocument::ClearAnnotations(const QSet<std::uint32_t>& pages)
{
    QList<Ptr<Shared::Document::Data::DataPageElementBase>> copies;
    for (const auto number : pages)
        for (const auto& copy : Await(PageOf(number)->ClearAnnotations()))
            copies.append(copy);
    return copies;
}

// Lets the local PDF read the XFDF, then moves what it gained to the cloud pages. New annotations
// are told by id: with A and B on a page before the import and A, B and C after it, C is copied
// and taken out of the PDF again.
void OnlineDocument::ImportXfdf(const QString& content)
{
    const auto pdfPages = _pdf->GetPages();
    QList<QSet<QString>> before;
    for (const auto& page : pdfPages) {
        QSet<QString> ids;
        for (const auto& annotation : page->SearchAnnotations(Shared::Document::AnnotationQuery()))
            ids.insert(annotation->Id());
        before.append(ids);
    }
    _pdf->ImportXfdf(content);
    QList<Ptr<Shared::Document::Data::DataPageElementBase>> copies;
    for (qsizetype i = 0; i < pdfPages.size(); ++i) {
        QList<Ptr<Shared::Document::Elements::IDocumentElement>> imported;
        for (const auto& annotation : pdfPages[i]->SearchAnnotations(Shared::Document::AnnotationQuery()))
            if (!before[i].contains(annotation->Id())) {
                imported.append(annotation);
                // The copy is taken while the annotation is still in the PDF, ahead of the removal
                // below.
                copies.append(Shared::Document::Data::DataPageElementBase::CreateFrom(annotation, true));
            }
        if (!imported.isEmpty())
            _pdf->RemoveElements(imported);
    }
    // The new ids must be set before AddElements runs, because it finds each added annotation by
    // the id in its element.
    for (const auto& copy : copies)
        if (const auto annotation = std::dynamic_pointer_cast<Shared::Document::Data::DataAnnotationBase>(copy))
            annotation->SetId(Data::NewCloudId());
    AddElements(copies);
}

// Cloud annotations are merged into the local PDF just for the length of the export. The coroutine
// gets the document through shared_from_this(), so the document must be owned by a shared pointer.
// The gate is taken before the merge and is still held when the merge is disposed.
QString OnlineDocument::ExportXfdf()
{
    QString xfdf;
    auto exporting = [](std::shared_ptr<OnlineDocument> self, QString& out) -> Shared::Types::Async::SharedTask<void> {
        // As a save: nothing draws the local PDF while the cloud data is in it.
        auto gate = co_await self->_outputGate.LockWrite();
        auto merging = self->AddOnlineDataToPdf();
        const auto merge = co_await merging;
        std::exception_ptr failure;
        try {
            out = self->_pdf->ExportXfdf();
        } catch (...) {
            // The exception is kept instead of passed on at once, so that merge is disposed after
            // a failed export as after a good one; then it is thrown again.
            failure = std::current_exception();
        }
        if (merge)
            merge->Dispose();
        if (failure)
            std::rethrow_exception(failure);
    };
    BlockingWait(exporting(shared_from_this(), xfdf));
    return xfdf;
}

// Throws instead of returning quietly, so a caller cannot mistake the content for deleted.
void OnlineDocument::DeleteContent(const Ptr<Shared::Document::IPage>&, const Shared::Types::Geometry::Rectangle2D&,
                                   const Ptr<Shared::Document::Data::DataRedactionAppearance>&)
{
    throw Shared::Diagnostics::NotImplementedException(QStringLiteral("Content delete not supported for cloud"));
}

// An appearance gives an empty list here and no exception, so callers can loop over the result
// without a special case.
QList<std::shared_ptr<Shared::Document::Objects::IDocumentImage>>
OnlineDocument::GetImages(const Ptr<Shared::Document::Elements::IDocumentAppearance>&)
{
    return {};
}

} // namespace Kestrova::Cloud::Model
