/*
 * Serves the general page interface, the cloud page interface and the image lookup from one
 * object. A page comes from Create, listens between StartListening and StopListening as far as its
 * access allows, and ends with Dispose. Page geometry is read through to the local PDF, whereas
 * annotations, images and the viewport come from parts made on demand. The fields fall into three
 * groups: constants set at construction, state under _mutex, and the last applied deliveries under
 * _deliveryMutex.
 */
#pragma once

#include "Kv.Cloud/Model/LazyPart.h"
#include "Kv.Cloud/Model/OnlineServices.h"
#include "Kv.Cloud/Services/CloudResource.h"

#include "Kv.DataModel/Cloud/Data/DocumentRecords.h"
#include "Kv.DataModel/Cloud/IDataRepository.h"

#include "Kv.Shared.Document/Cloud/IOnlinePage.h"
#include "Kv.Shared.Document/Cloud/IOnlinePageImages.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/Reactive/ReplaySubject.h"

#include <QImage>

#include <atomic>
#include <memory>
#include <mutex>

namespace Kestrova::Cloud::Services {
class IResourceService;
}

namespace Kestrova::Cloud::Model {

class IAnnotationRenderer;
class OnlineAnnotationCache;
class OnlineDocument;
class OnlinePageListenerWorker;
class OnlineViewport;

// A page of a cloud document: the page itself from the local PDF page of
// its number, its annotations from the page's cloud annotation cache, kept
// current through the cloud cache's streams. The cache is changed by one
// delivery at a time and read through snapshots.
class OnlinePage final : public Shared::Document::IPage,
                         public Shared::Document::Cloud::IOnlinePage,
                         public Shared::Document::Cloud::IOnlinePageImages,
                         public std::enable_shared_from_this<OnlinePage>
{
public:
    // The services are shared by the pages of one document.
    static std::shared_ptr<OnlinePage> Create(std::shared_ptr<const OnlineServices> services,
                                              std::shared_ptr<Shared::Document::IDocument> pdf, Data::DocumentPageDto page,
                                              const std::shared_ptr<OnlineDocument>& document);
    // Only Create can name the key; public for std::make_shared.
    class CreateKey
    {
        friend class OnlinePage;
        // Explicit and private, so outside code can neither name a key nor pass empty braces in
        // its place.
        explicit CreateKey() = default;
    };
    OnlinePage(CreateKey, std::shared_ptr<const OnlineServices> services, std::shared_ptr<Shared::Document::IDocument> pdf,
               Data::DocumentPageDto page, const std::shared_ptr<OnlineDocument>& document);
    ~OnlinePage() override;

    // IPage
    std::shared_ptr<Shared::Document::IDocument> Document() const override;
    // Also the number by which PdfPage finds the local page.
    std::uint32_t PageNumber() const override { return static_cast<std::uint32_t>(_page.PageNumber); }
    std::optional<Shared::Document::PageLabel> PageLabel() const override;
    Shared::Document::PageRotation Rotation() const override;
    Shared::Document::PaperSize PaperSize() const override;
    Shared::Document::PaperSize CropPaperSize() const override;
    Shared::Types::Geometry::Rectangle2D Bounds() const override;
    Shared::Types::Geometry::Rectangle2D CropBounds() const override;
    double Resolution() const override;
    Shared::Types::Geometry::Matrix2D DefaultMatrix() const override;
    // Reads the atomic flag without a lock, so it may be called from any thread and inside
    // callbacks.
    bool IsDisposed() const override { return _isDisposed.load(); }
    bool HasAnnotations() const override;
    Shared::Types::Async::SharedTask<QByteArray> RenderThumbnail(std::uint32_t width, std::uint32_t height,
                                                                 bool includeAnnotations, bool invertColor,
                                                                 std::stop_token token) override;
    AnnotationList SearchAnnotations(const Shared::Document::AnnotationQuery& query,
                                     std::source_location caller = std::source_location::current()) override;
    AnnotationList GetGroupMembers(const std::shared_ptr<Shared::Document::Markup::IDocumentMarkup>& markup) override;
    // Taken from the cache's full list and not from the searchable one.
    std::int32_t GetAnnotationCount() override;
    AnnotationList GetAllAnnotations() override;
    std::shared_ptr<Shared::Document::Elements::ITextElement> ExtractText() override;
    // Holds at most one viewport, and none until a calibration has given the page a measure.
    QList<std::shared_ptr<Shared::Document::Elements::IDocumentViewport>> SearchViewports() override;
    // Form highlighting is always off; cloud annotations are drawn over the
    // PDF's when asked for.
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::ImageContent>>
    Rasterize(Shared::Types::Geometry::Rectangle2D bounds, double scale, bool includeAnnotations, bool highlightForms,
              std::stop_token token) override;
    Shared::Types::Async::SharedTask<> StartListening() override;
    // Ends the wish to listen, so a later return of access does not start the worker again.
    Shared::Types::Async::SharedTask<> StopListening() override;
    bool IsFastSearchAnnotationsAvailable() const override { return true; }
    QDateTime RootTextCacheLastUpdatedTimestamp() const override;
    void SetRootTextCacheLastUpdatedTimestamp(const QDateTime& value);

    // IOnlinePage
    QString Id() const override { return _page.Id; }
    // Empty until a calibration has been delivered and converted.
    std::optional<Shared::Document::Data::DataMeasure> DataMeasure() const override;
    // Adds only the subscriptions not yet there, so repeated calls do not double the deliveries.
    Shared::Types::Async::SharedTask<> HydrateAnnotations() override;
    // Replaces the calibration subscription on each call and leaves annotations and resources
    // alone.
    Shared::Types::Async::SharedTask<> HydrateCalibrations() override;
    std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation> GetDocumentAnnotation(const QString& id) const override;

    // IOnlinePageImages
    QImage GetPageImage(const QString& id) const override;

    std::shared_ptr<Shared::Document::IPage> PdfPage() const;
    // Makes the service on the first call. The reference is to the pointer held by the page, so
    // copy it if it has to outlive the page.
    const std::shared_ptr<Services::IResourceService>& ResourceService() const { return _resourceService.Get(); }
    Shared::Types::Numerics::LengthUnit DefaultLengthUnit() const;
    std::optional<Data::AnnotationDto> GetAnnotation(const QString& id) const;
    QList<Data::AnnotationDto> GetRegularAnnotations() const;
    // The document thumbnail, cloud annotations drawn.
    Shared::Types::Async::SharedTask<QByteArray> RenderThumbnail(std::uint32_t maxWidth, std::uint32_t maxHeight,
                                                                 std::stop_token token);
    // Remembers the access and starts or stops the worker to match, but only for a page that is
    // listening.
    Shared::Types::Async::SharedTask<> SetHasAccess(bool hasAccess);
    // Does nothing for a page that is not listening; a failed download is logged and not passed
    // on.
    Shared::Types::Async::SharedTask<> RefreshIfListening();
    void InvokeAnnotationsChanged(const AnnotationList& annotations, Shared::Document::Enumerations::PageElementAction action);
    // May be called more than once. It stops the worker, ends the subscriptions and disposes the
    // resource service if one was made.
    void Dispose();

    // The cache's deliveries; a delivery already applied is not applied again.
    void OnAnnotationsChangedEvent(const CachedAnnotations& list);
    // Replaces the measure and reports measured shapes and viewports as updated.
    void OnCalibrationChangedEvent(const CachedCalibration& calibration);
    // Starts an image fetch, and only for a resource that an image annotation of this page refers
    // to.
    void OnResourcesChangedEvent(const QString& resourceId);

private:
    // Runs after the constructor, inside Create, and throws if there is no document.
    void Construct();
    void OnResourceAdded(const QString& resourceId);
    // Reads the cache's current annotations, so the first call may also make the cache.
    AnnotationList ImageAnnotationsOf(const QString& resourceId, bool firstOnly) const;
    QString DocumentId() const { return _documentId; }

    // Made on first use; the listener worker only while not disposed, and
    // only when make is set (a stop needs none that was never started).
    std::shared_ptr<Services::IResourceService> MakeResourceService();
    // Draws on the resource service and therefore makes that too.
    std::shared_ptr<IAnnotationRenderer> MakeAnnotationRenderer();
    std::shared_ptr<OnlineAnnotationCache> MakeAnnotationCache();
    std::shared_ptr<OnlineViewport> MakeViewport();
    std::shared_ptr<OnlinePageListenerWorker> ListenerWorker(bool make);

    // Keeps the shared services alive for the reference below. Members are initialized in the
    // order of declaration, so this one has to stay first.
    const std::shared_ptr<const OnlineServices> _sharedServices;
    const OnlineServices& _services;
    // May be null; PdfPage then returns null.
    const std::shared_ptr<Shared::Document::IDocument> _pdfDocument;
    // Never changes after construction, so the id and the number are read without a lock.
    const Data::DocumentPageDto _page;
    // Weak, so a page does not keep its document alive. Each use locks it and has to handle null.
    const std::weak_ptr<OnlineDocument> _document;
    // A copy taken at construction, so cloud requests and log entries work without the document.
    const QString _documentId;

    // The maker runs on first use and not during construction, because it calls weak_from_this,
    // which is empty until a shared pointer owns the page.
    LazyPart<Services::IResourceService, OnlinePage> _resourceService{this, [](OnlinePage& page) { return page.MakeResourceService(); }};
    LazyPart<IAnnotationRenderer, OnlinePage> _annotationRenderer{this, [](OnlinePage& page) { return page.MakeAnnotationRenderer(); }};
    LazyPart<OnlineViewport, OnlinePage> _viewport{this, [](OnlinePage& page) { return page.MakeViewport(); }};
    LazyPart<OnlineAnnotationCache, OnlinePage> _annotationCache{this, [](OnlinePage& page) { return page.MakeAnnotationCache(); }};
    // Set with the resource service, under its making.
    Shared::Types::Framework::EventConnection _resourceAdded;
    // Guarded by _mutex.
    std::shared_ptr<OnlinePageListenerWorker> _listenerWorker;

    // Mutable because const getters such as DataMeasure lock it. It guards the fields from here to
    // _pageListening and is not recursive, so no event may be raised while it is held.
    mutable std::mutex _mutex;
    // Empty means not subscribed, which is what HydrateAnnotations tests for this and the next
    // two.
    std::optional<Shared::Types::Reactive::Subscription> _annotationSubscription;
    std::optional<Shared::Types::Reactive::Subscription> _calibrationSubscription;
    std::optional<Shared::Types::Reactive::Subscription> _resourcesSubscription;
    std::optional<Shared::Document::Data::DataMeasure> _dataMeasure;
    QDateTime _rootTextTimestamp;
    // The constructor replaces this default with the document's access at that moment.
    bool _hasAccess = true;
    // Whether the page is wanted, not whether the worker runs: without access it can be true while
    // nothing listens.
    bool _pageListening = false;

    // One delivery at a time changes the annotation cache.
    std::mutex _deliveryMutex;
    // The last list given to the cache. An equal one is dropped, which matters because the hydrate
    // subscription and the listener worker can both bring it.
    CachedAnnotations _appliedAnnotations;
    CachedCalibration _appliedCalibration;

    // Atomic because handlers and coroutines read it without holding _mutex.
    std::atomic<bool> _isDisposed{false};
};

} // namespace Kestrova::Cloud::Model
