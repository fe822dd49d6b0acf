#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPageSegment.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPageSegmentCache.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/IDocumentViewerLayer.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/IDocumentViewerPage.h"

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Document/Enums.h"

#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/IDisposable.h"

#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QPainter;

namespace Kestrova::Shared::Document::Elements {
class ElementChangeArgs;
}
namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class IDataEditor;
}

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

class AffineTransform2D;
class DocumentViewerPage;
class DocumentViewerPageAccessible;
class DocumentViewerPageNote;
class DocumentViewerPageInkManager;
namespace Helpers {
class IInkProvider;
}

// Makes a page's ink manager over the document's editor (which may be
// null: no document is open).
using PageInkManagerFactory = std::function<std::shared_ptr<DocumentViewerPageInkManager>(
    std::shared_ptr<Model::Data::ContextDoc::IDataEditor> dataEditor, std::shared_ptr<DocumentViewerPage> page)>;

namespace LegacyLayers {
class DocumentViewerGridLayer;
}
namespace VisualLayerSystem {
class IVisualLayer;
}

// The viewer's object for one page: its container item (carrying
// LayoutMatrix, so everything inside is placed in page coordinates), the
// crop clip, the tiles, the overlay and the drawing layers. UI thread only;
// lives in a shared_ptr, which its asynchronous work keeps and checks.
class DocumentViewerPage final : public IDocumentViewerPage,
                                 public Types::IDisposable,
                                 public std::enable_shared_from_this<DocumentViewerPage>
{
public:
    static constexpr int OverlayZIndex = 1;
    // Enabled tiles a page keeps before it stops adding (or evicts).
    static constexpr int SegmentLimit = 10;
    static constexpr double ScaleTolerance = 0.0001;

    // Fails naming "threadDispatcher", "inkCanvasProvider" or "page". host
    // may be null (no layout yet, no zoom lock). maxSegmentSize is the
    // largest tile side in device-independent units; maximumBitmapSize the
    // largest bitmap side in pixels.
    static std::shared_ptr<DocumentViewerPage>
    Create(std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> threadDispatcher,
           std::shared_ptr<IDocumentViewerInkCanvasProvider> inkCanvasProvider,
           std::shared_ptr<IDocumentViewerPageHost> host, std::shared_ptr<Document::IPage> page, double minScale,
           double resolution, std::uint32_t maxSegmentSize,
           std::uint32_t maximumBitmapSize = DocumentViewerPageSegment::DefaultMaximumBitmapSize);

    ~DocumentViewerPage() override;

    std::uint32_t PageNumber() const override { return _pageNumber; }
    std::shared_ptr<Document::IPage> Page() const override { return _page; }
    Types::Geometry::Matrix2D ScreenMatrix() const override { return _screenMatrix; }
    Types::Geometry::Matrix2D LayoutMatrix() const override { return _layoutMatrix; }
    Types::Geometry::Polygon2D PagePolygon() const override { return _pagePolygon; }
    // The page's crop box; one without width or height counts as 1 × 1.
    Types::Geometry::Rectangle2D CropBounds() const override;
    Types::Geometry::Rectangle2D ScreenBounds() const override { return _screenBounds; }
    Types::Geometry::Rectangle2D VisiblePage() const override { return _visiblePage; }
    PageRenderMode State() const override { return _state; }
    QQuickItem* Container() const override { return _container; }
    QQuickItem* Overlay() const { return _overlay; }
    // The parent of the tiles, overlay and ink surface (inside the crop clip).
    QQuickItem* Content() const { return _content; }

    double Scale() const { return _scale; }
    Types::Geometry::Rectangle2D ScreenScaled() const { return _screenScaled; }
    Types::Geometry::Rectangle2D VisibleScaled() const { return _visibleScaled; }
    bool IsDisposed() const { return _isDisposed; }
    bool IsDrawReady() const { return _segmentCache && !_segmentCache->Segments().empty(); }
    // Null after disposal.
    const DocumentViewerPageSegmentCache* SegmentCache() const { return _segmentCache.get(); }

    void UpdatePosition(double offsetX, double offsetY, Types::Numerics::Angle rotation) override;
    void UpdateContainer() override;
    void UpdateView(const Types::Geometry::Rectangle2D& viewport, const Types::Geometry::Rectangle2D& fieldRange,
                    const Types::Geometry::Rectangle2D& virtualRange, double scale, bool updateScale) override;
    void SetState(PageRenderMode value);

    Types::Async::SharedTask<> Render(Types::Geometry::Rectangle2D region, bool isVisible) override;
    Types::Async::SharedTask<> RenderBackground() override;
    void DisposeObsoleteSegments(double scale) override;
    void DisposeBitmaps(bool includeBackground, bool includeTop) override;
    using IDocumentViewerPage::DisposeBitmaps;

    bool IncludeAnnotations() const { return _includeAnnotations; }
    void SetIncludeAnnotations(bool value);
    bool HighlightForms() const { return _highlightForms; }
    void SetHighlightForms(bool value);
    bool InvertColor() const { return _invertColor; }
    void SetInvertColor(bool value);
    // The colour the container shows where no tile is.
    QColor BackgroundColor() const;

    // Runs invalidateCompleted once the tiles over bounds have next drawn
    // (a disposed tile counts as drawn). A wait it replaces has its action
    // run at once, and so does one over a region without tiles.
    void BoundsInvalidated(const Types::Geometry::Rectangle2D& bounds, std::function<void()> invalidateCompleted);
    // The next "added" notification of that annotation refreshes nothing.
    void IgnoreAnnotation(const QString& id);
    // Drops an ignore that no "added" notification will use (the add failed).
    void UnignoreAnnotation(const QString& id);
    // Renders the tiles over bounds (page units) again from the document,
    // dropping whatever was merged into them.
    void RefreshRegion(const Types::Geometry::Rectangle2D& bounds);

    Types::Geometry::Matrix2D Place(QQuickItem* element, const Types::Geometry::Rectangle2D& pageBounds,
                                    const Types::Geometry::Matrix2D& transform, double xamlPadding,
                                    bool fixedSize) override;
    void Unplace(QQuickItem* element) override;
    Types::Geometry::Matrix2D ComputeSizingMatrix(const Types::Geometry::Rectangle2D& bounds,
                                                  const Types::Geometry::Matrix2D& transform, double scale) const;
    Types::Geometry::Matrix2D ComputeSizingMatrix(const Types::Geometry::Rectangle2D& bounds,
                                                  const Types::Geometry::Matrix2D& transform) const
    {
        return ComputeSizingMatrix(bounds, transform, _scale + 0.5);
    }
    Types::Geometry::Matrix2D ComputeVisualMatrix(const Types::Geometry::Rectangle2D& bounds,
                                                  const Types::Geometry::Matrix2D& transform, double scale) const;
    Types::Geometry::Matrix2D ComputeVisualMatrix(const Types::Geometry::Rectangle2D& bounds,
                                                  const Types::Geometry::Matrix2D& transform) const
    {
        return ComputeVisualMatrix(bounds, transform, _scale + 0.5);
    }
    Types::Geometry::Matrix2D ComputePageMatrix(const Types::Geometry::Matrix2D& screenMatrix,
                                                const QQuickItem* element) const;
    static std::pair<Types::Geometry::Rectangle2D, Types::Geometry::Matrix2D>
    DecomposePageRegion(const Types::Geometry::Rectangle2D& region, Types::Numerics::Angle regionRotation);
    static std::pair<Types::Geometry::Rectangle2D, Types::Geometry::Matrix2D>
    DecomposeUprightPageRegion(const Types::Geometry::Rectangle2D& region, Document::PageRotation pageRotation);

    // Layers every tile draws: active ones stop the enclosing flickable
    // from moving while any is attached.
    void Attach(const std::shared_ptr<IDocumentViewerLayer>& layer, bool isActive);
    void Detach(const std::shared_ptr<IDocumentViewerLayer>& layer);
    // Draws the layer into every tile but the background that overlaps its
    // bounds and has them show it.
    void MergeVisualLayer(const std::shared_ptr<VisualLayerSystem::IVisualLayer>& layer);
    // Paints the page's tiles as the screen shows them (the low-resolution
    // background under the others) in the coordinates of target, the
    // painter being in target's units: what a layer over the page blends
    // with. UI thread.
    void PaintShown(QPainter& painter, const QQuickItem& target) const;
    // Items on the overlay.
    void Attach(QQuickItem* element);
    void Attach(QQuickItem* element, Types::Geometry::Point2D offset);
    void Detach(QQuickItem* element);
    Document::Enumerations::PageOverlayMode OverlayMode() const { return _overlayMode; }
    void SetOverlayMode(Document::Enumerations::PageOverlayMode mode);
    // The page borrows an ink surface while it is visible and a provider is
    // set, and lends it to its ink manager, which gets the provider too.
    void SetInkProvider(std::shared_ptr<Helpers::IInkProvider> provider);
    QQuickItem* InkCanvas() const { return _inkCanvas; }
    // The manager that turns the surface's strokes into ink; the page owns
    // it and disposes it with itself. Without one the surface takes nothing.
    void SetInkManager(std::shared_ptr<DocumentViewerPageInkManager> manager);
    const std::shared_ptr<DocumentViewerPageInkManager>& InkManager() const { return _inkManager; }

    void Dispose() override;

    Types::Framework::Event<> Rendered;
    Types::Framework::Event<const std::shared_ptr<DocumentViewerPage>&> Disposed;
    Types::Framework::Event<const std::shared_ptr<DocumentViewerPage>&, PageRenderMode> StateChanged;

private:
    void ShowLeftPartsOutNote();
    struct SegmentHooks
    {
        std::shared_ptr<IDocumentViewerPageSegment> segment;
        Types::Framework::EventConnection loaded;
        Types::Framework::EventConnection rendered;
        Types::Framework::EventConnection invalidated;
    };
    struct LayerHooks
    {
        std::shared_ptr<IDocumentViewerLayer> layer;
        Types::Framework::EventConnection committed;
        Types::Framework::EventConnection cleared;
        Types::Framework::EventConnection boundsChanged;
    };

    DocumentViewerPage(std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> threadDispatcher,
                       std::shared_ptr<IDocumentViewerInkCanvasProvider> inkCanvasProvider,
                       std::shared_ptr<IDocumentViewerPageHost> host, std::shared_ptr<Document::IPage> page,
                       double minScale, double resolution, std::uint32_t maxSegmentSize,
                       std::uint32_t maximumBitmapSize);
    void Build();

    std::shared_ptr<DocumentViewerPageSegment> CreateSegment(const Types::Geometry::Rectangle2D& bounds, double scale,
                                                             bool isBackground, QImage readyBitmap = {});
    void AttachSegment(const std::shared_ptr<IDocumentViewerPageSegment>& segment, std::size_t index);
    void DisposeSegment(std::size_t index);
    void OnSegmentLoaded(const std::shared_ptr<IDocumentViewerPageSegment>& segment);
    void DisableAllSegments();
    void DisposeAllSegments();
    void ResetSegments();
    void ClearBackground();
    void TryRenderBackground();
    std::size_t FirstIndex() const { return _backgroundLoaded ? 1 : 0; }
    int EnabledCount() const;
    Types::Async::SharedTask<> OnAnnotationsChangedAsync(Document::Elements::ElementChangeArgs e);
    void OnInvalidatedRendered(const std::shared_ptr<IDocumentViewerPageSegment>& segment);
    void OnLayerBoundsChanged(const std::shared_ptr<IDocumentViewerLayer>& layer,
                              const Types::Geometry::Rectangle2D& oldValue,
                              const Types::Geometry::Rectangle2D& newValue);
    QQuickItem* ScrollViewer() const;
    void UpdateInkCanvas();
    void ReturnInkCanvas();
    SegmentHooks* Hooks(const IDocumentViewerPageSegment* segment);

    std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> _threadDispatcher;
    std::shared_ptr<IDocumentViewerInkCanvasProvider> _inkCanvasProvider;
    std::shared_ptr<IDocumentViewerPageHost> _host;
    bool _isDisposed = false;
    Types::Geometry::Matrix2D _viewportTransform;
    QPointer<QQuickItem> _container;
    QPointer<QQuickItem> _clip;
    QPointer<QQuickItem> _backgroundItem;
    QPointer<QQuickItem> _content;
    QPointer<QQuickItem> _overlay;
    QPointer<DocumentViewerPageAccessible> _accessible;
    // Shown once a tile left out parts that needed too much memory.
    QPointer<DocumentViewerPageNote> _leftPartsOutNote;
    AffineTransform2D* _containerTransform = nullptr;
    double _minScale;
    std::unique_ptr<DocumentViewerPageSegmentCache> _segmentCache;
    double _resolution;
    std::uint32_t _maximumBitmapSize;
    bool _backgroundLoaded = false;
    bool _includeAnnotations = true;
    bool _highlightForms = false;
    bool _invertColor = false;
    QSet<QString> _ignoredUpdates;
    std::vector<std::shared_ptr<IDocumentViewerPageSegment>> _segmentsInvalidated;
    std::function<void()> _invalidateCompletedAction;
    std::vector<SegmentHooks> _segmentHooks;
    std::uint32_t _pageNumber = 0;
    std::shared_ptr<Document::IPage> _page;
    Types::Geometry::Matrix2D _screenMatrix;
    Types::Geometry::Matrix2D _layoutMatrix;
    Types::Geometry::Polygon2D _pagePolygon;
    Types::Geometry::Rectangle2D _screenBounds;
    Types::Geometry::Rectangle2D _visiblePage;
    PageRenderMode _state = PageRenderMode::OutOfRange;
    double _scale = 1.0;
    Types::Geometry::Rectangle2D _screenScaled;
    Types::Geometry::Rectangle2D _visibleScaled;
    std::vector<LayerHooks> _layers;
    std::vector<LayerHooks> _overlays;
    Document::Enumerations::PageOverlayMode _overlayMode = Document::Enumerations::PageOverlayMode::None;
    std::shared_ptr<LegacyLayers::DocumentViewerGridLayer> _gridLayer;
    std::shared_ptr<Helpers::IInkProvider> _inkProvider;
    QPointer<QQuickItem> _inkCanvas;
    std::shared_ptr<DocumentViewerPageInkManager> _inkManager;
    Types::Framework::EventConnection _annotationsChanged;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
