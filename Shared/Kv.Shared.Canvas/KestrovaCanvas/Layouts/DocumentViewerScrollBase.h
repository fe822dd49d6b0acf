#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/IDocumentViewerLayout.h"
#include "Kv.Shared.Services.UI/Controls/ScrollViewer.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Geometry/Dimensions.h"

#include <QColor>
#include <QEasingCurve>
#include <QMetaObject>
#include <QPointer>
#include <QTransform>

#include <optional>
#include <stop_token>
#include <vector>

#include <QQuickItem>

namespace Kestrova::Shared::Canvas::Model::UI::Pointer {
class ICanvasPointerState;
}
namespace Kestrova::Shared::Canvas::Services::VisualDebugging {
class IVisualDebuggingToolService;
}
namespace Kestrova::Shared::Canvas::Services::ToolInteraction {
class IToolInteractionService;
}

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Layouts {

// The platform's exponential ease-in, (e^(k t) - 1) / (e^k - 1), for the
// exponents the layouts use (2.5 and 3.0).
QEasingCurve ExponentialEaseIn(double exponent);

// Arranges the pages in one scrolling, zooming surface and decides after
// every change of the view what renders and what is dropped. A subclass
// only places the pages and names the pages of a row.
class DocumentViewerScrollBase : public IDocumentViewerLayout
{
public:
    static constexpr double ScalePrecision = 1e-05;
    static constexpr double ScrollBuffer = 5.0;

    DocumentViewerScrollBase(std::shared_ptr<Services::VisualDebugging::IVisualDebuggingToolService> vdtService,
                             std::shared_ptr<Services::ToolInteraction::IToolInteractionService> tiService,
                             std::shared_ptr<Model::UI::Pointer::ICanvasPointerState> canvasPointerState, bool isChild);
    ~DocumentViewerScrollBase() override;
    DocumentViewerScrollBase(const DocumentViewerScrollBase&) = delete;
    DocumentViewerScrollBase& operator=(const DocumentViewerScrollBase&) = delete;

    // IDocumentViewerLayout
    QQuickItem* View() const override;
    Types::Geometry::Rectangle2D Viewport() const override { return _reportedViewport; }
    Types::Geometry::Rectangle2D Extent() const override;
    const std::optional<std::set<std::uint32_t>>& VisiblePages() const override { return _visiblePages; }
    std::uint32_t MostVisiblePageNumber() const override { return _mostVisiblePageNumber; }
    double Scale() const override { return _scale; }
    void SetScale(double value) override;
    bool IsZoomLocked() const override { return _isZoomLocked; }
    void SetIsZoomLocked(bool value) override;
    Types::Numerics::Range<double> ScaleRange() const override;
    void SetScaleRange(const Types::Numerics::Range<double>& value) override;
    PageFitMode FitMode() const override { return _fitMode; }
    void SetFitMode(PageFitMode value) override;
    std::uint32_t IntermediateThreshold() const override { return _intermediateThreshold; }
    void SetIntermediateThreshold(std::uint32_t value) override { _intermediateThreshold = value; }
    std::uint32_t DisposalThreshold() const override { return _disposalThreshold; }
    void SetDisposalThreshold(std::uint32_t value) override { _disposalThreshold = value; }
    Types::Numerics::Angle Rotation() const override { return _rotation; }
    void SetRotation(Types::Numerics::Angle value) override { _rotation = value; }
    bool IsHorizontallyScrollable() const override;
    bool IsAtBottomExtent() const override;
    bool IsAtTopExtent() const override;

    void Apply(DocumentViewerPages pages, PageFitMode mode, double scale) override;
    void Apply() override;
    void Update() override;
    void PageUp() override;
    void PageDown() override;
    void SetCoveredLeft(double value) override;
    void Goto(std::uint32_t pageNumber, PageFitMode mode, bool useAnimations) override;
    void Goto(Types::Geometry::Point2D scrollOffset, bool useAnimations) override;
    void Goto(std::uint32_t pageNumber, Types::Geometry::Rectangle2D region, double padding, bool highlight) override;
    void Goto(std::uint32_t pageNumber, double scale, Types::Geometry::Point2D pagePoint, bool useAnimations) override;
    void Goto(std::uint32_t pageNumber, double scale, Types::Geometry::Point2D pagePoint,
              Types::Geometry::Point2D scrollOffset, bool useAnimations) override;

    Types::Geometry::Point2D TransformDocViewPointToPagePoint(Types::Geometry::Point2D docViewPoint,
                                                              std::uint32_t pageNumber) const override;
    Types::Geometry::Point2D TransformPagePointToDocViewPoint(Types::Geometry::Point2D pagePoint,
                                                              std::uint32_t pageNumber) const override;
    std::shared_ptr<IDocumentViewerPage> GetPageFromCanvasPoint(Types::Geometry::Point2D canvasPoint,
                                                                bool isVisiblePagesOnly) const override;
    std::shared_ptr<IDocumentViewerPage> GetPageFromDocViewPoint(Types::Geometry::Point2D docViewPoint) const override;
    void Attach(QQuickItem* element, std::uint32_t pageNumber, Types::Geometry::Point2D relativeOffset) override;
    void Detach(QQuickItem* element, std::uint32_t pageNumber) override;
    void Dispose() override;
    // Touch only, while loaded and not zoom locked: zooms to the text line
    // under the tap, else five times closer about the tap.
    void ProcessDoubleTap(Model::UI::Pointer::PointerType type, QPointF scenePosition) override;
    QList<QPointF> TransformPointsFromScrollViewerSpaceToDocumentViewerSpace(
        const QList<Types::Geometry::Point2D>& svsPoints) const override;

    // The canvas as shown, mapped into the tool interaction service's
    // viewer. Snapped, it scales by exactly the layout scale. The identity
    // while there is no viewer item to map to.
    QTransform GetMatrixFromScrollViewerSpaceToDocumentViewerSpace(bool isApplyPixelSnapping) const;

    const DocumentViewerPages& Pages() const { return _pages; }
    Types::Geometry::Point2D ScrollOffset() const;
    QQuickItem* Canvas() const { return _canvas; }

    // Child layouts of the single-page layout.
    void UpdateOffset(Types::Geometry::Rectangle2D viewport, PageFitMode fitMode, bool useAnimation);
    void UpdateOffset(double scale, Types::Geometry::Point2D offset, bool useAnimation);

    Types::Geometry::Point2D TransformDocViewPointToViewportPoint(Types::Geometry::Point2D docViewPoint) const;
    Types::Geometry::Point2D TransformViewportPointToDocViewPoint(Types::Geometry::Point2D viewportPoint) const;
    Types::Geometry::Point2D TransformViewportPointToCanvasPoint(Types::Geometry::Point2D viewportPoint) const;
    Types::Geometry::Point2D TransformViewportPointToCanvasPoint(Types::Geometry::Point2D viewportPoint,
                                                                 double scaleOverride) const;
    Types::Geometry::Point2D TransformCanvasPointToViewportPoint(Types::Geometry::Point2D canvasPoint) const;
    Types::Geometry::Point2D TransformCanvasPointToPagePoint(Types::Geometry::Point2D canvasPoint,
                                                             std::uint32_t pageNumber) const;
    Types::Geometry::Point2D TransformPagePointToCanvasPoint(Types::Geometry::Point2D pagePoint,
                                                             std::uint32_t pageNumber) const;

    // The offset that shows a page's row fitted by mode, and the scale
    // (rounded down to five decimals) in scale.
    Types::Geometry::Point2D ComputePageFitting(std::uint32_t pageNumber, const Types::Geometry::Rectangle2D& viewport,
                                                PageFitMode mode, double& scale) const;
    // Navigation's one way of moving the view; before load it records
    // start-up values.
    void ChangeView(std::optional<double> horizontalOffset, std::optional<double> verticalOffset,
                    std::optional<double> scale, bool useAnimations);
    void ZoomTo(Types::Geometry::Point2D canvasPoint, double scale, bool useAnimations);

    // Starts the view-change pass for a view of the scroll viewer. The task
    // ends when the pass ends or is cancelled by the next one.
    Types::Async::SharedTask<void> OnViewChanged(double horizontalOffset, double verticalOffset, double scale);

    bool IsLoaded() const { return _isLoaded; }
    bool IsChild() const { return _isChild; }

protected:
    // Places every page with UpdatePosition and returns the size of layout
    // space.
    virtual Types::Geometry::Dimensions ApplyLayout(const DocumentViewerPages& pages) = 0;
    // The 0-based indices of the pages sharing a row with the page.
    virtual std::vector<std::uint32_t> FindPageIndiciesInRow(std::uint32_t pageIndex) const = 0;

    ::Kestrova::Shared::Services::Controls::ScrollViewer* Scroller() const { return _scroller; }

private:
    class InternalChange;

    void OnLoaded();
    void OnUnloaded();
    void OnScrollerViewChanged();
    void OnScrollerSizeChanged();
    bool HasViewportSize() const;
    void UpdatePages(const Types::Geometry::Rectangle2D& viewport, double scale, bool updateScale);
    Types::Async::SharedTask<void> RunPass(std::stop_token stop, double scale, bool scaleChanged);
    void DisposeExcess(const std::stop_token& stop);
    Types::Async::SharedTask<void> RenderVisible(std::stop_token stop);
    void DisposeObsolete(double scale, const std::stop_token& stop);
    Types::Async::SharedTask<void> RenderInRange(std::stop_token stop);
    Types::Async::SharedTask<void> RenderBackgrounds(std::stop_token stop);
    Types::Async::SharedTask<void> AutoScroll(std::stop_token stop, bool accepted);
    std::size_t MostVisibleIndex() const;
    void StartFadeIn();
    void OnScaleChanged(double oldScale, double newScale);
    void OnViewModeChanged(PageFitMode mode);
    void ZoomToPageRegion(std::uint32_t pageNumber, Types::Geometry::Rectangle2D pageRegion, double viewportPadding,
                          bool highlight);
    // A fading mark over a region of the canvas.
    void Visualize(const Types::Geometry::Rectangle2D& canvasRegion, QColor color);
    Types::Geometry::Point2D CalculateVisibleGutter(double scale) const;
    std::shared_ptr<IDocumentViewerPage> FindPage(std::uint32_t pageNumber) const;
    void CancelPass();
    void OnCanvasPointerMoved(QPointF local, QPointF scene);
    void OnCanvasPointerEntered();
    void OnCanvasPointerExited();
    void OnOwnViewportChanged();
    void SetPointerTrackingValues();
    void SyncAppModel();
    void CentreCanvas();
    void SetCanvasSize(double width, double height);

    std::optional<std::uint32_t> _startupIndex;
    std::optional<double> _startupHorizontal;
    std::optional<double> _startupVertical;
    std::optional<double> _startupScale;
    Types::Geometry::Rectangle2D _fieldRange;
    std::uint32_t _fieldUnits = 7;
    Types::Geometry::Point2D _offset;
    bool _isChild;
    QPointer<::Kestrova::Shared::Services::Controls::ScrollViewer> _scroller;
    QPointer<QQuickItem> _canvas;
    // The scroll viewer's content; the canvas sits in it, centred while it
    // is smaller than the viewport.
    QPointer<QQuickItem> _host;
    std::stop_source _operation;
    std::stop_source _autoScrollStop{std::nostopstate};
    bool _internalChange = false;
    bool _isLoaded = false;
    bool _inWindow = false;
    bool _forceRefresh = true;
    bool _autoScrolling = false;
    bool _fadedIn = false;
    bool _disposed = false;
    bool _subscribed = false;
    std::vector<QMetaObject::Connection> _connections;
    double _scale = 1;
    Types::Geometry::Rectangle2D _viewport;
    PageFitMode _fitMode = PageFitMode::FitWidth;
    // The fit the view was last brought to and the scale it gave: while the
    // scale is still that one, the user has not zoomed since, and a new
    // viewport size fits the page again.
    std::optional<PageFitMode> _sizeFit;
    double _sizeFitScale = 0;
    bool _isZoomLocked = false;
    Types::Geometry::Rectangle2D _reportedViewport;
    std::optional<std::set<std::uint32_t>> _visiblePages;
    std::uint32_t _mostVisiblePageNumber = 0;
    std::uint32_t _intermediateThreshold = 0;
    std::uint32_t _disposalThreshold = 0;
    Types::Numerics::Angle _rotation;
    DocumentViewerPages _pages;
    std::shared_ptr<Services::VisualDebugging::IVisualDebuggingToolService> _vdtService;
    std::shared_ptr<Services::ToolInteraction::IToolInteractionService> _tiService;
    std::shared_ptr<Model::UI::Pointer::ICanvasPointerState> _canvasPointerState;
    std::optional<QPointF> _lastPointerScene;
    std::shared_ptr<IDocumentViewerPage> _pointerOverPage;
    std::shared_ptr<IDocumentViewerPage> _pointerLastPage;
    Types::Geometry::Point2D _pointerCoordinateCanvas;
    Types::Framework::EventConnection _ownViewportSubscription;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Layouts
