/*
 * Turns the cloud records of one page into what is shown on it and keeps the two in step.
 * UpdateAnnotations sorts valid records into four layers, gets each layer's changes, then applies
 * them: flattened records and references to the PDF document, regular ones to online annotation
 * objects. Its first run also places the PDF's own annotations. Those taken out of the PDF are
 * kept as data, so later records can bring them back. UpdateAnnotations and the readers of the
 * lists take _mutex; the placing and applying steps take no lock and rely on UpdateAnnotations
 * holding it.
 */
#include "Kv.Cloud/Model/OnlineAnnotationCache.h"

#include "Kv.Cloud/Data/AnnotationDtoExtensions.h"
#include "Kv.Cloud/Model/Annotations/OnlineAnnotation.h"

#include "Kv.DataModel/Cloud/Extensions/CloudEnumerationExtensions.h"

#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Data/DataAnnotationBase.h"
#include "Kv.Shared.Document/Data/DataPdfReference.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <QSet>

#include <algorithm>

namespace Kestrova::Cloud::Model {

namespace annotation_cache {

using Enumerations::CloudAnnotationType;
using ElementList = QList<std::shared_ptr<Shared::Document::Elements::IDocumentElement>>;

// Two kinds of data carry an id that records can refer to; another kind, or null, gives an empty
// string.
QString DataId(const std::shared_ptr<Shared::Document::Data::DataPageElementBase>& data)
{
    if (const auto annotation = std::dynamic_pointer_cast<Shared::Document::Data::DataAnnotationBase>(data))
        return annotation->Id();
    if (const auto reference = std::dynamic_pointer_cast<Shared::Document::Data::DataPdfReference>(data))
        return reference->Id();
    return {};
}

QSet<QString> ReferenceIds(const QList<Data::AnnotationDto>& records)
{
    QSet<QString> ids;
    for (const auto& record : records)
        ids.insert(record.ReferenceId);
    return ids;
}

QSet<QString> AnnotationIds(const QList<Data::AnnotationDto>& records)
{
    QSet<QString> ids;
    for (const auto& record : records)
        ids.insert(record.AnnotationId);
    return ids;
}

// The pointer leads into the caller's list, so it holds only while that list lives unchanged. Null
// means no record has the id.
const Data::AnnotationDto* FindById(const QList<Data::AnnotationDto>& records, const QString& id)
{
    for (const auto& record : records)
        if (record.AnnotationId == id)
            return &record;
    return nullptr;
}

Shared::Types::Geometry::Matrix2D MatrixOf(const Data::AnnotationDto& record)
{
    return Matrix3x2DtoExtensions::ToMatrix2D(record.Matrix);
}

// A list of annotation pointers does not convert to a list of element pointers, so they are copied
// one by one. Order and objects stay the same.
ElementList AsElements(const OnlineAnnotationCache::AnnotationList& annotations)
{
    ElementList elements;
    for (const auto& annotation : annotations)
        elements.append(annotation);
    return elements;
}

} // namespace annotation_cache

using namespace annotation_cache;

// Wraps a fixed page in a source that returns it each time, so the cache keeps that page alive.
// The null check sits in the capture and therefore runs before the other constructor is entered.
OnlineAnnotationCache::OnlineAnnotationCache(std::shared_ptr<Shared::Document::IPage> pdfPage, QString documentId,
                                             QString pageId, std::weak_ptr<Shared::Document::IPage> onlinePage,
                                             std::function<std::int32_t()> processingVersion)
    : OnlineAnnotationCache(
          [page = pdfPage ? pdfPage : throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("pdfPage"))] {
              return page;
          },
          std::move(documentId), std::move(pageId), std::move(onlinePage), std::move(processingVersion))
{
}

OnlineAnnotationCache::OnlineAnnotationCache(PdfPageSource pdfPage, QString documentId, QString pageId,
                                             std::weak_ptr<Shared::Document::IPage> onlinePage,
                                             std::function<std::int32_t()> processingVersion)
    : _pdfPage(std::move(pdfPage))
    , _documentId(std::move(documentId))
    , _pageId(std::move(pageId))
    , _onlinePage(std::move(onlinePage))
    , _processingVersion(std::move(processingVersion))
{
    if (!_pdfPage)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("pdfPage"));
    // The cloud page must be alive now, but the cache does not keep it so. If it goes away later,
    // ApplyRegular builds no new annotations.
    if (_onlinePage.expired())
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("A cloud page is required"),
                                                           QStringLiteral("onlinePage"));
}

// The type is tested before the flattened flag, so a flattened reference still lands in the
// reference layer. GetSearchableAnnotations therefore has to test the flag on references itself.
OnlineAnnotationCache::Layer OnlineAnnotationCache::GetLayer(const Data::AnnotationDto& annotation)
{
    if (annotation.Type == CloudAnnotationType::DocumentReference)
        return Layer::Reference;
    if (annotation.Type == CloudAnnotationType::DocumentDereference)
        return Layer::Dereference;
    return annotation.IsFlattened ? Layer::Flattened : Layer::Regular;
}

// Asks the source anew at each call, since the PDF may have been closed in between. Callers get a
// page or an exception, never null.
std::shared_ptr<Shared::Document::IPage> OnlineAnnotationCache::PdfPage() const
{
    auto page = _pdfPage();
    if (!page)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The page's PDF is closed"));
    return page;
}

std::shared_ptr<Shared::Document::IDocument> OnlineAnnotationCache::PdfDocument() const
{
    return PdfPage()->Document();
}

// Takes the page's whole list, not a delta: records missing from it count as removed. Records that
// fail IsValid for this document are dropped before they reach a layer. The result leaves
// flattened changes out.
OnlineAnnotationCache::Changes OnlineAnnotationCache::UpdateAnnotations(const QList<Data::AnnotationDto>& annotations)
{
    std::lock_guard lock(_mutex);
    _allAnnotations.clear();
    for (const auto& record : annotations)
        if (Cloud::Data::AnnotationDtoExtensions::IsValid(record, _documentId))
            _allAnnotations.append(record);

    QList<Data::AnnotationDto> flattened, references, regular, dereferences;
    for (const auto& record : _allAnnotations) {
        switch (GetLayer(record)) {
        case Layer::Flattened: flattened.append(record); break;
        case Layer::Reference: references.append(record); break;
        case Layer::Dereference: dereferences.append(record); break;
        case Layer::Regular: regular.append(record); break;
        }
    }
    // A reference wins over a dereference of the same PDF annotation.
    const auto referenced = ReferenceIds(references);
    dereferences.removeIf([&](const Data::AnnotationDto& record) { return referenced.contains(record.ReferenceId); });

    // Must be read before the layer is updated. ApplyReferences needs the old matrices to undo
    // earlier moves, and the update replaces them.
    const auto previousReferences = _referenceLayer.Annotations();
    const auto flattenedChanges = _flattenedLayer.UpdateAnnotations(flattened);
    const auto referenceChanges = _referenceLayer.UpdateAnnotations(references);
    const auto dereferenceChanges = _dereferenceLayer.UpdateAnnotations(dereferences);
    const auto regularChanges = _regularLayer.UpdateAnnotations(regular);

    // Without a version source this is 0, which takes neither the branches for 1 nor those for 2.
    const auto version = _processingVersion ? _processingVersion() : 0;
    // Remembered here because placing sets _initialized, and ApplyReferences must still know that
    // it happened in this call.
    const bool placing = !_initialized;
    if (placing)
        PlaceReferenceAnnotations(version);

    Changes result;
    ApplyFlattened(flattenedChanges, result);
    ApplyReferences(referenceChanges, dereferenceChanges, previousReferences, version, placing, result);
    ApplyRegular(regularChanges, result);

    // Runs last, when new and changed records are in the list. Being stable, it keeps equal orders
    // in sequence: A with 2, B with 1 and C with 2 become B, A, C.
    std::stable_sort(_onlineAnnotations.begin(), _onlineAnnotations.end(),
                     [](const auto& a, const auto& b) { return a->Annotation().ZOrder < b->Annotation().ZOrder; });
    return result;
}

// Brings the PDF's own annotations into line with the first set of records: removes those not to
// be shown, then moves the referenced ones. It must run once, because a second run would apply the
// matrices on top of the first move.
void OnlineAnnotationCache::PlaceReferenceAnnotations(std::int32_t version)
{
    const auto document = PdfDocument();
    const auto shown = PdfPage()->SearchAnnotations(Shared::Document::AnnotationQuery());
    const auto references = _referenceLayer.Annotations();
    const auto referenced = ReferenceIds(references);

    AnnotationList marked;
    // An annotation can qualify through both the version rule and a dereference, so it is listed
    // just once for removal.
    const auto mark = [&](const AnnotationPtr& annotation) {
        if (annotation && !marked.contains(annotation))
            marked.append(annotation);
    };
    // In version 1 a PDF annotation stays only when a reference names it. With P and Q on the page
    // and a reference to P, Q is removed. In other versions both stay unless dereferenced.
    if (version == 1)
        for (const auto& annotation : shown)
            if (!referenced.contains(annotation->Id()))
                mark(annotation);
    for (const auto& record : _dereferenceLayer.Annotations()) {
        const auto found = std::find_if(shown.begin(), shown.end(),
                                        [&](const auto& annotation) { return annotation->Id() == record.ReferenceId; });
        if (found != shown.end())
            mark(*found);
    }
    // The returned data is the way back: ApplyReferences looks there when a record asks for an
    // annotation again.
    if (document && !marked.isEmpty())
        _deletedReferenceAnnotations = document->RemoveElements(AsElements(marked));

    // Searched again after the removal, so the list holds what is left. FindShown reads this list,
    // so it must be filled before the loop below.
    _referenceAnnotations = PdfPage()->SearchAnnotations(Shared::Document::AnnotationQuery());
    if (document)
        for (const auto& record : references)
            if (const auto annotation = FindShown(record.ReferenceId))
                document->TransformElements({annotation}, MatrixOf(record));
    _initialized = true;
}

OnlineAnnotationCache::AnnotationPtr OnlineAnnotationCache::FindShown(const QString& id) const
{
    for (const auto& annotation : _referenceAnnotations)
        if (annotation->Id() == id)
            return annotation;
    return nullptr;
}

// Flattened records become elements of the PDF document itself. Without a document nothing is
// done, and records for which ToData gives null are skipped.
void OnlineAnnotationCache::ApplyFlattened(const AnnotationChanges& changes, Changes& result)
{
    const auto document = PdfDocument();
    if (!document)
        return;
    (void)result;
    DataList added;
    for (const auto& record : changes.Added)
        if (auto data = Cloud::Data::AnnotationDtoExtensions::ToData(record, PdfPage(), _documentId))
            added.append(data);
    if (!added.isEmpty())
        for (const auto& element : document->AddElements(added))
            if (auto annotation = std::dynamic_pointer_cast<Shared::Document::Annotations::IDocumentAnnotation>(element))
                _flattenedAnnotations.append(annotation);

    // Removed ones leave the list too, or a later removal would remove them again.
    const auto removedIds = AnnotationIds(changes.Removed);
    AnnotationList removed;
    for (const auto& annotation : _flattenedAnnotations)
        if (removedIds.contains(annotation->Id()))
            removed.append(annotation);
    if (!removed.isEmpty()) {
        _flattenedAnnotations.removeIf([&](const AnnotationPtr& annotation) { return removed.contains(annotation); });
        document->RemoveElements(AsElements(removed));
    }

    DataList modified;
    for (const auto& record : changes.Modified)
        if (auto data = Cloud::Data::AnnotationDtoExtensions::ToData(record, PdfPage(), _documentId))
            modified.append(data);
    if (!modified.isEmpty())
        document->UpdateElements(modified);
}

// Carries reference and dereference changes over to the PDF's annotations in a fixed order: put
// back, hide, then move. Putting back comes first so that a returning annotation can be found by
// FindShown and moved in the same call.
void OnlineAnnotationCache::ApplyReferences(const AnnotationChanges& references,
                                            const AnnotationChanges& dereferences,
                                            const QList<Data::AnnotationDto>& previousReferences,
                                            std::int32_t version, bool placed, Changes& result)
{
    const auto document = PdfDocument();
    if (!document)
        return;

    DataList putBack;
    // An annotation comes back when a reference to it appears or its dereference goes away. The
    // contains check matters when both happen at once, or it would be added twice.
    const auto take = [&](const QSet<QString>& ids) {
        for (const auto& data : std::as_const(_deletedReferenceAnnotations))
            if (ids.contains(DataId(data)) && !putBack.contains(data))
                putBack.append(data);
    };
    take(ReferenceIds(references.Added));
    take(ReferenceIds(dereferences.Removed));

    AnnotationList toRemove;
    const auto hide = [&](const QSet<QString>& ids) {
        for (const auto& annotation : std::as_const(_referenceAnnotations))
            if (ids.contains(annotation->Id()) && !toRemove.contains(annotation))
                toRemove.append(annotation);
    };
    // Version 1 hides an annotation that loses its reference; version 2 leaves it shown and moves
    // it back further down.
    if (version == 1)
        hide(ReferenceIds(references.Removed));
    hide(ReferenceIds(dereferences.Added));

    if (!putBack.isEmpty()) {
        for (const auto& data : putBack)
            data->SetIndex(-1);
        // The list takes the elements returned here, since the earlier annotation objects were
        // dropped from it when they were removed.
        for (const auto& element : document->AddElements(putBack))
            if (auto annotation = std::dynamic_pointer_cast<Shared::Document::Annotations::IDocumentAnnotation>(element)) {
                _referenceAnnotations.append(annotation);
                result.Added.append(annotation);
            }
        // Data that is back in the document leaves the store, or a later change could add it a
        // second time.
        _deletedReferenceAnnotations.removeIf([&](const auto& data) { return putBack.contains(data); });
    }
    if (!toRemove.isEmpty()) {
        _referenceAnnotations.removeIf([&](const AnnotationPtr& annotation) { return toRemove.contains(annotation); });
        // The data is stored again, so hiding can be undone by a later update.
        _deletedReferenceAnnotations.append(document->RemoveElements(AsElements(toRemove)));
        result.Removed.append(toRemove);
    }

    // The placing has already moved this list's references once.
    auto replace = references.Modified;
    // Outside version 1, a reference that arrives after the placing still needs its first move.
    if (version != 1 && !placed)
        replace.append(references.Added);
    for (const auto& record : replace) {
        const auto annotation = FindShown(record.ReferenceId);
        if (!annotation)
            continue;
        // The annotation still stands where the old matrix put it, so that move is undone first.
        // With an old shift of 10 and a new one of 15, it goes back 10 and forward 15, ending at
        // 15 rather than 25. A newly added record has no previous one and just gets its own
        // matrix.
        if (const auto previous = FindById(previousReferences, record.AnnotationId))
            document->TransformElements({annotation}, MatrixOf(*previous).Inverse());
        document->TransformElements({annotation}, MatrixOf(record));
        result.Modified.append(annotation);
    }
    if (version == 2)
        for (const auto& record : references.Removed) {
            // The record has already left the layer, so its matrix comes from the list saved
            // before the update. The inverse returns the annotation to its place in the PDF, and
            // it counts as modified because it stays visible.
            const auto previous = FindById(previousReferences, record.AnnotationId);
            const auto annotation = FindShown(record.ReferenceId);
            if (!previous || !annotation)
                continue;
            document->TransformElements({annotation}, MatrixOf(*previous).Inverse());
            result.Modified.append(annotation);
        }
}

// Keeps one online annotation object for each regular record that could be built. These live
// beside the PDF and do not touch its document.
void OnlineAnnotationCache::ApplyRegular(const AnnotationChanges& changes, Changes& result)
{
    const auto removedIds = AnnotationIds(changes.Removed);
    // Collected before the list is pruned, as the objects could not be found in it afterwards.
    for (const auto& annotation : std::as_const(_onlineAnnotations))
        if (removedIds.contains(annotation->Annotation().AnnotationId))
            result.Removed.append(annotation);
    _onlineAnnotations.removeIf(
        [&](const OnlineAnnotationPtr& annotation) { return removedIds.contains(annotation->Annotation().AnnotationId); });

    const auto page = _onlinePage.lock();
    // Gives null when the cloud page is gone or the record yields no annotation; such records are
    // left out of the list.
    const auto build = [&](const Data::AnnotationDto& record) -> OnlineAnnotationPtr {
        return page ? Cloud::Data::AnnotationDtoExtensions::ToAnnotation(record, page, _documentId) : nullptr;
    };
    for (const auto& record : changes.Added)
        if (auto annotation = build(record)) {
            _onlineAnnotations.append(annotation);
            result.Added.append(annotation);
        }
    for (const auto& record : changes.Modified) {
        const auto found = std::find_if(_onlineAnnotations.begin(), _onlineAnnotations.end(), [&](const auto& annotation) {
            return annotation->Annotation().AnnotationId == record.AnnotationId;
        });
        // A known object takes the new record in place, so pointers handed out earlier still refer
        // to the shown annotation.
        if (found != _onlineAnnotations.end()) {
            (*found)->SetAnnotation(record);
            result.Modified.append(*found);
        } else if (auto annotation = build(record)) {
            _onlineAnnotations.append(annotation);
        }
    }
}

// Accepts either the record's own id or the id of the PDF annotation it refers to. The first match
// in list order is returned as a copy, usable after the lock ends.
std::optional<Data::AnnotationDto> OnlineAnnotationCache::GetAnnotation(const QString& id) const
{
    std::lock_guard lock(_mutex);
    for (const auto& record : _allAnnotations)
        if (record.AnnotationId == id || record.ReferenceId == id)
            return record;
    return std::nullopt;
}

OnlineAnnotationCache::OnlineAnnotationPtr OnlineAnnotationCache::GetOnlineAnnotation(const QString& id) const
{
    std::lock_guard lock(_mutex);
    for (const auto& annotation : _onlineAnnotations)
        if (annotation->Annotation().AnnotationId == id)
            return annotation;
    return nullptr;
}

QList<QString> OnlineAnnotationCache::GetAnnotationGroupMemberIds(const QString& annotationId) const
{
    // GetAnnotation takes _mutex itself, so it must finish before the lock below is taken. An
    // unknown id gives an empty list.
    const auto found = GetAnnotation(annotationId);
    if (!found)
        return {};
    std::lock_guard lock(_mutex);
    QList<QString> ids;
    for (const auto& record : _allAnnotations)
        if (record.GroupId == found->GroupId)
            ids.append(record.AnnotationId);
    return ids;
}

OnlineAnnotationCache::AnnotationList OnlineAnnotationCache::GetSearchableAnnotations() const
{
    std::lock_guard lock(_mutex);
    // Before the first placing, the PDF's annotations have not been matched with the records, so
    // nothing is offered for searching.
    if (!_initialized)
        return {};
    AnnotationList searchable;
    for (const auto& annotation : _onlineAnnotations)
        if (!annotation->Annotation().IsFlattened)
            searchable.append(annotation);
    // The PDF annotation does not tell whether its cloud record is flattened, so the ids are
    // gathered from the reference layer. Those annotations and snapshots are left out below.
    QSet<QString> flattenedReferences;
    for (const auto& record : _referenceLayer.Annotations())
        if (record.IsFlattened)
            flattenedReferences.insert(record.ReferenceId);
    for (const auto& annotation : _referenceAnnotations)
        if (annotation->Type() != Shared::Document::Annotations::AnnotationType::Snapshot &&
            !flattenedReferences.contains(annotation->Id()))
            searchable.append(annotation);
    return searchable;
}

bool OnlineAnnotationCache::HasAnnotations() const
{
    {
        // Held just for the record check. The PDF page is asked after it ends, so other readers
        // need not wait for that.
        std::lock_guard lock(_mutex);
        if (!_allAnnotations.isEmpty())
            return true;
    }
    return PdfPage()->HasAnnotations();
}

QList<Data::AnnotationDto> OnlineAnnotationCache::AllAnnotations() const
{
    std::lock_guard lock(_mutex);
    return _allAnnotations;
}

QList<Data::AnnotationDto> OnlineAnnotationCache::RegularAnnotations() const
{
    std::lock_guard lock(_mutex);
    return _regularLayer.Annotations();
}

QList<Data::AnnotationDto> OnlineAnnotationCache::ReferenceAnnotations() const
{
    std::lock_guard lock(_mutex);
    return _referenceLayer.Annotations();
}

// The list is a copy, but its pointers are shared: later updates do not change the list, yet they
// can change the records inside the annotations.
QList<OnlineAnnotationCache::OnlineAnnotationPtr> OnlineAnnotationCache::OnlineAnnotations() const
{
    std::lock_guard lock(_mutex);
    return _onlineAnnotations;
}

} // namespace Kestrova::Cloud::Model
