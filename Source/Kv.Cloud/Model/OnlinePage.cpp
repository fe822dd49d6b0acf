/*
 * Joins a local PDF page with the annotations, calibration and images that the cloud delivers for
 * it. Deliveries come from the Hydrate subscriptions or from the listener worker, and both end in
 * the same On...ChangedEvent handlers, which update the cache or the measure and then raise
 * events. Drawing takes the PDF raster first and lays the cached cloud annotations over it. _mutex
 * guards flags, subscriptions and the measure, while _deliveryMutex puts deliveries in sequence.
 * Callbacks hold the page weakly, and Dispose sets a flag that the handlers test before they act.
 */
#include "Kv.Cloud/Model/OnlinePage.h"

#include "Kv.Cloud/Model/Annotations/OnlineAnnotation.h"
#include "Kv.Cloud/Model/Annotations/OnlineShape.h"
#include "Kv.Cloud/Model/OnlineAnnotationCache.h"
#include "Kv.Cloud/Model/OnlineAnnotationRenderer.h"
#include "Kv.Cloud/Model/OnlineDocument.h"
#include "Kv.Cloud/Model/OnlinePageListenerWorker.h"
#include "Kv.Cloud/Model/OnlineViewport.h"
#include "Kv.Cloud/Services/IDownloadService.h"
#include "Kv.Cloud/Services/ResourceService.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Elements/ElementChangeArgs.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <algorithm>

namespace Kestrova::Cloud::Model {

namespace online_page {

using Shared::Document::Enumerations::PageElementAction;
using Shared::Diagnostics::Logging::Logger;

// Works for anything that converts to bool, such as the shared pointers checked in Create, and
// names the absent one in the exception.
template <typename T>
void Require(const T& value, const char* name)
{
    if (!value)
        throw Shared::Diagnostics::ArgumentNullException(QString::fromLatin1(name));
}

} // namespace online_page

using namespace online_page;

std::shared_ptr<OnlinePage> OnlinePage::Create(std::shared_ptr<const OnlineServices> services,
                                               std::shared_ptr<Shared::Document::IDocument> pdf, Data::DocumentPageDto page,
                                               const std::shared_ptr<OnlineDocument>& document)
{
    // Has to come first, because the checks below read through this pointer. ToDataMeasure is not
    // demanded here; the calibration handler tests it on each delivery.
    Require(services, "services");
    Require(services->DataRepository, "dataRepository");
    Require(services->AppCloudState, "appCloudState");
    Require(services->AppSettings, "appSettings");
    Require(services->DownloadService, "downloadService");
    // Construction takes two steps: the object is first owned by a shared pointer and then checked
    // by Construct. If Construct throws, the half-made page is released and the caller gets none.
    auto created = std::make_shared<OnlinePage>(CreateKey(), std::move(services), std::move(pdf), std::move(page), document);
    created->Construct();
    return created;
}

// _services refers into the object that _sharedServices owns, so _sharedServices must stay
// declared before it. The document's id is copied because it is still needed once the weak
// document pointer has expired.
OnlinePage::OnlinePage(CreateKey, std::shared_ptr<const OnlineServices> services,
                       std::shared_ptr<Shared::Document::IDocument> pdf, Data::DocumentPageDto page,
                       const std::shared_ptr<OnlineDocument>& document)
    : _sharedServices(std::move(services))
    , _services(*_sharedServices)
    , _pdfDocument(std::move(pdf))
    , _page(std::move(page))
    , _document(document)
    , _documentId(document ? document->Id() : QString())
{
    // A page is made when first used, perhaps after the document lost its access.
    _hasAccess = !document || document->HasAccess();
}

// Fails when Create was given no document, as the weak pointer is then empty from the start.
void OnlinePage::Construct()
{
    // The listener worker needs its document; it is made when the page is first shown.
    if (_document.expired())
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("onlineDocument"));
}

// Builds the image store of this page and listens for finished images. A page already disposed
// gets a disposed service and not null, so users of the lazy part can call it without a null
// check.
std::shared_ptr<Services::IResourceService> OnlinePage::MakeResourceService()
{
    auto service = std::make_shared<Services::ResourceService>(_services.DataRepository, _services.DownloadService,
                                                               _documentId, _page.Id);
    if (_isDisposed) {
        // Asked for after Dispose: nothing may arrive any more.
        service->Dispose();
        return service;
    }
    // The page owns the service and the service holds this handler, so a strong pointer here would
    // keep both alive for good.
    std::weak_ptr<OnlinePage> weak = weak_from_this();
    _resourceAdded = service->ResourceAdded.Subscribe(
        [weak](const std::shared_ptr<Services::IResourceService>&, const QString& resourceId) {
            if (auto self = weak.lock())
                self->OnResourceAdded(resourceId);
        });
    return service;
}

std::shared_ptr<IAnnotationRenderer> OnlinePage::MakeAnnotationRenderer()
{
    // Asking for the resource service makes it if nobody has yet, so a first drawing creates both
    // parts.
    return std::make_shared<OnlineAnnotationRenderer>(_resourceService.Get());
}

std::shared_ptr<OnlineViewport> OnlinePage::MakeViewport()
{
    std::weak_ptr<OnlinePage> weak = weak_from_this();
    // The viewport gets two functions and not two values, so it reads the bounds and the measure
    // as they are at the time of asking. Once the page is gone they give an empty rectangle and no
    // measure.
    return std::make_shared<OnlineViewport>(
        weak,
        [weak] {
            const auto self = weak.lock();
            const auto pdfPage = self ? self->PdfPage() : nullptr;
            return pdfPage ? pdfPage->Bounds() : Shared::Types::Geometry::Rectangle2D();
        },
        [weak] {
            const auto self = weak.lock();
            return self ? self->DataMeasure() : std::nullopt;
        });
}

std::shared_ptr<OnlineAnnotationCache> OnlinePage::MakeAnnotationCache()
{
    // The cache belongs to the page, so its way back to the page and the document is weak as well.
    std::weak_ptr<OnlinePage> weak = weak_from_this();
    std::weak_ptr<OnlineDocument> owner = _document;
    OnlineAnnotationCache::PdfPageSource pdfPage = [weak] {
        const auto self = weak.lock();
        return self ? self->PdfPage() : nullptr;
    };
    // Gives 0 once the document is gone.
    return std::make_shared<OnlineAnnotationCache>(std::move(pdfPage), _documentId, _page.Id, weak, [owner] {
        const auto document = owner.lock();
        return document ? document->AnnotationProcessingVersion() : 0;
    });
}

// Returns the existing worker whatever make says. Without one the result is null if make is false,
// the page is disposed or the document is gone.
std::shared_ptr<OnlinePageListenerWorker> OnlinePage::ListenerWorker(bool make)
{
    // Held over the check and the making, so two callers at once get the same worker. Dispose sets
    // its flag before it takes this lock: a worker made earlier is picked up there, and none is
    // made later.
    std::lock_guard lock(_mutex);
    if (_listenerWorker || _isDisposed || !make)
        return _listenerWorker;
    const auto owner = _document.lock();
    if (!owner)
        return nullptr; // the document is gone: nothing to listen for
    // The worker calls back through weak pointers, so it does not prolong the life of the page
    // that owns it.
    std::weak_ptr<OnlinePage> weak = weak_from_this();
    std::weak_ptr<Shared::Document::Cloud::IOnlineDocument> document = owner;
    _listenerWorker = OnlinePageListenerWorker::Create(
        _services.DataRepository, _services.DownloadService, document, _documentId, _page.Id,
        [weak](const CachedAnnotations& list) {
            if (auto self = weak.lock())
                self->OnAnnotationsChangedEvent(list);
        },
        [weak](const CachedCalibration& calibration) {
            if (auto self = weak.lock())
                self->OnCalibrationChangedEvent(calibration);
        },
        [weak](const QString& resourceId) {
            if (auto self = weak.lock())
                self->OnResourcesChangedEvent(resourceId);
        });
    return _listenerWorker;
}

OnlinePage::~OnlinePage() = default;

std::shared_ptr<Shared::Document::IDocument> OnlinePage::Document() const
{
    return _document.lock();
}

// Looks the page up anew on each call and keeps no pointer to it. Null when the page was made
// without a PDF.
std::shared_ptr<Shared::Document::IPage> OnlinePage::PdfPage() const
{
    return _pdfDocument ? _pdfDocument->GetPage(PageNumber()) : nullptr;
}

std::optional<Shared::Document::PageLabel> OnlinePage::PageLabel() const { return PdfPage()->PageLabel(); }
Shared::Document::PageRotation OnlinePage::Rotation() const { return PdfPage()->Rotation(); }
Shared::Document::PaperSize OnlinePage::PaperSize() const { return PdfPage()->PaperSize(); }
Shared::Document::PaperSize OnlinePage::CropPaperSize() const { return PdfPage()->CropPaperSize(); }
Shared::Types::Geometry::Rectangle2D OnlinePage::Bounds() const { return PdfPage()->Bounds(); }
Shared::Types::Geometry::Rectangle2D OnlinePage::CropBounds() const { return PdfPage()->CropBounds(); }
double OnlinePage::Resolution() const { return PdfPage()->Resolution(); }
Shared::Types::Geometry::Matrix2D OnlinePage::DefaultMatrix() const { return PdfPage()->DefaultMatrix(); }

std::shared_ptr<Shared::Document::Elements::ITextElement> OnlinePage::ExtractText()
{
    return PdfPage()->ExtractText();
}

bool OnlinePage::HasAnnotations() const
{
    return _annotationCache->HasAnnotations();
}

// Leaves the drawing to the local PDF page, so includeAnnotations covers what is in the PDF. The
// cloud annotations are added only by the overload without that flag.
Shared::Types::Async::SharedTask<QByteArray> OnlinePage::RenderThumbnail(std::uint32_t width, std::uint32_t height,
                                                                         bool includeAnnotations, bool invertColor,
                                                                         std::stop_token token)
{
    // Keeps the page alive until the coroutine ends, as the caller may drop its pointer while this
    // is suspended.
    auto self = shared_from_this();
    // An output writes the cloud data into the local PDF for a while; the
    // PDF is drawn once it is out again, so nothing shows twice.
    const auto document = _document.lock();
    // Stays empty when the document is gone, and the page is then drawn without waiting.
    Shared::Types::Async::AsyncReadWriteLock::Releaser gate;
    if (document)
        gate = co_await document->OutputGate().LockRead();
    auto rendering = PdfPage()->RenderThumbnail(width, height, includeAnnotations, invertColor, std::move(token));
    // The gate is held until this result is in and goes with the coroutine's locals.
    co_return co_await rendering;
}

Shared::Document::IPage::AnnotationList OnlinePage::SearchAnnotations(const Shared::Document::AnnotationQuery& query,
                                                                      std::source_location)
{
    AnnotationList found;
    // The query runs over the list the cache returned for this call, and the matches are moved
    // into the result in its order.
    for (auto annotation : query.Run(_annotationCache->GetSearchableAnnotations()))
        found.append(std::move(annotation));
    return found;
}

Shared::Document::IPage::AnnotationList
OnlinePage::GetGroupMembers(const std::shared_ptr<Shared::Document::Markup::IDocumentMarkup>& markup)
{
    AnnotationList members;
    // No markup, or one outside a group, gives an empty list.
    if (!markup || !markup->IsInGroup())
        return members;
    // A cloud markup is resolved through this page's cache, by the ids of its group. Ids without a
    // live annotation are left out.
    if (std::dynamic_pointer_cast<OnlineElement>(markup)) {
        for (const auto& id : _annotationCache->GetAnnotationGroupMemberIds(markup->Id()))
            if (auto annotation = _annotationCache->GetOnlineAnnotation(id))
                members.append(annotation);
        return members;
    }
    // Other markups belong to another page object, which is asked in turn; without a page the list
    // stays empty.
    const auto page = markup->Page();
    return page ? page->GetGroupMembers(markup) : members;
}

std::int32_t OnlinePage::GetAnnotationCount()
{
    // Counts the cache's full list, while GetAllAnnotations returns the searchable one, so the two
    // sizes need not agree.
    return static_cast<std::int32_t>(_annotationCache->AllAnnotations().size());
}

Shared::Document::IPage::AnnotationList OnlinePage::GetAllAnnotations()
{
    return _annotationCache->GetSearchableAnnotations();
}

QList<std::shared_ptr<Shared::Document::Elements::IDocumentViewport>> OnlinePage::SearchViewports()
{
    // An uncalibrated page offers no viewport, and the lazy viewport is not made for it either.
    if (!DataMeasure())
        return {};
    return {_viewport.Get()};
}

Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::ImageContent>>
OnlinePage::Rasterize(Shared::Types::Geometry::Rectangle2D bounds, double scale, bool includeAnnotations, bool,
                      std::stop_token token)
{
    auto self = shared_from_this();
    const auto pdfPage = PdfPage();
    // An output writes the cloud data into the local PDF for a while; the
    // PDF is drawn once it is out again, so nothing shows twice.
    const auto document = _document.lock();
    Shared::Types::Async::AsyncReadWriteLock::Releaser gate;
    if (document)
        gate = co_await document->OutputGate().LockRead();
    auto rendering = pdfPage->Rasterize(bounds, scale, includeAnnotations, false, std::move(token));
    auto image = co_await rendering;
    // The lock covers only the PDF drawing. Letting it go here allows a waiting output to proceed
    // while the cloud annotations are drawn.
    gate.Dispose();
    // Without an image there is nothing to draw on, and without annotations the PDF raster is
    // already the result.
    if (!image || !includeAnnotations)
        co_return image;
    AnnotationList annotations;
    // Copied into the list type the renderer takes, in the order of the cache.
    for (const auto& annotation : _annotationCache->OnlineAnnotations())
        annotations.append(annotation);
    co_return _annotationRenderer->RenderAnnotations(annotations, *image, bounds, scale, self);
}

// Rasterizes the PDF page at a scale that fits the given limits and then has the renderer add the
// cloud annotations. The result is empty for a page without area or a failed raster.
Shared::Types::Async::SharedTask<QByteArray> OnlinePage::RenderThumbnail(std::uint32_t maxWidth, std::uint32_t maxHeight,
                                                                         std::stop_token token)
{
    auto self = shared_from_this();
    const auto pdfPage = PdfPage();
    const auto bounds = pdfPage->Bounds();
    // The scale below divides by both sides, so neither may be zero.
    if (bounds.Width() <= 0 || bounds.Height() <= 0)
        co_return QByteArray();
    // The smaller ratio wins, so the whole page fits and keeps its shape. A page of 612 by 792
    // with limits of 200 by 200 has ratios of about 0.327 and 0.253; it is drawn at 0.253, about
    // 155 by 200.
    const double scale = std::min(maxWidth / bounds.Width(), maxHeight / bounds.Height());
    // An output writes the cloud data into the local PDF for a while; the
    // PDF is drawn once it is out again, so nothing shows twice.
    const auto document = _document.lock();
    Shared::Types::Async::AsyncReadWriteLock::Releaser gate;
    if (document)
        gate = co_await document->OutputGate().LockRead();
    auto rendering = pdfPage->Rasterize(bounds, scale, true, false, std::move(token));
    auto image = co_await rendering;
    gate.Dispose();
    if (!image)
        co_return QByteArray();
    AnnotationList annotations;
    for (const auto& annotation : _annotationCache->OnlineAnnotations())
        annotations.append(annotation);
    auto drawing = _annotationRenderer->RenderThumbnail(annotations, *image, bounds, scale, self);
    co_return co_await drawing;
}

// Notes that the page is wanted and starts the worker if access allows it. The first call that
// gets that far also makes the worker.
Shared::Types::Async::SharedTask<> OnlinePage::StartListening()
{
    auto self = shared_from_this();
    bool immediately = false;
    {
        std::lock_guard lock(_mutex);
        if (_isDisposed)
            co_return;
        // Set before the access check, so that SetHasAccess can start the worker later for a page
        // that was opened without access.
        _pageListening = true;
        if (!_hasAccess)
            co_return;
    }
    // The flag is the opposite of what the document answers, and it stays false once the document
    // is gone.
    if (const auto document = _document.lock())
        immediately = !document->TakeFirstPageListened();
    const auto worker = ListenerWorker(true);
    if (!worker)
        co_return;
    // Awaited after the lock is released: a coroutine may resume on another thread, and a
    // std::mutex must be unlocked by the thread that locked it.
    auto starting = worker->StartListening(immediately);
    co_await starting;
}

// Withdraws the wish to listen and stops the worker if one exists.
Shared::Types::Async::SharedTask<> OnlinePage::StopListening()
{
    auto self = shared_from_this();
    {
        std::lock_guard lock(_mutex);
        if (_isDisposed)
            co_return;
        // Cleared even without access; otherwise the return of access would start a worker for a
        // page nobody shows.
        _pageListening = false;
        if (!_hasAccess)
            co_return;
    }
    // Passes false, so a page that never listened does not get a worker just to stop it.
    const auto worker = ListenerWorker(false);
    if (!worker)
        co_return;
    auto stopping = worker->StopListening();
    co_await stopping;
}

// Pauses or resumes listening as access changes, and leaves _pageListening alone. A page that
// listens, loses access and regains it stops and then starts again without a new StartListening
// call.
Shared::Types::Async::SharedTask<> OnlinePage::SetHasAccess(bool hasAccess)
{
    auto self = shared_from_this();
    {
        std::lock_guard lock(_mutex);
        // A repeated value changes nothing, so the worker is not started or stopped twice.
        if (_hasAccess == hasAccess)
            co_return;
        _hasAccess = hasAccess;
        // A page that is not listening only remembers the new value; StartListening reads it
        // later.
        if (!_pageListening || _isDisposed)
            co_return;
    }
    // Gaining access may make the worker, while losing it only looks for an existing one.
    const auto worker = ListenerWorker(hasAccess);
    if (!worker)
        co_return;
    if (hasAccess) {
        auto starting = worker->StartListening(false);
        co_await starting;
    } else {
        auto stopping = worker->StopListening();
        co_await stopping;
    }
}

Shared::Types::Async::SharedTask<> OnlinePage::RefreshIfListening()
{
    auto self = shared_from_this();
    {
        std::lock_guard lock(_mutex);
        if (!_pageListening)
            co_return;
    }
    // A failed refresh is logged and goes no further, so the awaiting caller sees the task
    // complete normally.
    try {
        auto refreshing = _services.DownloadService->Refresh(Services::CloudResource::CreateAnnotationResource(_documentId, _page.Id));
        co_await refreshing;
    } catch (...) {
        Logger::WithException(std::current_exception(), true)
            .AsError(QStringLiteral("Failed to refresh annotations"))
            .WithProperty(QStringLiteral("documentId"), _documentId)
            .WithProperty(QStringLiteral("pageId"), _page.Id)
            .Write();
    }
}

std::optional<Shared::Document::Data::DataMeasure> OnlinePage::DataMeasure() const
{
    // Copied under the lock, since a calibration delivery may replace the measure on another
    // thread.
    std::lock_guard lock(_mutex);
    return _dataMeasure;
}

QDateTime OnlinePage::RootTextCacheLastUpdatedTimestamp() const
{
    std::lock_guard lock(_mutex);
    return _rootTextTimestamp;
}

void OnlinePage::SetRootTextCacheLastUpdatedTimestamp(const QDateTime& value)
{
    std::lock_guard lock(_mutex);
    _rootTextTimestamp = value;
}

// Fetches the annotation and calibration streams, then subscribes to whichever streams the page
// does not follow yet. A later call finds the subscriptions in place and adds none.
Shared::Types::Async::SharedTask<> OnlinePage::HydrateAnnotations()
{
    auto self = shared_from_this();
    auto annotationsTask = _services.DataRepository->GetAnnotations(_documentId, _page.Id);
    auto annotations = co_await annotationsTask;
    auto calibrationTask = _services.DataRepository->GetCalibration(_documentId, _page.Id);
    auto calibration = co_await calibrationTask;
    auto resources = _services.DataRepository->Resources();
    std::weak_ptr<OnlinePage> weak = self;
    // The page may have been disposed during either wait, and subscribing then would bring
    // deliveries nobody wants.
    if (_isDisposed)
        co_return;
    bool subscribeAnnotations = false, subscribeCalibration = false, subscribeResources = false;
    {
        // Only looks at what is absent and lets the lock go again before any stream is touched.
        std::lock_guard lock(_mutex);
        subscribeAnnotations = !_annotationSubscription;
        subscribeCalibration = !_calibrationSubscription;
        subscribeResources = !_resourcesSubscription;
    }
    // Subscribed outside the page's lock: the replayed value arrives at once.
    if (subscribeAnnotations) {
        auto subscription = annotations->Subscribe([weak](const CachedAnnotations& list) {
            if (auto page = weak.lock())
                page->OnAnnotationsChangedEvent(list);
        });
        std::lock_guard lock(_mutex);
        _annotationSubscription = std::move(subscription);
    }
    if (subscribeCalibration) {
        // The handler takes _mutex itself to store the measure. With the lock held here, a value
        // replayed on this thread would block on it.
        auto subscription = calibration->Subscribe([weak](const CachedCalibration& value) {
            if (auto page = weak.lock())
                page->OnCalibrationChangedEvent(value);
        });
        std::lock_guard lock(_mutex);
        _calibrationSubscription = std::move(subscription);
    }
    if (subscribeResources) {
        auto subscription = resources->Subscribe([weak](const QString& id) {
            if (auto page = weak.lock())
                page->OnResourcesChangedEvent(id);
        });
        std::lock_guard lock(_mutex);
        _resourcesSubscription = std::move(subscription);
    }
}

// Subscribes afresh on each call, where HydrateAnnotations keeps what it has. A replayed
// calibration that was applied before is dropped by the handler.
Shared::Types::Async::SharedTask<> OnlinePage::HydrateCalibrations()
{
    auto self = shared_from_this();
    auto calibrationTask = _services.DataRepository->GetCalibration(_documentId, _page.Id);
    auto calibration = co_await calibrationTask;
    if (_isDisposed)
        co_return;
    std::weak_ptr<OnlinePage> weak = self;
    auto subscription = calibration->Subscribe([weak](const CachedCalibration& value) {
        if (auto page = weak.lock())
            page->OnCalibrationChangedEvent(value);
    });
    // The earlier subscription goes, so changes are not handled once more per call.
    std::optional<Shared::Types::Reactive::Subscription> previous;
    {
        // The old subscription moves to a variable outside this block, so it ends after the lock
        // is released.
        std::lock_guard lock(_mutex);
        previous = std::exchange(_calibrationSubscription, std::move(subscription));
    }
}

std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation> OnlinePage::GetDocumentAnnotation(const QString& id) const
{
    return _annotationCache->GetOnlineAnnotation(id);
}

QImage OnlinePage::GetPageImage(const QString& id) const
{
    return _resourceService->GetImage(id);
}

Shared::Types::Numerics::LengthUnit OnlinePage::DefaultLengthUnit() const
{
    // Read from the setting on each call. A calibration is converted with the unit valid at its
    // delivery, so a later change of the setting does not touch the stored measure.
    return _services.AppSettings->Get(AppData::Settings::Keys::IsMetric) ? Shared::Types::Numerics::LengthUnit::Millimeters
                                                                        : Shared::Types::Numerics::LengthUnit::Inches;
}

std::optional<Data::AnnotationDto> OnlinePage::GetAnnotation(const QString& id) const
{
    return _annotationCache->GetAnnotation(id);
}

QList<Data::AnnotationDto> OnlinePage::GetRegularAnnotations() const
{
    return _annotationCache->RegularAnnotations();
}

// Sends one event for the whole list, first through the document and then through the page. A
// document that is gone or disposed is passed over, and the page's own subscribers still hear.
void OnlinePage::InvokeAnnotationsChanged(const AnnotationList& annotations, PageElementAction action)
{
    Shared::Document::Elements::ElementChangeArgs args(action);
    for (const auto& annotation : annotations)
        args.AddElement(annotation);
    const auto self = shared_from_this();
    // The document hears first, as if it were the page's first subscriber,
    // without a subscription per page.
    if (const auto document = _document.lock(); document && !document->IsDisposed())
        document->AnnotationsChanged.Raise(Shared::Document::DocumentAnnotationsChangedByPageArgs(
            {Shared::Document::DocumentAnnotationChangesByPage(self, args)}));
    AnnotationsChanged.Raise(self, args);
}

// Applies a new annotation list to the cache and reports the differences as up to three events, in
// the order added, removed, modified. An empty difference raises none.
void OnlinePage::OnAnnotationsChangedEvent(const CachedAnnotations& list)
{
    if (_isDisposed || !list)
        return;
    OnlineAnnotationCache::Changes changes;
    {
        // The comparison, the record of the last delivery and the cache update belong together.
        // Without the lock, two threads could both see a delivery as new. It ends before the
        // events, so a subscriber may cause another delivery without blocking on it.
        std::lock_guard delivery(_deliveryMutex);
        if (_appliedAnnotations == list)
            return;
        _appliedAnnotations = list;
        changes = _annotationCache->UpdateAnnotations(*list);
    }
    if (!changes.Added.isEmpty())
        InvokeAnnotationsChanged(changes.Added, PageElementAction::Add);
    if (!changes.Removed.isEmpty()) {
        InvokeAnnotationsChanged(changes.Removed, PageElementAction::Remove);
        // The images are dropped after the event, so a subscriber that handles the removal
        // directly can still read them.
        for (const auto& annotation : changes.Removed)
            if (const auto online = std::dynamic_pointer_cast<Annotations::OnlineAnnotation>(annotation))
                for (const auto& resourceId : online->Annotation().ResourceReferences)
                    _resourceService->RemoveResource(resourceId);
    }
    if (!changes.Modified.isEmpty())
        InvokeAnnotationsChanged(changes.Modified, PageElementAction::Update);
}

// Converts the delivered calibration to a measure, stores it and then tells everyone who depends
// on it. Without a conversion function in the services the delivery is ignored.
void OnlinePage::OnCalibrationChangedEvent(const CachedCalibration& calibration)
{
    if (_isDisposed || !calibration || !_services.ToDataMeasure)
        return;
    std::optional<Shared::Document::Data::DataMeasure> measure;
    {
        std::lock_guard delivery(_deliveryMutex);
        if (_appliedCalibration == calibration)
            return;
        _appliedCalibration = calibration;
        measure = _services.ToDataMeasure(*calibration, DefaultLengthUnit());
        // Taken inside _deliveryMutex and only for the store. Code that needs both locks has to
        // keep this order, or two threads can block each other.
        std::lock_guard lock(_mutex);
        _dataMeasure = measure;
    }
    // Raised after both locks are released, because a subscriber that calls DataMeasure takes
    // _mutex. It already finds the new value there.
    DataMeasureChanged.Raise(measure);
    AnnotationList measured;
    // Shapes that carry a measure are reported as updated although their records did not change.
    for (const auto& annotation : _annotationCache->OnlineAnnotations())
        if (const auto shape = std::dynamic_pointer_cast<Annotations::OnlineShape>(annotation); shape && shape->Measure())
            measured.append(annotation);
    if (!measured.isEmpty())
        InvokeAnnotationsChanged(measured, PageElementAction::Update);
    ViewportsChanged.Raise(shared_from_this(), Shared::Document::Elements::ElementChangeArgs(PageElementAction::Update));
}

// Finds the image annotations that refer to the resource; other kinds are passed over even if they
// list it. With firstOnly the search ends at the first match.
OnlinePage::AnnotationList OnlinePage::ImageAnnotationsOf(const QString& resourceId, bool firstOnly) const
{
    AnnotationList found;
    for (const auto& annotation : _annotationCache->OnlineAnnotations()) {
        const auto& record = annotation->Annotation();
        if (record.Type == Enumerations::CloudAnnotationType::Image && record.ResourceReferences.contains(resourceId)) {
            found.append(annotation);
            if (firstOnly)
                break;
        }
    }
    return found;
}

// Fetches a changed resource only if an image on this page uses it. One annotation is enough to
// name the request, hence the search for the first alone.
void OnlinePage::OnResourcesChangedEvent(const QString& resourceId)
{
    if (_isDisposed)
        return;
    const auto found = ImageAnnotationsOf(resourceId, true);
    if (found.isEmpty())
        return;
    const auto online = std::dynamic_pointer_cast<Annotations::OnlineAnnotation>(found.first());
    auto ensuring = _resourceService->EnsureImageResource(resourceId, online->Annotation().AnnotationId);
    // The handler does not wait for the image. When the service raises ResourceAdded,
    // OnResourceAdded carries on from there.
    Shared::Types::Async::FireAndForget(std::move(ensuring), QStringLiteral("Unable to fetch an annotation image"));
}

// Here all matches are needed, as one image can appear in several annotations and each has to be
// redrawn.
void OnlinePage::OnResourceAdded(const QString& resourceId)
{
    if (_isDisposed)
        return;
    const auto found = ImageAnnotationsOf(resourceId, false);
    if (!found.isEmpty())
        InvokeAnnotationsChanged(found, PageElementAction::Update);
}

void OnlinePage::Dispose()
{
    // The exchange lets only the first call through, even if two threads call at once. From here
    // on the delivery handlers return at their first check.
    if (_isDisposed.exchange(true))
        return;
    // These take over the members under the lock and let them go outside it, so ending a
    // subscription or the worker does not run with _mutex held.
    std::shared_ptr<OnlinePageListenerWorker> worker;
    std::optional<Shared::Types::Reactive::Subscription> annotations, calibration, resources;
    {
        std::lock_guard lock(_mutex);
        worker = std::exchange(_listenerWorker, nullptr);
        annotations = std::exchange(_annotationSubscription, std::nullopt);
        calibration = std::exchange(_calibrationSubscription, std::nullopt);
        resources = std::exchange(_resourcesSubscription, std::nullopt);
    }
    if (worker)
        worker->Dispose();
    // Only what was made is released.
    _resourceService.IfMade([this](Services::IResourceService& service) {
        // Disconnected first, so that nothing the service does while it is disposed reaches the
        // page.
        _resourceAdded.Disconnect();
        service.Dispose();
    });
}

} // namespace Kestrova::Cloud::Model
