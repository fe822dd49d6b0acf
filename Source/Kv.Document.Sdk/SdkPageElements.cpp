// The annotation members of an engine page and its element store over the
// page's /Annots and "VP" arrays.
#include "Kv.Document.Sdk/SdkPage.h"

#include "Kv.Document.Sdk/SdkAnnotations/SdkAnnotationBase.h"
#include "Kv.Document.Sdk/SdkAnnotations/SdkMarkupBase.h"
#include "Kv.Document.Sdk/SdkDocument.h"
#include "Kv.Document.Sdk/SdkElements/SdkViewport.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"
#include "Kv.Document.Sdk/SdkMarkup/SdkShapeBase.h"
#include "Kv.Document.Sdk/SdkPageAnnotationCache.h"

#include "Kestrova.PDF.SDK.UWP/InvalidObjectException.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/Data/DataAnnotationBase.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataViewport.h"
#include "Kv.Shared.Document/Elements/ElementChangeArgs.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"

#include <QUuid>

namespace Kestrova::Sdk {

using Shared::Document::Annotations::AnnotationType;
using Shared::Document::Elements::ElementChangeArgs;
using Shared::Document::Elements::IDocumentElement;
using Shared::Document::Objects::DocumentObjectType;
namespace Diagnostics = Shared::Diagnostics;

namespace {

// The cache lists hold SdkAnnotationBase pointers and the page interface wants its own element
// type, so each pointer is converted singly. The annotation objects themselves are shared, not
// cloned.
Shared::Document::IPage::AnnotationList ToList(const SdkPageAnnotationCache::AnnotationList& annotations)
{
    Shared::Document::IPage::AnnotationList out;
    out.reserve(annotations.size());
    for (const auto& a : annotations)
        out.append(a);
    return out;
}

// Marked noreturn so that the switches in Create and Find can end in it without returning a value.
[[noreturn]] void WrongKind(DocumentObjectType type)
{
    throw Diagnostics::ArgumentException(
        QStringLiteral("Elements of kind %1 are not kept by a page.").arg(static_cast<int>(type)), QStringLiteral("element"));
}

// An annotation that is missing or no longer live gives kAnnotUnknown instead of being asked for
// its subtype.
PdfAnnotSubtype SubtypeOf(const SdkAnnotationBase& annotation)
{
    const auto& annot = annotation.Annot();
    return annot && annot->IsLive() ? annot->GetSubtype() : kAnnotUnknown;
}

} // namespace

// Creates the cache on first use and hands the same one to later callers until
// ResetAnnotationCache drops it. A disposed page gives null, so every caller has to test the
// result.
std::shared_ptr<SdkPageAnnotationCache> SdkPage::AnnotationCache() const
{
    if (_isDisposed.load())
        return nullptr;
    // Held across both the test and the creation, so two threads arriving together cannot each
    // make a cache.
    std::lock_guard hold(_cacheMutex);
    if (!_annotationCache) {
        // The cache takes a non-const page, while this method is const so that const readers can
        // trigger the creation.
        const auto self = std::const_pointer_cast<SdkPage>(shared_from_this());
        _annotationCache = std::make_shared<SdkPageAnnotationCache>(_document.lock(), self);
    }
    return _annotationCache;
}

void SdkPage::ResetAnnotationCache()
{
    // The pointer is moved out under the lock and disposed after it is released, so Dispose does
    // not run while _cacheMutex is held. The next AnnotationCache call on a live page starts with
    // a fresh cache.
    std::shared_ptr<SdkPageAnnotationCache> cache;
    {
        std::lock_guard hold(_cacheMutex);
        cache = std::move(_annotationCache);
    }
    if (cache)
        cache->Dispose();
}

bool SdkPage::IsFastSearchAnnotationsAvailable() const
{
    const auto cache = AnnotationCache();
    return cache && cache->IsCacheConstructed();
}

void SdkPage::NotifyAnnotationsChanged(const ElementChangeArgs& args)
{
    if (AnnotationsChanged.HasSubscribers())
        AnnotationsChanged.Raise(shared_from_this(), args);
}

void SdkPage::NotifyAnnotationChanged(const std::shared_ptr<Shared::Document::Elements::IDocumentElement>& element,
                                      Shared::Document::Enumerations::PageElementAction action)
{
    // Tested before the arguments are built, which saves that work when nobody listens.
    if (!AnnotationsChanged.HasSubscribers())
        return;
    ElementChangeArgs args(action);
    args.AddElement(element);
    AnnotationsChanged.Raise(shared_from_this(), args);
}

void SdkPage::NotifyViewportsChanged(const ElementChangeArgs& args)
{
    if (ViewportsChanged.HasSubscribers())
        ViewportsChanged.Raise(shared_from_this(), args);
}

SdkPage::AnnotationList SdkPage::SearchAnnotations(const Shared::Document::AnnotationQuery& query, std::source_location)
{
    // Held as a shared pointer for the whole search, so the document outlives the lock scope taken
    // below.
    const auto document = _document.lock();
    const auto cache = AnnotationCache();
    if (!document || !cache)
        return {};
    // A fast lookup never waits: not for the cache, not for a writer.
    if (query.IsFastLookupOnly() && (!cache->IsCacheConstructed() || document->IsWriteLockTaken()))
        return {};
    AnnotationList found;
    {
        SdkLockScope scope = GetReadLock();
        // Disposal is tested again once the lock is held, since the page may have been disposed
        // while this thread waited for it.
        if (!scope || IsDisposed())
            return {};
        const AnnotationList all = ToList(cache->Annotations());
        Shared::Document::AnnotationQuery::ByType byType;
        const SdkPageAnnotationCache::ByType typed = cache->AnnotationsByType();
        for (auto it = typed.begin(); it != typed.end(); ++it)
            byType.insert(it.key(), ToList(it.value()));
        // Matches whose bounds have no dimensions are left out of the result.
        for (const auto& annotation : query.Run(all, std::move(byType)))
            if (annotation->Bounds().HasDimensions())
                found.append(annotation);
    }
    // Returned after the scope: the caller may edit while it walks them.
    return found;
}

// Returns the group of a markup in the order of the stored member ids. The result is empty if the
// markup is null or in no group, or if the lock or the cache is not to be had.
SdkPage::AnnotationList SdkPage::GetGroupMembers(const std::shared_ptr<Shared::Document::Markup::IDocumentMarkup>& markup)
{
    AnnotationList members;
    SdkLockScope scope = GetReadLock();
    const auto cache = AnnotationCache();
    if (!scope || !cache || !markup || !markup->IsInGroup())
        return members;
    // The lookups by id below need the full list, so this waits for the build, unlike a fast
    // search.
    cache->EnsureCacheIsConstructedSynchronously();
    QStringList ids = markup->GroupMemberIds();
    // A member may carry no id list of its own, in which case the list of its primary member is
    // used. If P is primary and lists B and C, asking for the group of B, whose own list is empty,
    // looks up P and returns B and C.
    if (ids.isEmpty() && markup->PrimaryGroupMemberId() != markup->Id()) {
        const auto primary =
            std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentMarkup>(cache->GetById(markup->PrimaryGroupMemberId()));
        if (primary)
            ids = primary->GroupMemberIds();
    }
    // Ids that the cache does not know are skipped, so the result can be shorter than the id list.
    for (const QString& id : ids)
        if (const auto found = cache->GetById(id))
            members.append(found);
    return members;
}

// Does not build the cache to get an answer: -1 means the count is not known yet or the page is
// gone, while 0 means a page without annotations.
std::int32_t SdkPage::GetAnnotationCount()
{
    SdkLockScope scope = GetReadLock();
    const auto cache = AnnotationCache();
    if (!scope || IsDisposed() || !cache || !cache->IsCacheConstructed())
        return -1;
    return cache->Count();
}

SdkPage::AnnotationList SdkPage::GetAllAnnotations()
{
    SdkLockScope scope = GetReadLock();
    const auto cache = AnnotationCache();
    if (!scope || IsDisposed() || !cache)
        return {};
    return ToList(cache->Annotations());
}

QList<std::shared_ptr<Shared::Document::Elements::IDocumentViewport>> SdkPage::SearchViewports()
{
    SdkLockScope scope = GetReadLock();
    if (!scope || IsDisposed())
        return {};
    // PopulateViewports locks _viewportMutex itself, so it has to return before the lock below is
    // taken. It also guarantees that _viewports holds a list, which makes the dereference valid.
    PopulateViewports();
    QList<std::shared_ptr<Shared::Document::Elements::IDocumentViewport>> out;
    std::lock_guard hold(_viewportMutex);
    for (const auto& viewport : *_viewports)
        out.append(viewport);
    return out;
}

// Nothing is awaited here: the task completes once the background construction has been requested,
// so the cache need not be ready by then. StopListening cancels that construction but keeps the
// cache object.
Shared::Types::Async::SharedTask<> SdkPage::StartListening()
{
    if (const auto cache = AnnotationCache())
        cache->ConstructCacheInBackground(true);
    co_return;
}

Shared::Types::Async::SharedTask<> SdkPage::StopListening()
{
    if (const auto cache = AnnotationCache())
        cache->CancelBackgroundCacheConstruction();
    co_return;
}

// Gives the engine document, or throws if the document or the engine page is gone. Several editing
// methods call it only for this check, ahead of their first change, so that a dead page is left
// untouched.
const PdfDoc& SdkPage::EngineDocument() const
{
    const auto document = _document.lock();
    const PdfDoc* doc = document ? document->Doc() : nullptr;
    if (!doc || !_sdkPage)
        throw InvalidObjectException();
    return *doc;
}

// The record's ObjectType has to agree with its class: the casts are to references, so a mismatch
// throws std::bad_cast.
std::shared_ptr<IDocumentElement> SdkPage::Create(const Shared::Document::Data::DataPageElementBase& element)
{
    switch (element.ObjectType()) {
    case DocumentObjectType::Annotation:
        return CreateAnnotation(dynamic_cast<const Shared::Document::Data::DataAnnotationBase&>(element));
    case DocumentObjectType::Viewport:
        return CreateViewport(dynamic_cast<const Shared::Document::Data::DataViewport&>(element));
    default:
        WrongKind(element.ObjectType());
    }
}

// Builds the annotation completely, enters it into /Annots and then into the cache. A failure
// before AddAnnot succeeds leaves both of them without the new entry.
std::shared_ptr<SdkAnnotationBase> SdkPage::CreateAnnotation(const Shared::Document::Data::DataAnnotationBase& record)
{
    const PdfDoc& doc = EngineDocument();
    const auto cache = AnnotationCache();
    if (!cache)
        throw InvalidObjectException();
    // Has to come before AddAnnot. A cache built afterwards would already collect the new entry,
    // and the Add below would then enter it a second time.
    cache->EnsureCacheIsConstructedSynchronously();
    const std::int32_t count = cache->Count();
    // Negative or past the end appends.
    const std::int32_t index = record.Index() < 0 || record.Index() > count ? count : record.Index();
    const std::shared_ptr<PdfAnnot> annot = SdkExtensions::CreateAnnotation(*_sdkPage, doc, record);
    std::shared_ptr<PdsStream> form;
    // A record with an appearance supplies the normal appearance itself; without one the engine is
    // asked to refresh it.
    if (const auto& appearance = record.Appearance())
        form = SdkExtensions::CreateAppearance(doc, *appearance);
    if (form)
        annot->SetAppearanceFromXObject(form.get(), kAppearanceNormal);
    else
        annot->RefreshAppearance();
    // Complete: only now does it enter /Annots.
    if (!_sdkPage->AddAnnot(index, annot.get()))
        throw InvalidObjectException();
    const auto self = shared_from_this();
    auto made = SdkAnnotationBase::CreateFrom(annot, self, &doc, index);
    cache->Add(made);
    return made;
}

void SdkPage::Attach(const std::shared_ptr<IDocumentElement>& element)
{
    if (!element)
        throw Diagnostics::ArgumentException(QStringLiteral("Value cannot be null."), QStringLiteral("element"));
    if (const auto annotation = std::dynamic_pointer_cast<SdkAnnotationBase>(element))
        return AttachAnnotation(annotation);
    if (const auto viewport = std::dynamic_pointer_cast<SdkViewport>(element))
        return AttachViewport(viewport);
    WrongKind(element->ObjectType());
}

// Enters an existing annotation object into this page. The engine goes first and the cache follows
// only on success, so a refused annotation does not show up in the cache.
void SdkPage::AttachAnnotation(const std::shared_ptr<SdkAnnotationBase>& annotation)
{
    (void)EngineDocument();
    const auto cache = AnnotationCache();
    if (!cache || !annotation->Annot())
        throw InvalidObjectException();
    // Built before the engine is changed, both for a correct Count and so that the build does not
    // collect the annotation that is added below.
    cache->EnsureCacheIsConstructedSynchronously();
    // Negative or past the end appends.
    if (annotation->Index() < 0 || annotation->Index() > cache->Count())
        annotation->SetIndex(cache->Count());
    if (!_sdkPage->AddAnnot(annotation->Index(), annotation->Annot().get()))
        throw InvalidObjectException();
    cache->Add(annotation);
    annotation->RefreshDictionary();
    annotation->SetPage(shared_from_this());
}

void SdkPage::Remove(const std::shared_ptr<IDocumentElement>& element)
{
    if (!element)
        throw Diagnostics::ArgumentException(QStringLiteral("Value cannot be null."), QStringLiteral("element"));
    if (const auto annotation = std::dynamic_pointer_cast<SdkAnnotationBase>(element))
        return RemoveAnnotation(annotation);
    if (const auto viewport = std::dynamic_pointer_cast<SdkViewport>(element))
        return RemoveViewport(viewport);
    WrongKind(element->ObjectType());
}

void SdkPage::RemoveAnnotation(const std::shared_ptr<SdkAnnotationBase>& annotation)
{
    (void)EngineDocument();
    const auto cache = AnnotationCache();
    if (!cache)
        throw InvalidObjectException();
    // The engine removes by position, not by object, so the annotation's Index must match its
    // current place in /Annots. The cache lets go of it only after the engine has succeeded.
    if (!_sdkPage->RemoveAnnot(annotation->Index(), 0))
        throw InvalidObjectException();
    cache->Remove(annotation);
}

// Looks up by kind and index alone; the ids are not compared. The result is the page's own object
// at that index, which need not be the element passed in.
std::shared_ptr<IDocumentElement> SdkPage::Find(const IDocumentElement& element)
{
    switch (element.ObjectType()) {
    case DocumentObjectType::Viewport:
        return ViewportAt(element.Index());
    case DocumentObjectType::Annotation:
        return Find(element.Index());
    default:
        WrongKind(element.ObjectType());
    }
}

std::shared_ptr<SdkAnnotationBase> SdkPage::Find(std::int32_t annotIndex)
{
    const auto cache = AnnotationCache();
    if (!cache)
        return nullptr;
    const auto all = cache->Annotations();
    // Relies on the cache list having the same order as /Annots, which the placeholders for
    // unreadable entries make possible. An index outside the list gives null instead of throwing.
    return annotIndex >= 0 && annotIndex < all.size() ? all[annotIndex] : nullptr;
}

void SdkPage::FlattenAnnotation(const std::shared_ptr<SdkAnnotationBase>& annotation)
{
    (void)EngineDocument();
    const auto cache = AnnotationCache();
    if (!cache || !annotation->Annot())
        throw InvalidObjectException();
    if (!_sdkPage->FlattenAnnot(annotation->Annot().get()))
        throw InvalidObjectException();
    cache->Remove(annotation);
}

// Flattens what it can and returns just the annotations that were flattened. One that the engine
// refuses stays on the page and in the cache, where FlattenAnnotation would throw.
QList<std::shared_ptr<SdkAnnotationBase>> SdkPage::FlattenAnnotations(bool includeForms)
{
    (void)EngineDocument();
    const auto cache = AnnotationCache();
    if (!cache)
        return {};
    QList<std::shared_ptr<SdkAnnotationBase>> flattened;
    for (const auto& annotation : cache->Annotations()) {
        const auto& annot = annotation->Annot();
        if (!annot || !annot->IsLive() || !annot->IsValid())
            continue;
        const PdfAnnotSubtype subtype = annot->GetSubtype();
        // Text annotations are always left alone, and form widgets too unless includeForms is set.
        if (subtype == kAnnotText || (subtype == kAnnotWidget && !includeForms))
            continue;
        if (_sdkPage->FlattenAnnot(annot.get()))
            flattened.append(annotation);
    }
    // Removed together after the loop, so the cache is not changed while its annotations are being
    // walked.
    cache->RemoveRange(flattened);
    return flattened;
}

// Removes the annotations except links, form widgets and entries without an engine annotation. If
// entry 1 of 0 to 3 is a link, the engine removes 3, 2 and 0, and the result lists 0, 2 and 3.
QList<std::shared_ptr<SdkAnnotationBase>> SdkPage::ClearAnnotations()
{
    (void)EngineDocument();
    const auto cache = AnnotationCache();
    if (!cache)
        return {};
    const auto all = cache->Annotations();
    QList<std::shared_ptr<SdkAnnotationBase>> removed;
    // From the end, so the indices of the entries still to come hold.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        const auto& annotation = *it;
        if (!annotation->Annot())
            continue; // an entry that is no annotation stays where it is
        const PdfAnnotSubtype subtype = SubtypeOf(*annotation);
        if (subtype == kAnnotLink || subtype == kAnnotWidget)
            continue;
        // The walk runs backwards, so prepending restores page order in the result. Entries the
        // engine refuses to remove are not listed and stay in the cache.
        if (_sdkPage->RemoveAnnot(annotation->Index(), 0))
            removed.prepend(annotation);
    }
    cache->RemoveRange(removed);
    return removed;
}

// Gives the annotations new ids and then rebuilds their groups. Groups are tied together by member
// ids, so they have to be recorded before the first id changes. The result says whether the page
// has any annotations, not whether something changed.
bool SdkPage::CleanUpAnnotations()
{
    const auto cache = AnnotationCache();
    const auto document = _document.lock();
    if (!cache || !document)
        return false;
    const auto all = cache->Annotations();
    // Groups as they stood before the renaming, in order of first appearance.
    QList<QString> order;
    // A QHash has no dependable order, so the keys are kept in a separate list that fixes the
    // order of regrouping.
    QHash<QString, QList<std::shared_ptr<Shared::Document::Markup::IDocumentMarkup>>> groups;
    for (const auto& annotation : all) {
        const auto markup = std::dynamic_pointer_cast<SdkMarkupBase>(annotation);
        if (!markup || !markup->IsInGroup())
            continue;
        const QString key = markup->PrimaryGroupMemberId();
        if (!groups.contains(key))
            order.append(key);
        groups[key].append(markup);
    }
    // Entries without an engine annotation keep the id they have.
    for (const auto& annotation : all)
        if (annotation->Annot())
            annotation->SetId(QUuid::createUuid().toString(QUuid::WithoutBraces));
    // The caller holds the write scope.
    for (const QString& key : order)
        document->GroupElementsNoLock(groups.value(key));
    return !all.isEmpty();
}

// Passes the viewport's measurement on to the shapes that it hits and that already have a measure
// of their own. A viewport without a measurement changes nothing.
void SdkPage::ApplyViewport(const SdkViewport& viewport)
{
    const auto cache = AnnotationCache();
    const auto measure = viewport.Measurement();
    if (!cache || !measure)
        return;
    ElementChangeArgs args(Shared::Document::Enumerations::PageElementAction::Update);
    bool changed = false;
    for (const auto& annotation : cache->Annotations()) {
        // A break goes on to the hit test below, while the continue in the default case belongs to
        // the loop and moves to the next annotation.
        switch (annotation->Type()) {
        case AnnotationType::Rectangle:
        case AnnotationType::Ellipse:
        case AnnotationType::Line:
        case AnnotationType::Polygon:
        case AnnotationType::Path:
        case AnnotationType::PolyLine:
        case AnnotationType::RedactionPreview:
            break;
        default:
            continue;
        }
        const auto shape = std::dynamic_pointer_cast<SdkShapeBase>(annotation);
        if (!shape || !shape->Measure() || !shape->HitTest(viewport))
            continue;
        shape->ModifyMeasurement(*measure);
        args.AddElement(shape);
        changed = true;
    }
    // One notification covers all changed shapes, and none is sent if no shape was hit.
    if (changed)
        NotifyAnnotationsChanged(args);
}

// Reads the "VP" array once. A page without that array still gets an empty list, so later calls
// return at once and callers may dereference _viewports after this.
void SdkPage::PopulateViewports()
{
    std::lock_guard hold(_viewportMutex);
    if (_viewports)
        return;
    QList<std::shared_ptr<SdkViewport>> list;
    const std::optional<PdsDictionary> page = _sdkPage ? _sdkPage->GetObject() : std::nullopt;
    const std::optional<PdsArray> array = page ? page->GetArray(QStringLiteral("VP")) : std::nullopt;
    if (array) {
        const std::int32_t count = array->GetNumObjects();
        for (std::int32_t i = 0; i < count; ++i)
            if (const auto entry = array->GetDictionary(i))
                list.append(std::make_shared<SdkViewport>(*entry, shared_from_this(), i));
    }
    _viewports = std::move(list);
}

// Throws if the page has no dictionary. The result can still be empty if the array could not be
// created, which is why callers test it.
std::optional<PdsArray> SdkPage::GetOrCreateViewportArray()
{
    const std::optional<PdsDictionary> page = _sdkPage ? _sdkPage->GetObject() : std::nullopt;
    if (!page)
        throw InvalidObjectException();
    if (auto array = page->GetArray(QStringLiteral("VP")))
        return array;
    return page->PutArray(QStringLiteral("VP"));
}

void SdkPage::ClearAllViewports()
{
    const std::optional<PdsDictionary> page = _sdkPage ? _sdkPage->GetObject() : std::nullopt;
    // Runs from the end, because each removal moves the later entries down by one. The emptied
    // array stays in the page dictionary.
    if (const auto array = page ? page->GetArray(QStringLiteral("VP")) : std::nullopt)
        for (std::int32_t i = array->GetNumObjects() - 1; i >= 0; --i)
            array->RemoveNth(i);
    std::lock_guard hold(_viewportMutex);
    // Cleared, not reset, so a loaded list still counts as loaded. If none was loaded, a later
    // PopulateViewports reads the emptied array.
    if (_viewports)
        _viewports->clear();
}

std::shared_ptr<SdkViewport> SdkPage::ViewportAt(std::int32_t index)
{
    PopulateViewports();
    std::lock_guard hold(_viewportMutex);
    return index >= 0 && index < _viewports->size() ? _viewports->at(index) : nullptr;
}

// Brings each viewport's index back in line with its list position after an insertion or removal.
// It locks _viewportMutex itself, so callers must have released it.
void SdkPage::UpdateViewportIndices()
{
    std::lock_guard hold(_viewportMutex);
    if (_viewports)
        for (qsizetype i = 0; i < _viewports->size(); ++i)
            (*_viewports)[i]->SetIndex(static_cast<std::int32_t>(i));
}

std::shared_ptr<SdkViewport> SdkPage::CreateViewport(const Shared::Document::Data::DataViewport& record)
{
    (void)EngineDocument();
    // A page keeps one viewport: a new one replaces the old ones.
    ClearAllViewports();
    // Makes sure that a list exists, even if none had been read before; after the clearing above
    // it is empty, so the new viewport gets index 0.
    PopulateViewports();
    const std::optional<PdsArray> array = GetOrCreateViewportArray();
    if (!array)
        throw InvalidObjectException();
    const PdsDictionary dict = SdkExtensions::Append(*array, record);
    std::shared_ptr<SdkViewport> viewport;
    {
        std::lock_guard hold(_viewportMutex);
        viewport = std::make_shared<SdkViewport>(dict, shared_from_this(), static_cast<std::int32_t>(_viewports->size()));
        _viewports->append(viewport);
    }
    // Called without _viewportMutex, since it can raise AnnotationsChanged and a handler may call
    // SearchViewports, which takes that mutex.
    ApplyViewport(*viewport);
    return viewport;
}

// Inserts an existing viewport beside those already there; unlike CreateViewport it does not clear
// the page first.
void SdkPage::AttachViewport(const std::shared_ptr<SdkViewport>& viewport)
{
    (void)EngineDocument();
    PopulateViewports();
    const std::optional<PdsArray> array = GetOrCreateViewportArray();
    if (!array)
        throw InvalidObjectException();
    std::int32_t index = viewport->Index();
    {
        std::lock_guard hold(_viewportMutex);
        // With two viewports, 0 to 2 are kept as they are, while -1 and 5 both become 2, which
        // appends.
        if (index < 0 || index > _viewports->size())
            index = static_cast<std::int32_t>(_viewports->size());
    }
    const std::optional<PdsDictionary> dict = array->InsertDict(index);
    if (!dict)
        throw InvalidObjectException();
    // The new dictionary is filled before the viewport is switched to it, so the viewport does not
    // refer to an empty one.
    SdkExtensions::Write(*dict, *viewport);
    viewport->SetDictionary(*dict);
    viewport->SetPage(shared_from_this());
    {
        std::lock_guard hold(_viewportMutex);
        _viewports->insert(index, viewport);
    }
    // Viewports behind the insertion point have moved up by one, and the new one may have had its
    // index corrected.
    UpdateViewportIndices();
    ApplyViewport(*viewport);
}

void SdkPage::RemoveViewport(const std::shared_ptr<SdkViewport>& viewport)
{
    (void)EngineDocument();
    PopulateViewports();
    const std::optional<PdsDictionary> page = _sdkPage->GetObject();
    const std::optional<PdsArray> array = page ? page->GetArray(QStringLiteral("VP")) : std::nullopt;
    if (!array)
        throw InvalidObjectException();
    // Read once and used for both the array and the list, which have to lose the same entry. After
    // removing 0 of three viewports, the former 1 and 2 are renumbered 0 and 1.
    const std::int32_t index = viewport->Index();
    array->RemoveNth(index);
    {
        std::lock_guard hold(_viewportMutex);
        if (index >= 0 && index < _viewports->size())
            _viewports->removeAt(index);
    }
    UpdateViewportIndices();
}

} // namespace Kestrova::Sdk
