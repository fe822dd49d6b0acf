#pragma once

// First: the page header names Services::Threading from inside this namespace.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"

#include "Kv.Shared.Canvas/Gestures/IPointerTarget.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentInput.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerViewModel.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/IDocumentViewerLayout.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/VisualLayerOrchestrator.h"

#include "Kv.Shared.Canvas.Model/Data/Enums.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/IDisposable.h"
#include "Kv.Shared.Types/Numerics/Angle.h"
#include "Kv.Shared.Types/Numerics/Range.h"

#include <QColor>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QUrl>

class QScreen;

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <source_location>
#include <stop_token>
#include <vector>

class QQmlComponent;

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class IContextDocForView;
}
namespace Kestrova::Shared::Document::Elements {
class IDocumentElement;
}

namespace Kestrova::Shared::Canvas::Services::Image {
class ImageService;
}

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

// A page to go to, with the fit and zoom to show it at.
class PageDestination
{
public:
    using PageFitMode = Document::Enumerations::PageFitMode;

    // Fails with "pageNumber must be greater than 0" for page 0; a zoom of
    // 0 or below is dropped.
    PageDestination(std::uint32_t pageNumber, PageFitMode fitMode, std::optional<double> zoom = std::nullopt,
                    std::optional<Types::Geometry::Point2D> zoomPoint = std::nullopt);

    std::uint32_t PageNumber() const { return _pageNumber; }
    PageFitMode FitMode() const { return _fitMode; }
    const std::optional<double>& Zoom() const { return _zoom; }
    const std::optional<Types::Geometry::Point2D>& ZoomPoint() const { return _zoomPoint; }

private:
    std::uint32_t _pageNumber;
    PageFitMode _fitMode;
    std::optional<double> _zoom;
    std::optional<Types::Geometry::Point2D> _zoomPoint;
};

// An image being inserted, shown as a placeholder over its page. The
// placeholder gets the picture's file and the service's progress.
struct ImagePreview
{
    std::shared_ptr<Document::IPage> Page;
    Types::Geometry::Rectangle2D Bounds;
    QUrl Source;
    std::shared_ptr<::Kestrova::Shared::Canvas::Services::Image::ImageService> Images;
};

class DocumentViewer;

namespace ViewerDoc = Kestrova::Shared::Document;

// An add-on of the document view (bookmarks, analytics, tool switching)
// that listens to the viewer while attached. The viewer never calls it.
class IDocumentViewerFeature
{
public:
    virtual ~IDocumentViewerFeature() = default;

    virtual void AttachViewer(DocumentViewer* viewer) = 0;
    virtual void DetachViewer() = 0;
};

// Shows one open document: owns one page object per document page and
// exactly one layout, chosen by DocLayoutMode, and keeps zoom, scroll
// offset, fit mode and the visible pages in step with it both ways. Pointer
// input becomes DocumentInput records offered to the lasso, the current
// tool, the fallback handler and the tool-tip handler in turn. Zoom, scroll
// offset and viewport are physical pixels; the layouts work in
// device-independent units (divide by DpiScaleFactor). UI thread only.
class DocumentViewer : public QQuickItem, public Gestures::IPointerTarget
{
    Q_OBJECT
    // How much of the viewer's left the window's side bar and open side
    // menus cover (item units): a jump to a point puts it right of them.
    Q_PROPERTY(qreal coveredLeft READ CoveredLeft WRITE SetCoveredLeft NOTIFY coveredLeftChanged)

public:
    using PageFitMode = ViewerDoc::Enumerations::PageFitMode;
    using PageOverlayMode = ViewerDoc::Enumerations::PageOverlayMode;
    using IContextDocForView = Model::Data::ContextDoc::IContextDocForView;
    using Point2D = Types::Geometry::Point2D;
    using Rectangle2D = Types::Geometry::Rectangle2D;
    using Angle = Types::Numerics::Angle;
    using ElementList = QList<std::shared_ptr<ViewerDoc::Elements::IDocumentElement>>;
    using DelayFunction = std::function<Types::Async::SharedTask<>(std::chrono::milliseconds)>;

    static constexpr const char* PART_Content = "PART_Content";
    static constexpr double Spacing = 5.0;
    static constexpr double MinScrollerZoomFactor = 0.1;

    explicit DocumentViewer(QQuickItem* parent = nullptr);
    ~DocumentViewer() override;

    // The content host: the child named PART_Content, made when there is none.
    QQuickItem* Content() const { return _content; }

    const std::shared_ptr<DocumentViewerViewModel>& ViewModel() const { return _viewModel; }
    void SetViewModel(std::shared_ptr<DocumentViewerViewModel> value);
    const std::shared_ptr<IContextDocForView>& Document() const { return _documentProperty; }
    void SetDocument(std::shared_ptr<IContextDocForView> value);

    Types::Numerics::Range<double> ScaleRange() const { return _scaleRange; }
    void SetScaleRange(Types::Numerics::Range<double> value);
    double ZoomLevel() const { return _zoomLevel; }
    void SetZoomLevel(double value);
    bool IsZoomLocked() const { return _isZoomLocked; }
    void SetIsZoomLocked(bool value);
    std::uint32_t MostVisiblePageNumber() const { return _mostVisiblePageNumber; }
    void SetMostVisiblePageNumber(std::uint32_t value);
    const std::optional<std::set<std::uint32_t>>& VisiblePages() const { return _visiblePages; }
    ViewerDoc::Enumerations::DocLayoutMode DocLayoutMode() const { return _docLayoutMode; }
    void SetDocLayoutMode(ViewerDoc::Enumerations::DocLayoutMode value);
    PageFitMode FitMode() const { return _fitMode; }
    void SetFitMode(PageFitMode value);
    Point2D ScrollOffset() const { return _scrollOffset; }
    void SetScrollOffset(Point2D value);
    std::uint32_t IntermediateThreshold() const { return _intermediateThreshold; }
    void SetIntermediateThreshold(std::uint32_t value);
    std::uint32_t DisposalThreshold() const { return _disposalThreshold; }
    void SetDisposalThreshold(std::uint32_t value);
    bool IncludeAnnotations() const { return _includeAnnotations; }
    void SetIncludeAnnotations(bool value);
    bool HighlightForms() const { return _highlightForms; }
    void SetHighlightForms(bool value);
    PageOverlayMode OverlayMode() const { return _overlayMode; }
    void SetOverlayMode(PageOverlayMode value);
    bool IsHorizontallyScrollable() const { return _isHorizontallyScrollable; }
    bool IsAtTopExtent() const { return _isAtTopExtent; }
    bool IsAtBottomExtent() const { return _isAtBottomExtent; }
    Point2D ViewportDimension() const { return _viewportDimension; }
    // Copies: a caller's call on either may replace it.
    std::shared_ptr<IDocumentInputHandler> Tool() const { return _tool; }
    void SetTool(std::shared_ptr<IDocumentInputHandler> value);
    std::shared_ptr<IDocumentInputHandler> NoteAnnotToolTip() const { return _noteAnnotToolTip; }
    void SetNoteAnnotToolTip(std::shared_ptr<IDocumentInputHandler> value) { _noteAnnotToolTip = std::move(value); }
    const std::optional<ElementList>& CutAnnotations() const { return _cutAnnotations; }
    void SetCutAnnotations(std::optional<ElementList> value);
    QQmlComponent* ImagePlaceholderViewTemplate() const { return _imagePlaceholderViewTemplate; }
    void SetImagePlaceholderViewTemplate(QQmlComponent* value) { _imagePlaceholderViewTemplate = value; }
    const std::optional<ImagePreview>& GetImagePreview() const { return _imagePreview; }
    void SetImagePreview(std::optional<ImagePreview> value);
    void SetTriggerZoomToFitMode(PageFitMode value);
    void SetTriggerPageNavigation(const PageDestination& value);
    void SetTriggerRotatePages(Angle value);
    bool IsNightMode() const { return _isNightMode; }
    qreal CoveredLeft() const { return _coveredLeft; }
    void SetCoveredLeft(qreal value);
    void SetIsNightMode(bool value);
    QColor InvertColor() const { return _invertColor; }
    void SetInvertColor(QColor value) { _invertColor = value; }
    const QString& HyperlinkDestination() const { return _hyperlinkDestination; }
    // The destination of the link under the pointer, as the tools read it
    // out; HyperlinkDestinationChanged tells the view when it changes.
    void SetHyperlinkDestination(const QString& value)
    {
        if (value == _hyperlinkDestination)
            return;
        _hyperlinkDestination = value;
        HyperlinkDestinationChanged.Raise();
    }
    double ScaleIncrement() const { return _scaleIncrement; }
    void SetScaleIncrement(double value) { _scaleIncrement = value; }

    const std::shared_ptr<ICanvasDocumentHostDisplay>& ParentDisplay() const { return _parentDisplay; }
    double DpiScaleFactor() const { return _dpiScaleFactor; }
    Angle AdditionalRotation() const;
    Angle PageRotation() const { return _rotation; }
    IDocumentViewerLayout* Layout() const { return _docLayout.get(); }
    // Made on load; tools and the selection draw on its layers.
    const std::shared_ptr<VisualLayerSystem::VisualLayerOrchestrator>& VisualLayerOrchestrator() const
    {
        return _visualLayerOrchestrator;
    }
    // The night-mode layer while night mode is on.
    const std::shared_ptr<VisualLayerSystem::Managers::InvertLayerOnDocumentViewerManager>& InvertLayer() const
    {
        return _invertLayer;
    }
    bool IsLoaded() const { return _isLoaded; }
    // The view's background while night mode is on.
    QColor Background() const { return _background; }

    // Operations other parts call.
    void NavigateTo(std::uint32_t pageNumber, bool useAnimations = true);
    std::shared_ptr<DocumentViewerPage> GetPage(std::uint32_t pageNumber) const;
    std::vector<std::shared_ptr<DocumentViewerPage>> GetVisiblePages() const;
    std::uint32_t PageCount() const { return static_cast<std::uint32_t>(_pages.size()); }
    void PageUp();
    void PageDown();
    void Attach(QQuickItem* element, std::uint32_t pageNumber, Point2D relativeOffset);
    void Attach(QQuickItem* element, std::uint32_t pageNumber, Point2D offset, int zIndex);
    void Detach(QQuickItem* element, std::uint32_t pageNumber);
    std::shared_ptr<DocumentViewerPage> GetPageFromDocViewPoint(Point2D docViewPoint) const;
    std::shared_ptr<DocumentViewerPage> GetPageFromCanvasPoint(Point2D canvasPoint) const;
    // The page drawn under a point of the scene. An animated scroll moves
    // the viewport, and so GetPageFromDocViewPoint, to its target at once,
    // while the pages are still drawn where it began.
    std::shared_ptr<DocumentViewerPage> GetPageDrawnAt(Point2D scenePoint) const;
    Point2D TransformDocViewPointToPagePoint(Point2D docViewPoint, std::uint32_t pageNumber) const;
    Point2D TransformPagePointToDocViewPoint(Point2D pagePoint, std::uint32_t pageNumber) const;
    void GotoPageWithHistory(std::uint32_t pageNumber);
    void GotoPageDestinationArea(std::uint32_t pageNumber, Rectangle2D destinationArea);
    std::shared_ptr<IDocumentInputHandler> CreateDocumentInputHandler(
        const std::shared_ptr<Tools::Model::KvPdfTool>& tool) const;
    void SynchroniseDpiLayout(double logicalDpi);
    // Rebuilds for a new logical DPI and returns to the page that was active.
    void OnDpiChanged();
    // Tool selection from the canvas model's current tool.
    void SetTool();
    // A handler made for the current tool, with that tool's cursor shown.
    void UseToolHandler(std::shared_ptr<IDocumentInputHandler> handler);

    // Marks. A page that is not there gives an empty handle. The name tells
    // one kind of mark from another among the page's overlay items.
    std::unique_ptr<Types::IDisposable> CreateHighlight(std::uint32_t pageNumber, Rectangle2D rect, QColor fill,
                                                        const QString& name = QString());
    std::unique_ptr<Types::IDisposable> CreateHighlight(std::uint32_t pageNumber, Rectangle2D rect,
                                                        const QString& name = QString());
    void UpdateCutAnnotations(const std::optional<ElementList>& cutAnnotations);
    void AddInvertLayer();
    void RemoveInvertLayer();
    // Link highlights of the visible pages while the tool asks for them.
    void CreateLinkAnnotationHighlight(bool rebuild);
    void RemoveLinkAnnotationHighlight(std::optional<std::uint32_t> pageNumber);
    void CreateDialInputDeviceMenuItems();
    void DisposeDialInputDevice();

    // Selection.
    void SelectAllTextOnPage(std::int32_t pageNumber);
    void SelectAllAnnotationsOnPage(std::int32_t pageNumber);
    void ApplySelectionPendingInput();
    const std::shared_ptr<ISelectionService>& SelectionService() const { return _selectionService; }

    // Input entry points: each returns whether the event was handled.
    bool OnPointerPressed(const PointerSample& sample);
    bool OnPointerMoved(const PointerSample& sample);
    bool OnPointerReleased(const PointerSample& sample);
    void OnPointerEntered(const PointerSample& sample);
    void OnPointerExited(const PointerSample& sample);
    bool OnTapped(PointerType type, Point2D position);
    Types::Async::SharedTask<bool> OnDoubleTapped(PointerType type, Point2D position);
    // The pen router's entry: one sample of a tablet event over this viewer.
    void HandlePenSample(QEvent::Type type, const PointerSample& sample);
    bool HasPointerCapture(std::uint32_t pointerId) const { return _captures.contains(pointerId); }

    // Waits of the viewer (the double tap's, the focus request's); tests
    // run them in virtual time.
    void SetDelayFunction(DelayFunction delay) { _delay = std::move(delay); }
    // Runs when a double tap's zoom finds no selection, 125 ms later.
    Types::Framework::Event<Point2D> LayoutDoubleTapped;

    // IPointerTarget: the viewer is the capture target of every gesture.
    bool CapturePointer(uint32_t pointerId) override;
    void ReleasePointerCapture(uint32_t pointerId) override;
    void SetManipulationEnabled(bool enabled) override { _manipulationEnabled = enabled; }
    Point2D MapFromScene(Point2D scenePoint) const override;

    Types::Framework::Event<double> ZoomLevelChanged;
    // The layout moved: scroll offset, viewport, extents and visible pages
    // are read anew.
    Types::Framework::Event<> ViewportChanged;
    Types::Framework::Event<std::uint32_t> PageChanged;
    Types::Framework::Event<> InputOperationCompleted;
    // After each tap, with whether a handler took it.
    Types::Framework::Event<bool> Tapped;
    Types::Framework::Event<std::uint32_t> GotoPage;
    Types::Framework::Event<> HyperlinkDestinationChanged;
    Types::Framework::Event<const std::shared_ptr<DocumentViewerPage>&, const std::shared_ptr<ViewerDoc::Annotations::IDocumentWidget>&>
        WidgetTapped;
    Types::Framework::Event<const std::shared_ptr<IDocumentInputHandler>&, const std::shared_ptr<IDocumentInputHandler>&>
        ToolChanged;
    Types::Framework::Event<> DocumentLayoutChanged;
    Types::Framework::Event<const std::shared_ptr<IContextDocForView>&> DocumentChanged;
    Types::Framework::Event<UnresolvedDoubleTapEventArgs&> UnresolvedDoubleTapAction;
    Types::Framework::Event<const std::shared_ptr<ViewerDoc::IPage>&, PageRenderMode> PageStateChanged;

signals:
    void coveredLeftChanged();
    void zoomLevelChanged(double zoomLevel);
    void mostVisiblePageNumberChanged(quint32 page);
    void documentLayoutChanged();
    // A finger held still over the viewer (its own coordinates) for the
    // platform's press-and-hold time: a context request. A finger the ink
    // surface took, one that moved, or one of two never makes it.
    void longPressed(double x, double y);

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void touchEvent(QTouchEvent* event) override;
    void touchUngrabEvent() override;
    // The pages' scroll view sees a mouse press before the viewer does.
    bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;

private:
    // The page point to put at the view's top left so that target, at
    // scale, shows right of the covered left part.
    Point2D BesideCoveredLeft(std::uint32_t pageNumber, Point2D target, double scale) const;
    class PageHost;
    // Follows the DPI of the screen the window is on; one screen at a time.
    void FollowScreenDpi(QScreen* screen);
    struct TapTracker
    {
        std::uint32_t pointerId = 0;
        Point2D start;
        bool active = false;
        bool moved = false;
        // A left press went to the lasso, whose capture takes the release:
        // a Control click still reaches the handlers as a tap.
        bool lassoed = false;
    };

    void OnLoaded();
    void OnUnloaded();
    void OnDocumentChanged(const std::shared_ptr<IContextDocForView>& oldValue,
                           const std::shared_ptr<IContextDocForView>& newValue);
    void OnLoadingStateChanged(IContextDocForView* document, Model::Data::DocLoadingState state);
    void OnDisplayPropertyChanged(const QString& name);
    void OnFocusPageNumberChanged(std::uint32_t pageNumber);
    void OnViewportChanged(const ViewportChangedEventArgs& e);
    void OnToolChanged(const std::shared_ptr<IDocumentInputHandler>& oldValue,
                       const std::shared_ptr<IDocumentInputHandler>& newValue);
    void OnScrollOffsetChanged();
    void OnMostVisiblePageNumberChanged(std::uint32_t oldValue, std::uint32_t newValue);
    void RebuildLayout();
    Types::Async::SharedTask<> RebuildLayoutAsync();
    void CreatePages();
    void DisposePages();
    void AttachInkManager(const std::shared_ptr<DocumentViewerPage>& page);
    void CreateLayout();
    std::shared_ptr<IDocumentViewerLayout> ChooseLayout() const;
    void DisposeLayout();
    void RotatePages(Angle angle);
    void ResetRotation();
    void UpdateSearchHighlight();
    // Marks the search's matches on the pages in view that have none yet,
    // all but the current one; rebuild drops the marks first.
    void UpdateSearchHits(bool rebuild);
    void RemoveSearchHits();
    void UpdateImagePreview();
    void DisposeImagePreview();
    bool ApplyExistingSelectionRule();
    bool IsOverActiveSelection(const DocumentInput& input) const;
    // Whether a handler took the event.
    bool OnPointerEvent(QEvent::Type type, const PointerSample& sample);
    // Pen and touch strokes that a page's ink surface takes go there, not
    // to the tool; the surface keeps a stroke it took to its release.
    bool RouteToInkSurface(QEvent::Type type, const PointerSample& sample);
    // Follows the fingers for a press-and-hold; inked says the ink surface
    // took this one.
    void TrackLongPress(QEvent::Type type, const PointerSample& sample, bool inked);
    void CancelLongPress();
    // The fingers the scroll view takes, for the press-and-hold only.
    void FollowTouches(const QTouchEvent& event);
    void ForgetLostTouches(const QTouchEvent& event);
    void OnLongPressTimeout();
    // A held mouse: the moves the window system merged away since the last
    // one it delivered reach the tool first, so a stroke keeps every one.
    void CatchUpMouse(QEvent::Type type, const QMouseEvent& event, Qt::MouseButtons buttons);
    PointerSample SampleFrom(const QPointF& position, const QPointF& scenePosition, PointerType type,
                             std::uint32_t pointerId, float pressure, Qt::MouseButtons buttons,
                             Qt::KeyboardModifiers modifiers) const;
    void LayoutSizeChanged();
    template <typename F>
    bool Offer(std::shared_ptr<IDocumentInputHandler> handler, F&& process, std::source_location where);
    // The input handlers as an event finds them, held to the event's end:
    // its raise reaches the current tool's gestures before the handler
    // chain runs, and either may switch the tool.
    struct HeldInputHandlers
    {
        std::shared_ptr<IDocumentInputHandler> Tool;
        std::shared_ptr<IDocumentInputHandler> Fallback;
        std::shared_ptr<IDocumentInputHandler> ToolTip;
    };
    HeldInputHandlers HoldInputHandlers() const;

    std::shared_ptr<DocumentViewerViewModel> _viewModel;
    std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> _threadDispatcher;
    std::shared_ptr<IContextDocForView> _documentProperty;
    std::shared_ptr<IContextDocForView> _document;
    Types::Numerics::Range<double> _scaleRange{0.2, 10.0};
    double _zoomLevel = 1.0;
    bool _isZoomLocked = false;
    std::uint32_t _mostVisiblePageNumber = 0;
    std::optional<std::set<std::uint32_t>> _visiblePages;
    ViewerDoc::Enumerations::DocLayoutMode _docLayoutMode = ViewerDoc::Enumerations::DocLayoutMode::SingleContinuous;
    PageFitMode _fitMode = PageFitMode::FitWidth;
    Point2D _scrollOffset;
    std::uint32_t _intermediateThreshold = 1;
    std::uint32_t _disposalThreshold = 3;
    bool _isNightMode = false;
    qreal _coveredLeft = 0;
    bool _includeAnnotations = true;
    bool _highlightForms = false;
    PageOverlayMode _overlayMode = PageOverlayMode::None;
    bool _isHorizontallyScrollable = false;
    bool _isAtTopExtent = false;
    bool _isAtBottomExtent = false;
    Point2D _viewportDimension;
    std::shared_ptr<IDocumentInputHandler> _tool;
    std::shared_ptr<IDocumentInputHandler> _noteAnnotToolTip;
    std::optional<ElementList> _cutAnnotations;
    QPointer<QQmlComponent> _imagePlaceholderViewTemplate;
    std::optional<ImagePreview> _imagePreview;
    QColor _invertColor;
    QColor _background = Qt::transparent;
    QString _hyperlinkDestination;
    double _scaleIncrement = 0.1;
    std::shared_ptr<ICanvasDocumentHostDisplay> _parentDisplay;
    double _dpi = 96.0;
    double _dpiScaleFactor = 1.0;
    QMetaObject::Connection _screenDpiHook;
    QMetaObject::Connection _screenScaleHook;

    QPointer<QQuickItem> _content;
    QPointer<QQuickItem> _dvGrid;
    bool _isLoaded = false;
    bool _wasUnloaded = false;
    bool _internalChange = false;
    bool _ignoreMostVisiblePageNumberChanges = false;
    bool _isAboutToUnload = false;
    Types::Async::AsyncLock<> _updateLocker;
    std::shared_ptr<std::stop_source> _operation;
    std::vector<std::shared_ptr<DocumentViewerPage>> _pages;
    std::vector<Types::Framework::EventConnection> _pageHooks;
    std::shared_ptr<IDocumentViewerLayout> _docLayout;
    std::shared_ptr<VisualLayerSystem::VisualLayerOrchestrator> _visualLayerOrchestrator;
    std::shared_ptr<VisualLayerSystem::Managers::InvertLayerOnDocumentViewerManager> _invertLayer;
    Types::Framework::EventConnection _viewportChanged;
    std::shared_ptr<PageHost> _pageHost;
    std::shared_ptr<ISelectionService> _selectionService;
    std::shared_ptr<IFallbackDocumentInputHandler> _fallbackInputHandler;
    std::shared_ptr<Tools::Model::KvPdfTool> _currentToolModel;
    std::optional<double> _currentZoomValueHolder;
    Angle _rotation;
    std::map<std::uint32_t, std::vector<std::unique_ptr<Types::IDisposable>>> _linkHighlights;
    std::vector<std::pair<std::shared_ptr<DocumentViewerPage>, QPointer<QQuickItem>>> _cutAnnotationVisuals;
    std::unique_ptr<Types::IDisposable> _searchHighlight;
    std::map<std::uint32_t, std::vector<std::unique_ptr<Types::IDisposable>>> _searchHitMarks;
    std::unique_ptr<Types::IDisposable> _imagePreviewPlaceHolder;
    std::shared_ptr<IDialInputDeviceMenuItem> _dialInputDeviceRotationMenuItem;
    std::vector<Types::Framework::EventConnection> _dialHooks;

    std::vector<Types::Framework::EventConnection> _loadHooks;
    std::vector<Types::Framework::EventConnection> _documentHooks;
    Types::Framework::EventConnection _toolRecordHook;
    Types::Framework::EventConnection _toolCompletedHook;
    std::set<std::uint32_t> _captures;
    std::map<std::uint32_t, QPointer<QQuickItem>> _inkCaptures;
    bool _manipulationEnabled = true;
    TapTracker _tap;
    // The held mouse's last delivered sample, while a button is down.
    struct MouseTrail
    {
        bool Active = false;
        std::uint64_t Time = 0;
        QPointF Scene;
    };
    MouseTrail _mouseTrail;
    std::set<std::uint32_t> _touchesDown;
    QTimer _longPress;
    std::uint32_t _longPressPointer = 0;
    Point2D _longPressAt;
    QElapsedTimer _lastTap;
    Point2D _lastTapAt;
    DelayFunction _delay;
    // Checked after every wait: the viewer may be gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
