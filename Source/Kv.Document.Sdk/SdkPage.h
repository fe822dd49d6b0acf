#pragma once

#include "Kv.Document.Sdk/SdkLockScope.h"

#include "Kestrova.PDF.SDK.UWP/PdfPage.h"

#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"

#include <QImage>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

namespace Kestrova::Sdk {

class SdkDocument;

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

    bool HasAnnotations() const override;
    // The annotation index is not built over the engine yet: these answer
    // as a page whose index is not built.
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
    bool IsFastSearchAnnotationsAvailable() const override { return false; }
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

private:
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
};

} // namespace Kestrova::Sdk
