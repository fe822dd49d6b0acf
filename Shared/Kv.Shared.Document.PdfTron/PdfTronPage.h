#pragma once

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document.PdfTron/PdfTronLockScope.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"

#include "kit_page.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

namespace Kestrova::Shared::Document::Data {
class DataPageElementBase;
}
namespace Kestrova::Shared::Document::Elements {
class IDocumentElement;
}

namespace Kestrova::Shared::Document::PdfTron {

class PdfTronAnnotationBase;
class PdfTronDocument;
class PdfTronViewport;
class PdfTronPageAnnotationCache;

// The page object of a kit document. Geometry is read once, at
// construction; the page cache hands out one object per page and the page
// operations renumber it. Disposed when its document disposes the cache or
// when the last holder of a page dropped from the cache lets it go.
class PdfTronPage : public IPage, public std::enable_shared_from_this<PdfTronPage>
{
public:
    static constexpr const char* KeyViewports = "VP";

    // Reads the kit page; the caller holds a scope of the document.
    PdfTronPage(PdfTronDocument& document, kit::Page tronPage, std::uint32_t pageNumber);
    ~PdfTronPage() override;
    PdfTronPage(const PdfTronPage&) = delete;
    PdfTronPage& operator=(const PdfTronPage&) = delete;

    std::shared_ptr<IDocument> Document() const override;
    std::uint32_t PageNumber() const override { return _pageNumber.load(); }
    void SetPageNumber(std::uint32_t pageNumber) { _pageNumber = pageNumber; }
    std::optional<::Kestrova::Shared::Document::PageLabel> PageLabel() const override;
    PageRotation Rotation() const override;
    ::Kestrova::Shared::Document::PaperSize PaperSize() const override;
    ::Kestrova::Shared::Document::PaperSize CropPaperSize() const override;
    Types::Geometry::Rectangle2D Bounds() const override { return _bounds; }
    Types::Geometry::Rectangle2D CropBounds() const override { return _cropBounds; }
    double Resolution() const override { return _resolution; }
    Types::Geometry::Matrix2D DefaultMatrix() const override;
    void SetDefaultMatrix(const Types::Geometry::Matrix2D& matrix);
    bool IsDisposed() const override { return _isDisposed.load(); }

    // The kit page; none after disposal.
    std::optional<kit::Page> TronPage() const;

    // The owning document's read scope, or none.
    PdfTronLockScope GetReadLock() const;

    // Used by the page operations inside the document's write scope. An
    // angle other than 0, 90, 180, 270 fails with an out-of-range error
    // naming "rotation" before the kit page is touched.
    void SetRotation(PageRotation absoluteRotation);
    void Rotate(PageRotation rotation, Types::Geometry::Enumerations::RotationDirection direction);

    void NotifyPageLayoutChanged();
    void NotifyAnnotationsChanged(const Elements::ElementChangeArgs& args);
    // One element changed by the action; nothing is built without a listener.
    void NotifyAnnotationChanged(const std::shared_ptr<Elements::IDocumentElement>& element,
                                 Enumerations::PageElementAction action);
    void NotifyViewportsChanged(const Elements::ElementChangeArgs& args);

    // HasAnnotations reads the annotation array itself; the others go
    // through the page's annotation cache, built on first need.
    bool HasAnnotations() const override;
    AnnotationList SearchAnnotations(const AnnotationQuery& query, std::source_location caller) override;
    AnnotationList GetGroupMembers(const std::shared_ptr<Markup::IDocumentMarkup>& markup) override;
    std::int32_t GetAnnotationCount() override;
    AnnotationList GetAllAnnotations() override;
    std::shared_ptr<Elements::ITextElement> ExtractText() override;
    QList<std::shared_ptr<Elements::IDocumentViewport>> SearchViewports() override;
    Types::Async::SharedTask<> StartListening() override;
    Types::Async::SharedTask<> StopListening() override;
    bool IsFastSearchAnnotationsAvailable() const override;
    // The page's annotation cache, made on first use; none once disposed.
    std::shared_ptr<PdfTronPageAnnotationCache> AnnotationCache() const;
    // Drops the annotation cache after the page's annotation array changed
    // wholesale; the next use builds it again from the array.
    void ResetAnnotationCache();
    QDateTime RootTextCacheLastUpdatedTimestamp() const override;

    // Through the kit rasterizer service.
    Types::Async::SharedTask<std::shared_ptr<ImageContent>> Rasterize(Types::Geometry::Rectangle2D bounds, double scale,
                                                                      bool includeAnnotations, bool highlightForms,
                                                                      std::stop_token token) override;
    Types::Async::SharedTask<std::shared_ptr<ImageContent>>
    RasterizeOnWhite(Types::Geometry::Rectangle2D bounds, double scale, bool includeAnnotations, bool highlightForms,
                     std::stop_token token) override;
    // A PNG of the page, white behind it, fitted into width x height with
    // its aspect kept and no padding; drawn under the document's read scope.
    Types::Async::SharedTask<QByteArray> RenderThumbnail(std::uint32_t width, std::uint32_t height,
                                                         bool includeAnnotations, bool invertColor,
                                                         std::stop_token token) override;

    // Page elements, inside the document's write scope; the annotation
    // array and the cache change together. Kinds other than annotations
    // fail as not supported, ObjectType values above 5 as out of range.
    // Create puts a new annotation at the record's Index (appended when
    // negative or past the end); Attach puts back a removed object at its
    // Index. renumber false leaves renumbering the cache to the caller
    // (one call placing many records renumbers once).
    std::shared_ptr<Elements::IDocumentElement> Create(const Data::DataPageElementBase& record, bool renumber = true);
    void Attach(const std::shared_ptr<Elements::IDocumentElement>& element, bool renumber = true);
    void Remove(const std::shared_ptr<Elements::IDocumentElement>& element);
    // None, logged, for an index outside the cache.
    std::shared_ptr<PdfTronAnnotationBase> Find(std::int32_t annotIndex);

    // Takes every annotation but links and form fields off the page and
    // out of the cache, answering them in cache order. Entries that are
    // not dictionaries stay, on the page and in the cache alike.
    QList<std::shared_ptr<PdfTronAnnotationBase>> ClearAnnotations();
    // Burns the page's annotations into its content (notes and links stay,
    // form fields unless includeForms) and takes them out of the cache,
    // answering them in cache order.
    QList<std::shared_ptr<PdfTronAnnotationBase>> FlattenAnnotations(bool includeForms);
    void FlattenAnnotation(const std::shared_ptr<PdfTronAnnotationBase>& annotation);
    // The erase-content marks of the page, and their removal.
    QList<std::shared_ptr<PdfTronAnnotationBase>> GetMarkedEraseContents();
    void RemovedMarkedErasedContent();

    // A new id for every cached annotation, its groups formed again with
    // the new ids (inside the document's write scope). True when any
    // annotation was renamed.
    bool CleanUpAnnotations();

    // Measured shapes lying wholly inside the viewport take its measure;
    // one AnnotationsChanged (Update) names them when any changed.
    void ApplyViewport(const PdfTronViewport& viewport);

    // The viewport at the given one's Index; out of range fails.
    std::shared_ptr<PdfTronViewport> Find(const PdfTronViewport& viewport);

    // A second call does nothing.
    void Dispose();

private:
    // The VP array of the page, made when missing.
    kit::Obj GetOrCreateViewportArray();
    // Fills the list from VP once; the caller holds _viewportMutex.
    void PopulateViewports();
    void UpdateViewportIndices();
    void ClearAllViewports();
    std::shared_ptr<Elements::IDocumentElement> CreateViewport(const Data::DataPageElementBase& record);
    void AttachViewport(const std::shared_ptr<Elements::IDocumentElement>& element);
    void RemoveViewport(const std::shared_ptr<Elements::IDocumentElement>& element);

    std::weak_ptr<PdfTronDocument> _document;
    mutable std::mutex _mutex;
    std::optional<kit::Page> _tronPage;
    std::atomic<std::uint32_t> _pageNumber;
    std::optional<::Kestrova::Shared::Document::PageLabel> _pageLabel;
    PageRotation _rotation = PageRotation::None;
    Types::Geometry::Rectangle2D _bounds;
    Types::Geometry::Rectangle2D _cropBounds;
    double _resolution = 1;
    Types::Geometry::Matrix2D _defaultMatrix;
    struct TextCacheStamp
    {
        std::mutex mutex;
        QDateTime value = QDateTime::currentDateTime();
        // The page's text tree, dropped when the document invalidates text.
        std::shared_ptr<Elements::ITextElement> cachedText;
    };
    std::shared_ptr<TextCacheStamp> _rootTextCacheLastUpdated;
    Types::Framework::EventConnection _textCacheSubscription;
    std::atomic<bool> _isDisposed{false};
    mutable std::mutex _cacheMutex;
    mutable std::shared_ptr<PdfTronPageAnnotationCache> _annotationCache;
    // Mirrors the VP array entry for entry once populated.
    std::mutex _viewportMutex;
    std::optional<QList<std::shared_ptr<PdfTronViewport>>> _viewports;
};

} // namespace Kestrova::Shared::Document::PdfTron
