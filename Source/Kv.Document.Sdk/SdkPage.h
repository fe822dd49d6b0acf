#pragma once

#include "Kv.Document.Sdk/SdkLockScope.h"

#include "Kestrova.PDF.SDK.UWP/PdfPage.h"
#include "Kestrova.PDF.SDK.UWP/PdsArray.h"

#include "Kv.Shared.Document/Elements/IDocumentElement.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"

#include <QImage>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

namespace Kestrova::Shared::Document::Data {
class DataAnnotationBase;
class DataPageElementBase;
class DataViewport;
}

namespace Kestrova::Sdk {

class PdfDoc;
class SdkAnnotationBase;
class SdkDocument;
class SdkPageAnnotationCache;
class SdkViewport;

// One page of an engine document. It holds its engine page until the last
// holder lets it go; page operations renumber it in place.
class SdkPage : public Shared::Document::IPage, public std::enable_shared_from_this<SdkPage>
{
public:
    using PageRotation = Shared::Document::PageRotation;
    using Rectangle2D = Shared::Types::Geometry::Rectangle2D;
    using Matrix2D = Shared::Types::Geometry::Matrix2D;

    // Thumbnails are capped per side.
    static constexpr std::uint32_t MaxThumbnailSide = 4096;

    // Reads the boxes, the rotation (0, 90, 180 or 270, else an
    // out-of-range error) and the default matrix.
    SdkPage(const std::shared_ptr<SdkDocument>& document, PdfPage sdkPage);
    ~SdkPage() override;
    SdkPage(const SdkPage&) = delete;
    SdkPage& operator=(const SdkPage&) = delete;

    // Subscribes to the document's text invalidation; called by the maker.
    void Attach();

    std::shared_ptr<Shared::Document::IDocument> Document() const override;
    std::shared_ptr<SdkDocument> SdkDocumentRef() const { return _document.lock(); }
    std::uint32_t PageNumber() const override { return _pageNumber.load(); }
    void SetPageNumber(std::uint32_t pageNumber) { _pageNumber = pageNumber; }
    std::optional<Shared::Document::PageLabel> PageLabel() const override;
    PageRotation Rotation() const override;
    Shared::Document::PaperSize PaperSize() const override;
    Shared::Document::PaperSize CropPaperSize() const override;
    Rectangle2D Bounds() const override { return _bounds; }
    Rectangle2D CropBounds() const override { return _cropBounds; }
    double Resolution() const override { return 1.0; }
    Matrix2D DefaultMatrix() const override;
    bool IsDisposed() const override { return _isDisposed.load(); }

    // The engine page, for callers holding a document scope.
    const PdfPage* EnginePage() const { return _sdkPage ? &*_sdkPage : nullptr; }
    SdkLockScope GetReadLock() const;
    // Writes /Rotate; the caller holds the write scope. Raises
    // LayoutChanged unless the caller raises it after its scope.
    void SetRotation(PageRotation absoluteRotation, bool raise = true);
    void Rotate(PageRotation rotation, Shared::Types::Geometry::Enumerations::RotationDirection direction,
                bool raise = true);
    void NotifyPageLayoutChanged();

    // Reads the page's /Annots itself; the others go through the cache.
    bool HasAnnotations() const override;
    // A fast lookup answers nothing before the cache is built or while a
    // writer holds the document; the matches are collected under a read
    // scope and returned after it.
    AnnotationList SearchAnnotations(const Shared::Document::AnnotationQuery& query, std::source_location caller) override;
    AnnotationList GetGroupMembers(const std::shared_ptr<Shared::Document::Markup::IDocumentMarkup>& markup) override;
    std::int32_t GetAnnotationCount() override;
    AnnotationList GetAllAnnotations() override;
    // Built once from the engine's words and lines and kept until the
    // document invalidates its text.
    std::shared_ptr<Shared::Document::Elements::ITextElement> ExtractText() override;
    QList<std::shared_ptr<Shared::Document::Elements::IDocumentViewport>> SearchViewports() override;
    Shared::Types::Async::SharedTask<> StartListening() override;
    Shared::Types::Async::SharedTask<> StopListening() override;
    // True once the annotation cache is built.
    bool IsFastSearchAnnotationsAvailable() const override;
    QDateTime RootTextCacheLastUpdatedTimestamp() const override;

    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::ImageContent>>
    Rasterize(Rectangle2D bounds, double scale, bool includeAnnotations, bool highlightForms,
              std::stop_token token) override;
    // A PNG of width x height (each at most MaxThumbnailSide) on white, the
    // page fitted inside keeping its aspect, inverted when asked; empty once
    // the document is disposing.
    Shared::Types::Async::SharedTask<QByteArray> RenderThumbnail(std::uint32_t width, std::uint32_t height,
                                                                 bool includeAnnotations, bool invertColor,
                                                                 std::stop_token token) override;
    QImage RenderThumbnailImage(std::uint32_t width, std::uint32_t height, bool includeAnnotations, bool invertColor);

    void Dispose();

    // The page's annotation cache, made on first use; none once disposed.
    std::shared_ptr<SdkPageAnnotationCache> AnnotationCache() const;
    // Drops the cache (its objects detached); the next use builds it anew.
    void ResetAnnotationCache();
    void NotifyAnnotationsChanged(const Shared::Document::Elements::ElementChangeArgs& args);
    // One element changed by the action; nothing is built without a listener.
    void NotifyAnnotationChanged(const std::shared_ptr<Shared::Document::Elements::IDocumentElement>& element,
                                 Shared::Document::Enumerations::PageElementAction action);
    void NotifyViewportsChanged(const Shared::Document::Elements::ElementChangeArgs& args);

    // The element store. Every member expects the document's write scope
    // held by the caller. Kinds other than annotations and viewports fail
    // with an argument error.
    // A new annotation (from a Data* record) enters /Annots only once every
    // entry and its appearance are written; a viewport replaces the page's
    // viewports.
    std::shared_ptr<Shared::Document::Elements::IDocumentElement>
    Create(const Shared::Document::Data::DataPageElementBase& element);
    // Puts a removed annotation or viewport back at its Index (the end when
    // negative).
    void Attach(const std::shared_ptr<Shared::Document::Elements::IDocumentElement>& element);
    void Remove(const std::shared_ptr<Shared::Document::Elements::IDocumentElement>& element);
    // A viewport by its index; an annotation by its index; none past the end.
    std::shared_ptr<Shared::Document::Elements::IDocumentElement>
    Find(const Shared::Document::Elements::IDocumentElement& element);
    std::shared_ptr<SdkAnnotationBase> Find(std::int32_t annotIndex);
    void FlattenAnnotation(const std::shared_ptr<SdkAnnotationBase>& annotation);
    // Every annotation but notes (and form fields unless includeForms).
    QList<std::shared_ptr<SdkAnnotationBase>> FlattenAnnotations(bool includeForms);
    // Every annotation but links and form fields.
    QList<std::shared_ptr<SdkAnnotationBase>> ClearAnnotations();
    // New ids for every annotation, then the groups written again; false
    // when the page has none.
    bool CleanUpAnnotations();
    // The viewport's measurement onto the measuring shapes inside it; one
    // AnnotationsChanged (Update) names those that changed.
    void ApplyViewport(const SdkViewport& viewport);

    // The viewport store over the page's "VP" array.
    void PopulateViewports();
    std::optional<PdsArray> GetOrCreateViewportArray();
    void ClearAllViewports();
    std::shared_ptr<SdkViewport> ViewportAt(std::int32_t index);

private:
    void UpdateViewportIndices();
    std::shared_ptr<SdkAnnotationBase> CreateAnnotation(const Shared::Document::Data::DataAnnotationBase& record);
    std::shared_ptr<SdkViewport> CreateViewport(const Shared::Document::Data::DataViewport& record);
    void AttachAnnotation(const std::shared_ptr<SdkAnnotationBase>& annotation);
    void AttachViewport(const std::shared_ptr<SdkViewport>& viewport);
    void RemoveAnnotation(const std::shared_ptr<SdkAnnotationBase>& annotation);
    void RemoveViewport(const std::shared_ptr<SdkViewport>& viewport);
    const PdfDoc& EngineDocument() const;

    void ReadDefaultMatrix();
    void OnTextCacheInvalidated();

    std::weak_ptr<SdkDocument> _document;
    mutable std::mutex _mutex;
    std::optional<PdfPage> _sdkPage;
    std::atomic<std::uint32_t> _pageNumber{0};
    PageRotation _rotation = PageRotation::None;
    Rectangle2D _bounds;
    Rectangle2D _cropBounds;
    Matrix2D _defaultMatrix;
    std::shared_ptr<Shared::Document::Elements::ITextElement> _rootText;
    QDateTime _rootTextTimestamp = QDateTime::currentDateTime();
    Shared::Types::Framework::EventConnection _textCacheSubscription;
    std::atomic<bool> _isDisposed{false};
    mutable std::mutex _cacheMutex;
    mutable std::shared_ptr<SdkPageAnnotationCache> _annotationCache;
    std::mutex _viewportMutex;
    std::optional<QList<std::shared_ptr<SdkViewport>>> _viewports;
};

} // namespace Kestrova::Sdk
