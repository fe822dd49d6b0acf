/*
 * Hosts the page items on a canvas inside a zoomable scroll viewer and turns view changes into a
 * staged, cancellable rendering pass. Scrolling, zooming, resizing and navigation lead to
 * OnViewChanged, which records viewport and scale, updates the pages and starts RunPass after
 * cancelling the previous one. Requests made before loading are stored and replayed by OnLoaded.
 * Canvas points are unscaled, viewport points are canvas points times the scale plus the gutter,
 * and document view points count from the viewport's corner. InternalChange marks the layout's own
 * writes so that they do not navigate again.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/Layouts/DocumentViewerScrollBase.h"

#include "Kv.Shared.Canvas.Model/UI/Pointer/ICanvasPointerState.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Layouts/LayoutRanges.h"
#include "Kv.Shared.Canvas/Services/ToolInteraction/IToolInteractionService.h"
#include "Kv.Shared.Canvas/Services/VisualDebugging/IVisualDebuggingToolService.h"
#include "Kv.Shared.Document/Elements/ITextElement.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services.UI/Controls/ScrollViewer.h"
#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"

#include <QHoverEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QQuickPaintedItem>
#include <QQuickWindow>

#include <QSequentialAnimationGroup>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <numbers>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Layouts {

using Diagnostics::ArgumentException;
using Diagnostics::ArgumentNullException;
using Diagnostics::ArgumentOutOfRangeException;
using Diagnostics::InvalidOperationException;
using Diagnostics::Logging::Logger;
using ::Kestrova::Shared::Services::Controls::ScrollViewer;
using Types::Async::Delay;
using Types::Async::FireAndForget;
using Types::Async::OperationCanceledException;
using Types::Async::SharedTask;
using Types::Geometry::Dimensions;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
using Model::UI::Pointer::PointerType;
using namespace std::chrono_literals;

namespace {

// Exponential ease normalised to run from 0 to 1; at half the time it has covered about 0.22 of
// the way. The exponent is fixed in the function because a custom QEasingCurve takes a plain
// function pointer, which cannot carry a parameter.
double EaseIn25(qreal t)
{
    return std::expm1(2.5 * t) / std::expm1(2.5);
}

// Steeper than EaseIn25: about 0.18 of the way at half the time.
double EaseIn30(qreal t)
{
    return std::expm1(3.0 * t) / std::expm1(3.0);
}

// Gives OnViewChanged, which is not a coroutine itself, a task to return when there is nothing to
// do.
SharedTask<void> Completed()
{
    co_return;
}

// Compares the four edges one by one. An edge that is not a number fails its comparison, so such a
// rectangle counts as changed.
bool Near(const Rectangle2D& a, const Rectangle2D& b, double tolerance)
{
    return std::abs(a.MinX() - b.MinX()) <= tolerance && std::abs(a.MinY() - b.MinY()) <= tolerance
           && std::abs(a.MaxX() - b.MaxX()) <= tolerance && std::abs(a.MaxY() - b.MaxY()) <= tolerance;
}

// Turns an infinite, negative or undefined length into 0, so that an empty rectangle can go
// through the fitting and centring arithmetic.
double SizeOf(double length)
{
    return std::isfinite(length) && length > 0 ? length : 0.0;
}

// The canvas reports the pointer hovering over it to its layout.
class TrackingCanvas final : public QQuickItem
{
public:
    // Takes the position in the canvas first, then in the scene. Dispose clears these callbacks,
    // so each is tested before it is called.
    std::function<void(QPointF, QPointF)> Moved;
    std::function<void()> Entered;
    std::function<void()> Exited;
    // Returns true when it took the wheel step; the event is then accepted and goes no further.
    std::function<bool(int)> ShiftWheel;

    // Quick items receive no hover events unless they ask for them.
    TrackingCanvas() { setAcceptHoverEvents(true); }

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        // With Shift the wheel scrolls sideways; without it the scroll
        // viewer handles the wheel itself.
        if ((event->modifiers() & Qt::ShiftModifier) && ShiftWheel && ShiftWheel(event->angleDelta().y())) {
            event->accept();
            return;
        }
        event->ignore();
    }
    void hoverEnterEvent(QHoverEvent* event) override
    {
        // The position first: who hears the pointer come on reads where.
        hoverMoveEvent(event);
        if (Entered)
            Entered();
    }
    void hoverMoveEvent(QHoverEvent* event) override
    {
        if (Moved)
            Moved(event->position(), mapToScene(event->position()));
        event->ignore();
    }
    void hoverLeaveEvent(QHoverEvent* event) override
    {
        if (Exited)
            Exited();
        event->ignore();
    }
};

// A filled, click-through rectangle for the region highlight.
class HighlightItem final : public QQuickPaintedItem
{
public:
    explicit HighlightItem(QColor color) : _color(color) { setAcceptedMouseButtons(Qt::NoButton); }
    void paint(QPainter* painter) override { painter->fillRect(boundingRect(), _color); }

private:
    QColor _color;
};

} // namespace

QEasingCurve ExponentialEaseIn(double exponent)
{
    QEasingCurve curve;
    // Exactly 3.0 selects the steeper curve; any other exponent gets the 2.5 one.
    curve.setCustomType(exponent == 3.0 ? &EaseIn30 : &EaseIn25);
    return curve;
}

// Marks the layout writing its own properties; the setters do not navigate.
class DocumentViewerScrollBase::InternalChange
{
public:
    // Remembers the former flag instead of assuming false, so that nested scopes work: the inner
    // one ends without clearing the mark of the outer one.
    explicit InternalChange(DocumentViewerScrollBase& layout) : _layout(layout), _previous(layout._internalChange)
    {
        _layout._internalChange = true;
    }
    ~InternalChange() { _layout._internalChange = _previous; }
    InternalChange(const InternalChange&) = delete;
    InternalChange& operator=(const InternalChange&) = delete;

private:
    DocumentViewerScrollBase& _layout;
    bool _previous;
};

DocumentViewerScrollBase::DocumentViewerScrollBase(
    std::shared_ptr<Services::VisualDebugging::IVisualDebuggingToolService> vdtService,
    std::shared_ptr<Services::ToolInteraction::IToolInteractionService> tiService,
    std::shared_ptr<Model::UI::Pointer::ICanvasPointerState> canvasPointerState, bool isChild)
    : _isChild(isChild)
    , _vdtService(std::move(vdtService))
    , _tiService(std::move(tiService))
    , _canvasPointerState(std::move(canvasPointerState))
{
    // The services are checked before the scroll viewer is created, because a constructor that
    // throws does not run its own destructor, which is what deletes the viewer.
    if (!_vdtService)
        throw ArgumentNullException(QStringLiteral("vdtService"));
    if (!_tiService)
        throw ArgumentNullException(QStringLiteral("tiService"));
    if (!_canvasPointerState)
        throw ArgumentNullException(QStringLiteral("canvasPointerState"));

    // The destructor deletes the scroll viewer, which owns the host through the QObject parent,
    // and the host owns the canvas the same way.
    _scroller = new ScrollViewer();
    _scroller->setObjectName(QStringLiteral("DocumentViewerScrollBase_ScrollViewer"));
    // Starting limits; SetScaleRange replaces them.
    _scroller->SetMinZoomFactor(0.2);
    _scroller->SetMaxZoomFactor(10);
    _scroller->SetZoomMode(ScrollViewer::Mode::Enabled);
    _host = new QQuickItem();
    _host->setParent(_scroller);
    auto* canvas = new TrackingCanvas();
    // The parent item decides where the canvas is drawn, the QObject parent who deletes it; both
    // are needed.
    canvas->setParentItem(_host);
    canvas->setParent(_host);
    canvas->Moved = [this](QPointF local, QPointF scene) { OnCanvasPointerMoved(local, scene); };
    canvas->Entered = [this] { OnCanvasPointerEntered(); };
    canvas->Exited = [this] { OnCanvasPointerExited(); };
    canvas->ShiftWheel = [this](int delta) {
        // Moves sideways and keeps height and zoom: a wheel delta of 120 at horizontal offset 300
        // goes to 180.
        _scroller->ChangeView(_scroller->HorizontalOffset() - delta, _scroller->VerticalOffset(),
                              static_cast<float>(_scroller->ZoomFactor()), false);
        return true;
    };
    _canvas = canvas;
    _canvas->setObjectName(QStringLiteral("DocumentViewerScrollBase_Canvas"));
    // A top-level layout starts transparent and is faded in by its first pass to get past the
    // initial wait. A child never runs that fade, so it starts opaque.
    _canvas->setOpacity(_isChild ? 1.0 : 0.0);
    _fadedIn = _isChild;
    _scroller->SetContent(_host);
    // The scroll viewer keeps its content at the top-left corner; the
    // layout's spaces expect a small canvas centred.
    QObject::connect(_scroller, &ScrollViewer::viewChanged, _scroller, [this] { CentreCanvas(); });
    QObject::connect(_scroller, &QQuickItem::widthChanged, _scroller, [this] { CentreCanvas(); });
    QObject::connect(_scroller, &QQuickItem::heightChanged, _scroller, [this] { CentreCanvas(); });
    // Scrolling or zooming moves the pages under a resting pointer without a hover event, so the
    // layout listens to its own viewport changes to keep the pointer's page coordinate right.
    _ownViewportSubscription = ViewportChanged.Subscribe([this](const ViewportChangedEventArgs&) { OnOwnViewportChanged(); });
}

// Pointer tracking.

void DocumentViewerScrollBase::OnCanvasPointerMoved(QPointF local, QPointF scene)
{
    // Kept in scene coordinates, since a later scroll puts another canvas point under the same
    // place on screen.
    _lastPointerScene = scene;
    _pointerCoordinateCanvas = Point2D(local.x(), local.y());
    // Before the pointer is said to be on: the page menu then asks the
    // viewer which page lies under this point.
    _canvasPointerState->SetDocumentViewerCoordinate(
        TransformViewportPointToDocViewPoint(TransformCanvasPointToViewportPoint(_pointerCoordinateCanvas)));
    _canvasPointerState->SetIsOverPage(true);
    // Has to precede SyncAppModel, which reports the page chosen here.
    SetPointerTrackingValues();
    SyncAppModel();
}

void DocumentViewerScrollBase::OnCanvasPointerEntered()
{
    _canvasPointerState->SetIsOverPage(true);
    _vdtService->SetTrackerValue(Services::VisualDebugging::VisualDebuggingToolTrackerKey::IsOverPage, true);
    SetPointerTrackingValues();
}

void DocumentViewerScrollBase::OnCanvasPointerExited()
{
    _canvasPointerState->SetIsOverPage(false);
    _vdtService->SetTrackerValue(Services::VisualDebugging::VisualDebuggingToolTrackerKey::IsOverPage, false);
    // The last page stays, so a later scroll still updates its coordinate.
    _pointerOverPage.reset();
}

void DocumentViewerScrollBase::OnOwnViewportChanged()
{
    // Nothing to refresh until the pointer has been over the canvas once.
    if (!_lastPointerScene || !_canvas)
        return;
    try {
        const QPointF local = _canvas->mapFromScene(*_lastPointerScene);
        _pointerCoordinateCanvas = Point2D(local.x(), local.y());
        // Refreshes the coordinate on the page last hit; the page itself is chosen again when the
        // pointer is next tracked.
        SyncAppModel();
    } catch (...) {
        // A stale pointer position is no reason to disturb the view change.
    }
}

void DocumentViewerScrollBase::SetPointerTrackingValues()
{
    // Searches visible pages only. Between two pages the result is null, which clears the last
    // page as well.
    const auto page = GetPageFromCanvasPoint(_pointerCoordinateCanvas, true);
    _pointerOverPage = page;
    _pointerLastPage = page;
}

void DocumentViewerScrollBase::SyncAppModel()
{
    // Without a page the pointer state keeps the number and coordinate it was last given.
    if (!_pointerLastPage)
        return;
    const std::uint32_t number = _pointerLastPage->PageNumber();
    _canvasPointerState->SetPageNumber(static_cast<int>(number));
    _canvasPointerState->SetPageCoordinate(TransformCanvasPointToPagePoint(_pointerCoordinateCanvas, number));
}

void DocumentViewerScrollBase::SetCanvasSize(double width, double height)
{
    _canvas->setSize(QSizeF(width, height));
    _host->setSize(QSizeF(width, height));
    // The margins depend on the canvas size, so they are recomputed with it.
    CentreCanvas();
}

void DocumentViewerScrollBase::CentreCanvas()
{
    // Splits the room left around a small canvas evenly. With a viewport 1000 wide, a canvas 400
    // wide and zoom 2, the margin is (1000 - 800) / 2 = 100 on screen. It is set as 50, because
    // the host is zoomed along with the canvas. A canvas larger than the viewport gets no margin.
    const double zoom = _scroller->ZoomFactor();
    // Written this way round so that a zoom that is not a number is turned away too.
    if (!(zoom > 0))
        return;
    const double x = std::max(0.0, (_scroller->ViewportWidth() - _canvas->width() * zoom) * 0.5);
    const double y = std::max(0.0, (_scroller->ViewportHeight() - _canvas->height() * zoom) * 0.5);
    _canvas->setPosition(QPointF(x / zoom, y / zoom));
}

DocumentViewerScrollBase::~DocumentViewerScrollBase()
{
    // Cancels the running pass and takes the page items off the canvas before the viewer that owns
    // the canvas is deleted.
    Dispose();
    delete _scroller.data();
}

QQuickItem* DocumentViewerScrollBase::View() const
{
    return _scroller;
}

Rectangle2D DocumentViewerScrollBase::Extent() const
{
    // Never smaller than the viewport, even when the content is.
    return Rectangle2D(0, 0, std::max(_scroller->ExtentWidth(), _scroller->ViewportWidth()),
                       std::max(_scroller->ExtentHeight(), _scroller->ViewportHeight()));
}

Point2D DocumentViewerScrollBase::ScrollOffset() const
{
    return {_scroller->HorizontalOffset(), _scroller->VerticalOffset()};
}

void DocumentViewerScrollBase::SetIsZoomLocked(bool value)
{
    // The flag makes the Goto methods keep the scale, while the scroller's mode stops zooming by
    // the user.
    _isZoomLocked = value;
    _scroller->SetZoomMode(value ? ScrollViewer::Mode::Disabled : ScrollViewer::Mode::Enabled);
}

Types::Numerics::Range<double> DocumentViewerScrollBase::ScaleRange() const
{
    return {_scroller->MinZoomFactor(), _scroller->MaxZoomFactor()};
}

void DocumentViewerScrollBase::SetScaleRange(const Types::Numerics::Range<double>& value)
{
    _scroller->SetMinZoomFactor(static_cast<float>(value.Min()));
    _scroller->SetMaxZoomFactor(static_cast<float>(value.Max()));
}

bool DocumentViewerScrollBase::IsHorizontallyScrollable() const
{
    // The buffer keeps a leftover of rounding from counting as scrollable room; the two extent
    // tests below use it the same way.
    return _scroller->ScrollableWidth() > ScrollBuffer;
}

bool DocumentViewerScrollBase::IsAtBottomExtent() const
{
    return _scroller->VerticalOffset() >= _scroller->ScrollableHeight() - ScrollBuffer;
}

bool DocumentViewerScrollBase::IsAtTopExtent() const
{
    return _scroller->VerticalOffset() <= ScrollBuffer;
}

void DocumentViewerScrollBase::Apply(DocumentViewerPages pages, PageFitMode mode, double scale)
{
    // Both fields are written directly, not through SetFitMode and SetScale, as those could
    // navigate while the old pages are still in place.
    _fitMode = mode;
    _scale = scale;
    const Dimensions size = ApplyLayout(pages);
    if (!_pages.empty()) {
        // Takes the former pages' items off the canvas, where they would otherwise stay on show.
        // childItems returns a copy, so changing parents does not disturb the loop.
        for (QQuickItem* child : _canvas->childItems())
            child->setParentItem(nullptr);
    }
    for (const auto& page : pages) {
        // Updated first, then the container is read and put on the canvas; a page without a
        // container is left out.
        page->UpdateContainer();
        if (QQuickItem* container = page->Container())
            container->setParentItem(_canvas);
    }
    SetCanvasSize(size.Width(), size.Height());
    Logger::AsVerbose(QStringLiteral("Scroller set canvas size from pages Apply"))
        .WithProperty(QStringLiteral("size"), QStringLiteral("%1 x %2").arg(size.Width()).arg(size.Height()))
        .WithProperty(QStringLiteral("pageCount"), static_cast<qint64>(pages.size()))
        .Write();
    _pages = std::move(pages);
    if (!_pages.empty()) {
        InternalChange change(*this);
        // The first page counts as most visible until a pass has measured it.
        _mostVisiblePageNumber = _pages.front()->PageNumber();
    }
    // The signals are connected once, on the first call; later calls just exchange the pages.
    if (_subscribed)
        return;
    _subscribed = true;
    _connections.push_back(QObject::connect(_scroller, &QQuickItem::windowChanged, _scroller,
                                            [this](QQuickWindow* window) {
                                                _inWindow = window != nullptr;
                                                if (!window)
                                                    OnUnloaded();
                                                else if (HasViewportSize())
                                                    OnLoaded();
                                            }));
    _connections.push_back(
        QObject::connect(_scroller, &ScrollViewer::ViewChanged, _scroller, [this](bool) { OnScrollerViewChanged(); }));
    _connections.push_back(
        QObject::connect(_scroller, &QQuickItem::widthChanged, _scroller, [this] { OnScrollerSizeChanged(); }));
    _connections.push_back(
        QObject::connect(_scroller, &QQuickItem::heightChanged, _scroller, [this] { OnScrollerSizeChanged(); }));
}

void DocumentViewerScrollBase::Apply()
{
    // Lays out the pages already held. Their containers are on the canvas, so the item tree is not
    // touched, and scale and fit mode stay as they are.
    const Dimensions size = ApplyLayout(_pages);
    for (const auto& page : _pages)
        page->UpdateContainer();
    SetCanvasSize(size.Width(), size.Height());
    Logger::AsVerbose(QStringLiteral("Scroller set canvas size from apply"))
        .WithProperty(QStringLiteral("size"), QStringLiteral("%1 x %2").arg(size.Width()).arg(size.Height()))
        .WithProperty(QStringLiteral("pageCount"), static_cast<qint64>(_pages.size()))
        .Write();
}

void DocumentViewerScrollBase::OnLoaded()
{
    // Set before the replay, because ChangeView and Goto would otherwise store the request again.
    _isLoaded = true;
    _viewport = Rectangle2D(_offset.X(), _offset.Y(), _offset.X() + _scroller->ViewportWidth(),
                            _offset.Y() + _scroller->ViewportHeight());
    const bool zoomLocked = _isZoomLocked;
    // The lock is lifted for the replay: under it Goto would turn the requested fit into plain
    // Zoom and keep the old scale. It is put back on failure too.
    _isZoomLocked = false;
    try {
        // A stored page and stored offsets exclude each other, since storing one clears the other;
        // the latest request is the one replayed.
        if (_startupIndex)
            Goto(*_startupIndex, _fitMode, false);
        else
            ChangeView(_startupHorizontal, _startupVertical, _startupScale, false);
    } catch (...) {
        _isZoomLocked = zoomLocked;
        throw;
    }
    _isZoomLocked = zoomLocked;
    // Cleared so that loading again later does not repeat an old request.
    _startupIndex.reset();
    _startupHorizontal.reset();
    _startupVertical.reset();
    _startupScale.reset();
}

void DocumentViewerScrollBase::OnUnloaded()
{
    // A child's pass goes on when it leaves the window; its parent drives it through UpdateOffset.
    if (!_isChild)
        CancelPass();
    // From here on navigation is stored again until the next load.
    _isLoaded = false;
}

void DocumentViewerScrollBase::OnScrollerViewChanged()
{
    // Runs from signal handlers, so errors end here. OnViewChanged can throw at once, which the
    // catch logs; failures of the returned pass go to FireAndForget.
    try {
        const auto pass = OnViewChanged(_scroller->HorizontalOffset(), _scroller->VerticalOffset(),
                                        _scroller->ZoomFactor());
        FireAndForget(pass, QStringLiteral("View change pass failed"));
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("View change failed"));
    }
}

bool DocumentViewerScrollBase::HasViewportSize() const
{
    // A child is sized by its parent and fitted by it.
    return _isChild || (_scroller && _scroller->ViewportWidth() > 0 && _scroller->ViewportHeight() > 0);
}

void DocumentViewerScrollBase::OnScrollerSizeChanged()
{
    // The view is loaded once it is in a window and has its size: a fit
    // computed against an empty viewport would keep the old scale.
    if (!_isLoaded && _inWindow && HasViewportSize()) {
        OnLoaded();
        return;
    }
    if (!_isLoaded)
        return;
    _viewport = Rectangle2D(_offset.X(), _offset.Y(), _offset.X() + _scroller->ViewportWidth(),
                            _offset.Y() + _scroller->ViewportHeight());
    ViewportChanged.Raise(ViewportChangedEventArgs{_viewport, _scale});
    // Still at a fit (the user has not zoomed since): the page is fitted to
    // the new size, as it was to the old one.
    if (!_isChild && !_isZoomLocked && _sizeFit && std::abs(_scale - _sizeFitScale) <= ScalePrecision
        && _mostVisiblePageNumber >= 1 && _mostVisiblePageNumber <= _pages.size()) {
        // Receives the new fit. The returned offset is not used, because Goto computes it again.
        double fitted = _scale;
        ComputePageFitting(_mostVisiblePageNumber, _viewport, *_sizeFit, fitted);
        if (std::abs(fitted - _scale) > ScalePrecision) {
            // Makes OnViewChanged run its pass even if viewport and scale compare as unchanged.
            _forceRefresh = true;
            Goto(_mostVisiblePageNumber, *_sizeFit, false);
            return;
        }
    }
    // The viewport already holds the new size, so the pass would find
    // nothing changed and leave the pages it now shows undrawn.
    _forceRefresh = true;
    OnScrollerViewChanged();
}

void DocumentViewerScrollBase::CancelPass()
{
    _operation.request_stop();
}

SharedTask<void> DocumentViewerScrollBase::OnViewChanged(double horizontalOffset, double verticalOffset, double scale)
{
    // During an animated scroll the positions on the way are ignored: ChangeView has already
    // prepared the target, and AutoScroll reports the end position.
    if (_autoScrolling || _disposed)
        return Completed();
    // For a child this is its place in the parent's view, set by UpdateOffset.
    horizontalOffset += _offset.X();
    verticalOffset += _offset.Y();
    if (!(scale > 0))
        throw ArgumentException(QStringLiteral("Must be greater than zero."), QStringLiteral("scale"));
    // Whole units, so that a scroll by a tiny fraction does not count as a new viewport.
    horizontalOffset = std::round(horizontalOffset);
    verticalOffset = std::round(verticalOffset);

    // Read into a local first, because the flag is cleared below and SetScale may raise it again.
    const bool force = _forceRefresh;
    const Rectangle2D viewport(horizontalOffset, verticalOffset, horizontalOffset + SizeOf(_viewport.Width()),
                               verticalOffset + SizeOf(_viewport.Height()));
    // A forced refresh never counts as the same scale, so the pages are told to update theirs even
    // if its value did not move.
    const bool sameScale = !force && std::abs(scale - _scale) <= ScalePrecision;
    _forceRefresh = false;
    // A child goes on even when nothing changed.
    if (!_isChild && sameScale && Near(viewport, _viewport, 0.01))
        return Completed();
    {
        // Keeps SetScale from navigating: without the mark, OnScaleChanged would call ZoomTo and
        // so start another view change from within this one.
        InternalChange change(*this);
        _viewport = viewport;
        SetScale(scale);
        // SetScale raises the flag for a new scale, but this call is already doing that refresh.
        _forceRefresh = false;
    }
    CancelPass();
    // A stop source cannot be reset once stopped, so each pass gets a new one; the old pass keeps
    // its stopped token.
    _operation = std::stop_source();
    const std::stop_token stop = _operation.get_token();
    // Done before the pass starts, because its stages go by the page states set here.
    UpdatePages(_viewport, scale, !sameScale);
    // Plain scrolling and forced refreshes take the short wait; an unforced change of scale takes
    // the long one.
    return RunPass(stop, scale, !(sameScale || force));
}

SharedTask<void> DocumentViewerScrollBase::RunPass(std::stop_token stop, double scale, bool scaleChanged)
{
    // Every resumption checks the token first: a disposed layout has
    // cancelled it before going away.
    try {
        // Gathers bursts of changes, since a newer one cancels this wait. Zoom steps 100 ms apart
        // thus lead to one pass, 500 ms after the last step.
        const auto wait = Delay(scaleChanged ? 500ms : 15ms, stop);
        co_await wait;
        if (stop.stop_requested())
            co_return;
        if (!_isChild && !_fadedIn)
            StartFadeIn();
        // Pages that went out of range give up their bitmaps before new ones are rendered.
        DisposeExcess(stop);
        if (stop.stop_requested())
            co_return;
        const auto visible = RenderVisible(stop);
        co_await visible;
        if (stop.stop_requested())
            co_return;
        // The short delays between stages let other work run and give a newer view change the
        // chance to stop this pass before the next stage.
        const auto yield1 = Delay(1ms, stop);
        co_await yield1;
        if (stop.stop_requested())
            co_return;
        // Comes after the visible pages were rendered, so segments of the former scale are not
        // dropped before the new rendering is done.
        DisposeObsolete(scale, stop);
        const auto yield2 = Delay(1ms, stop);
        co_await yield2;
        const auto yield3 = Delay(1ms, stop);
        co_await yield3;
        if (stop.stop_requested())
            co_return;
        // Neighbouring regions and backgrounds come last, as they are not what the user is looking
        // at.
        const auto inRange = RenderInRange(stop);
        co_await inRange;
        if (stop.stop_requested())
            co_return;
        const auto yield4 = Delay(1ms, stop);
        co_await yield4;
        if (stop.stop_requested())
            co_return;
        const auto backgrounds = RenderBackgrounds(stop);
        co_await backgrounds;
    } catch (const OperationCanceledException&) {
        // A newer view change took over.
    } catch (...) {
        // The next pass starts afresh; this one only reports.
        Logger::Write(std::current_exception(), true, QStringLiteral("View change pass failed"));
    }
}

void DocumentViewerScrollBase::UpdatePages(const Rectangle2D& viewport, double scale, bool updateScale)
{
    _fieldUnits = FieldUnits(scale, ScaleRange().Max());
    _fieldRange = GrowAboutCenter(viewport, _fieldUnits);
    // Seven times the growth factor of the field range, centred on the same viewport, so pages can
    // be told apart by how far away they are.
    const Rectangle2D virtualRange = GrowAboutCenter(viewport, _fieldUnits * 7.0);
    std::vector<std::shared_ptr<IDocumentViewerPage>> visible;
    for (const auto& page : _pages) {
        page->UpdateView(viewport, _fieldRange, virtualRange, scale, updateScale);
        // The state is read after UpdateView has given the page the new viewport and ranges.
        if (page->State() == PageRenderMode::Visible)
            visible.push_back(page);
    }
    const auto most = FindMostVisible(visible);
    // With no page in sight the previous page number, visible set and reported viewport stay, and
    // no event is raised.
    if (!most)
        return;
    {
        InternalChange change(*this);
        std::set<std::uint32_t> numbers;
        for (const auto& page : visible)
            numbers.insert(page->PageNumber());
        if (!_visiblePages || *_visiblePages != numbers)
            _visiblePages = std::move(numbers);
        _mostVisiblePageNumber = most->PageNumber();
    }
    // Set before the event so that listeners calling back find it current. Unlike _viewport it
    // changes only while a page is visible; rendering, paging and region zoom read it.
    _reportedViewport = viewport;
    ViewportChanged.Raise(ViewportChangedEventArgs{viewport, scale});
}

// Releases by distance: out of range a page loses everything, virtualized it keeps its background,
// and nearer pages keep all they have.
void DocumentViewerScrollBase::DisposeExcess(const std::stop_token& stop)
{
    for (const auto& page : _pages) {
        if (stop.stop_requested())
            return;
        switch (page->State()) {
        case PageRenderMode::OutOfRange:
            page->DisposeBitmaps(true, true);
            break;
        case PageRenderMode::Virtualized:
            page->DisposeBitmaps(false, true);
            break;
        case PageRenderMode::InRange:
        case PageRenderMode::Visible:
            break;
        default:
            throw ArgumentOutOfRangeException(QStringLiteral("State"));
        }
    }
}

SharedTask<void> DocumentViewerScrollBase::RenderVisible(std::stop_token stop)
{
    std::vector<SharedTask<void>> renders;
    for (const auto& page : _pages) {
        // Render is called for all visible pages before the first task is awaited, so no page's
        // request waits for another page to finish.
        if (page->State() == PageRenderMode::Visible)
            renders.push_back(page->Render(_reportedViewport, true));
    }
    for (const auto& render : renders)
        co_await render;
    (void)stop;
}

std::size_t DocumentViewerScrollBase::MostVisibleIndex() const
{
    for (std::size_t i = 0; i < _pages.size(); ++i) {
        if (_pages[i]->PageNumber() == _mostVisiblePageNumber)
            return i;
    }
    // When no page has that number, the callers start from the first page.
    return 0;
}

void DocumentViewerScrollBase::DisposeObsolete(double scale, const std::stop_token& stop)
{
    for (std::size_t i = MostVisibleIndex(); i < _pages.size(); ++i) {
        if (stop.stop_requested())
            return;
        switch (_pages[i]->State()) {
        // The other two states need nothing here, as DisposeExcess has already released their
        // upper bitmaps in this pass.
        case PageRenderMode::InRange:
        case PageRenderMode::Visible:
            _pages[i]->DisposeObsoleteSegments(scale);
            break;
        case PageRenderMode::OutOfRange:
        case PageRenderMode::Virtualized:
            break;
        default:
            throw ArgumentOutOfRangeException(QStringLiteral("State"));
        }
    }
}

SharedTask<void> DocumentViewerScrollBase::RenderInRange(std::stop_token stop)
{
    const double w = SizeOf(_viewport.Width());
    const double h = SizeOf(_viewport.Height());
    std::vector<SharedTask<void>> renders;
    // Walks the field range in cells the size of the viewport. If the range starts at (-800, -600)
    // and the viewport is 800 x 600, the cell in column 1, row 1 is the region from (0, 0) to
    // (800, 600).
    for (const RangeCell& cell : RingOrder(_fieldUnits)) {
        // Leaves the loop instead of returning, so that renders already requested are still
        // awaited.
        if (stop.stop_requested())
            break;
        const double x = _fieldRange.MinX() + cell.Column * w;
        const double y = _fieldRange.MinY() + cell.Row * h;
        const Rectangle2D region(x, y, x + w, y + h);
        // The region is offered to each page in range without testing here whether the two meet.
        for (const auto& page : _pages) {
            const auto state = page->State();
            if (state == PageRenderMode::InRange || state == PageRenderMode::Visible)
                renders.push_back(page->Render(region, false));
        }
    }
    for (const auto& render : renders)
        co_await render;
}

SharedTask<void> DocumentViewerScrollBase::RenderBackgrounds(std::stop_token stop)
{
    // A copy, because Apply may exchange the pages while a background is awaited. The start index
    // is taken before the first wait and so fits the copied list.
    const auto pages = _pages;
    for (std::size_t i = MostVisibleIndex(); i < pages.size(); ++i) {
        if (stop.stop_requested())
            co_return;
        if (pages[i]->State() == PageRenderMode::OutOfRange)
            continue;
        const auto background = pages[i]->RenderBackground();
        // Awaited one at a time, from the most visible page onward, in contrast to the tile
        // renders, which are requested together.
        co_await background;
    }
}

void DocumentViewerScrollBase::StartFadeIn()
{
    // Set before the animation starts, so that later passes do not begin a second one.
    _fadedIn = true;
    auto* group = new QSequentialAnimationGroup(_canvas);
    group->addPause(250);
    auto* fade = new QPropertyAnimation(_canvas, "opacity", group);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->setDuration(200);
    fade->setEasingCurve(ExponentialEaseIn(2.5));
    group->addAnimation(fade);
    // The group deletes itself at the end; being a child of the canvas, it also goes if the canvas
    // goes first.
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void DocumentViewerScrollBase::Update()
{
    // Without a scale there is nothing that could be rendered yet.
    if (_scale <= 0)
        return;
    CancelPass();
    UpdatePages(_reportedViewport, _scale, true);
    // Redraws the visible pages without the initial wait of a pass. The empty token can never be
    // stopped, so this call is not tied to _operation.
    const auto visible = RenderVisible({});
    FireAndForget(visible, QStringLiteral("Rendering the visible pages failed"));
}

void DocumentViewerScrollBase::Attach(QQuickItem* element, std::uint32_t, Point2D relativeOffset)
{
    if (!element)
        return;
    // On the canvas the element scrolls and zooms with the pages; its offset is therefore in
    // canvas units.
    element->setParentItem(_canvas);
    element->setPosition(QPointF(relativeOffset.X(), relativeOffset.Y()));
}

void DocumentViewerScrollBase::Detach(QQuickItem* element, std::uint32_t)
{
    // An element that has meanwhile been given another parent is left where it is.
    if (element && element->parentItem() == _canvas)
        element->setParentItem(nullptr);
}

void DocumentViewerScrollBase::Dispose()
{
    // The destructor calls this again, so a second call must do nothing.
    if (_disposed)
        return;
    // From here on OnViewChanged returns at once, so a late scroll signal starts no pass.
    _disposed = true;
    CancelPass();
    // Wakes a waiting AutoScroll, which sees the stop and returns without using the layout.
    _autoScrollStop.request_stop();
    for (const auto& connection : _connections)
        QObject::disconnect(connection);
    _connections.clear();
    _ownViewportSubscription = {};
    if (auto* canvas = dynamic_cast<TrackingCanvas*>(_canvas.data())) {
        // The callbacks capture this layout, while the canvas lives until the scroll viewer is
        // deleted.
        canvas->Moved = nullptr;
        canvas->Entered = nullptr;
        canvas->Exited = nullptr;
        canvas->ShiftWheel = nullptr;
    }
    if (_canvas) {
        for (QQuickItem* child : _canvas->childItems())
            child->setParentItem(nullptr);
    }
}

// Fitting, navigation and zoom.

Point2D DocumentViewerScrollBase::ComputePageFitting(std::uint32_t pageNumber, const Rectangle2D& viewport,
                                                     PageFitMode mode, double& scale) const
{
    // Writes the fitting scale into the scale argument and returns the scroll offset, in scaled
    // units, that brings the page into view.
    if (_pages.empty())
        throw InvalidOperationException(QStringLiteral("The layout has no pages."));
    Rectangle2D target;
    std::size_t n = 0;
    if (pageNumber >= 1) {
        // Pages sharing a row are fitted as one: the target is the union of their bounds, so a
        // spread is fitted whole.
        for (const std::uint32_t index : FindPageIndiciesInRow(pageNumber - 1)) {
            if (index >= _pages.size())
                continue;
            target = n == 0 ? _pages[index]->ScreenBounds() : target.Union(_pages[index]->ScreenBounds());
            ++n;
        }
    }
    // Page 0, or a row without usable pages, falls back to the first page.
    if (n == 0) {
        target = _pages.front()->ScreenBounds();
        n = 1;
    }
    const double w = SizeOf(target.Width());
    const double h = SizeOf(target.Height());
    const double vw = SizeOf(viewport.Width());
    const double vh = SizeOf(viewport.Height());
    // A zero-sized page or viewport keeps the scale rather than divide by it.
    const double byWidth = w > 0 && vw > 0 ? vw / w : _scale;
    const double byHeight = h > 0 && vh > 0 ? vh / h : _scale;
    switch (mode) {
    case PageFitMode::FitPage:
    case PageFitMode::FitAll:
        // The smaller factor shows the whole target: 600 x 800 in a viewport of 1200 x 800 gives 2
        // by width and 1 by height, so FitPage takes 1 and FitWidth 2.
        scale = std::min(byWidth, byHeight);
        break;
    case PageFitMode::FitWidth:
        scale = byWidth;
        break;
    case PageFitMode::FitHeight:
        scale = byHeight;
        break;
    case PageFitMode::Zoom:
        scale = _scale;
        break;
    default:
        throw ArgumentOutOfRangeException(QStringLiteral("mode"));
    }
    const Rectangle2D scaled(target.MinX() * scale, target.MinY() * scale, target.MaxX() * scale,
                             target.MaxY() * scale);
    // Rounded down, never up, so that rounding cannot make the page larger than the viewport:
    // 1.333338 becomes 1.33333.
    scale = std::floor(scale * 100000) / 100000;
    // Centres a page that is narrower than the viewport. A single page 600 wide starting at 1000,
    // in a viewport 1000 wide, gives 1000 - (1000 - 600) / 2 = 800; a negative result becomes 0.
    const double x = std::max(0.0, scaled.MinX() - (vw - SizeOf(scaled.Width()) / static_cast<double>(n)) * 0.5);
    return {x, scaled.MinY()};
}

void DocumentViewerScrollBase::ChangeView(std::optional<double> horizontalOffset, std::optional<double> verticalOffset,
                                          std::optional<double> scale, bool useAnimations)
{
    // Before loading the request is kept for OnLoaded. It replaces an earlier one entirely,
    // including a stored page.
    if (!_isLoaded) {
        _startupHorizontal = horizontalOffset;
        _startupVertical = verticalOffset;
        _startupScale = scale;
        _startupIndex.reset();
        return;
    }
    // Ends an earlier animated scroll. The flag has to be cleared as well, since OnViewChanged
    // below would otherwise return at once.
    _autoScrollStop.request_stop();
    _autoScrolling = false;
    const std::optional<float> zoom = scale ? std::optional<float>(static_cast<float>(*scale)) : std::nullopt;
    if (useAnimations) {
        // Values not given are taken from the current view, because the preparing pass needs all
        // three.
        const double h = horizontalOffset.value_or(_scroller->HorizontalOffset());
        const double v = verticalOffset.value_or(_scroller->VerticalOffset());
        const double s = scale.value_or(_scroller->ZoomFactor());
        _scroller->setEnabled(false);
        // Starts rendering at the destination before the scroll begins. It must precede the flag
        // below, which makes OnViewChanged ignore calls.
        const auto prepare = OnViewChanged(h, v, s);
        FireAndForget(prepare, QStringLiteral("View change pass failed"));
        _autoScrolling = true;
        _autoScrollStop = std::stop_source();
        const bool accepted = _scroller->ChangeView(h, v, static_cast<float>(s), false);
        const auto scroll = AutoScroll(_autoScrollStop.get_token(), accepted);
        FireAndForget(scroll, QStringLiteral("Animated scroll failed"));
        return;
    }
    // With all three values the pass can start now; if one is missing, it is left to the scroll
    // viewer's ViewChanged signal.
    if (horizontalOffset && verticalOffset && scale) {
        const auto pass = OnViewChanged(*horizontalOffset, *verticalOffset, *scale);
        FireAndForget(pass, QStringLiteral("View change pass failed"));
    }
    _scroller->ChangeView(horizontalOffset, verticalOffset, zoom, true);
}

SharedTask<void> DocumentViewerScrollBase::AutoScroll(std::stop_token stop, bool accepted)
{
    // A view change the scroll viewer did not accept brings no movement to wait for.
    if (accepted) {
        try {
            const auto wait = Delay(500ms, stop);
            co_await wait;
        } catch (const OperationCanceledException&) {
            // A newer request or Dispose ended this scroll, so the state is left to them.
            co_return;
        }
    }
    if (stop.stop_requested())
        co_return;
    // Cleared before the call below, which would be ignored otherwise.
    _autoScrolling = false;
    _scroller->setEnabled(true);
    // Reports where the scroll viewer really ended. If that is the prepared target, OnViewChanged
    // finds nothing new and a top-level layout starts no second pass.
    const auto pass = OnViewChanged(_scroller->HorizontalOffset(), _scroller->VerticalOffset(), _scroller->ZoomFactor());
    co_await pass;
}

void DocumentViewerScrollBase::Goto(std::uint32_t pageNumber, PageFitMode mode, bool useAnimations)
{
    // Page 0 names no page, like one past the count.
    if (pageNumber == 0 || pageNumber > _pages.size())
        return;
    // A locked zoom still allows moving to the page, at the present scale.
    if (_isZoomLocked)
        mode = PageFitMode::Zoom;
    {
        // Without the mark the new mode would reach OnViewModeChanged and call Goto again from
        // inside this call.
        InternalChange change(*this);
        if (mode != _fitMode)
            SetFitMode(mode);
    }
    // Stores the page and not an offset, since the fit can be computed only once the viewport has
    // a size. This also drops earlier stored offsets.
    if (!_isChild && !_isLoaded) {
        _startupIndex = pageNumber;
        _startupHorizontal.reset();
        _startupVertical.reset();
        _startupScale.reset();
        return;
    }
    double scale = _scale;
    const Point2D offset = ComputePageFitting(pageNumber, _viewport, mode, scale);
    // Remembered apart from _fitMode, which SetScale turns to Zoom as soon as the scale moves.
    // OnScrollerSizeChanged uses it to fit again after a resize, as long as the scale is still the
    // one stored here.
    if (mode == PageFitMode::Zoom)
        _sizeFit.reset();
    else
        _sizeFit = mode;
    _sizeFitScale = scale;
    ChangeView(offset.X(), offset.Y(), scale, useAnimations);
}

void DocumentViewerScrollBase::SetCoveredLeft(double value)
{
    if (_scroller)
        _scroller->SetLeftInset(value);
}

void DocumentViewerScrollBase::Goto(Point2D scrollOffset, bool useAnimations)
{
    // Once loaded, no scale means the zoom stays. Before that, the stored scale is passed on,
    // because ChangeView would overwrite it with nothing.
    ChangeView(scrollOffset.X(), scrollOffset.Y(), _isLoaded ? std::nullopt : _startupScale, useAnimations);
}

void DocumentViewerScrollBase::Goto(std::uint32_t pageNumber, double scale, Point2D pagePoint, bool useAnimations)
{
    if (_pages.empty()) {
        Logger::AsWarning(QStringLiteral("Goto without pages")).Write();
        return;
    }
    if (_isZoomLocked)
        scale = _scale;
    // Page numbers out of range go to the nearest page, 0 to the first and too large ones to the
    // last, whereas the fitting Goto ignores them.
    const std::size_t index = std::clamp<std::size_t>(pageNumber == 0 ? 0 : pageNumber - 1, 0, _pages.size() - 1);
    const auto& page = _pages[index];
    // Page point to canvas point: through the screen matrix, then shifted by the page's corner. A
    // point mapped to (100, 50) on a page at (0, 820) becomes (100, 870), and at scale 2 the view
    // scrolls to (200, 1740).
    const Point2D p = pagePoint.Transform(page->ScreenMatrix())
                      + Point2D(page->ScreenBounds().MinX(), page->ScreenBounds().MinY());
    ChangeView(p.X() * scale, p.Y() * scale, scale, useAnimations);
}

void DocumentViewerScrollBase::Goto(std::uint32_t pageNumber, double scale, Point2D pagePoint, Point2D scrollOffset,
                                    bool useAnimations)
{
    Goto(pageNumber, scale, pagePoint, useAnimations);
    // Before loading, this replaces the stored offsets and keeps the scale that the first call
    // stored.
    Goto(scrollOffset, useAnimations);
}

void DocumentViewerScrollBase::Goto(std::uint32_t pageNumber, Rectangle2D region, double padding, bool highlight)
{
    if (!_isLoaded)
        throw InvalidOperationException(QStringLiteral("View must be loaded before changing the view."));
    // With the zoom locked the region cannot be fitted, so the view just moves towards its centre.
    if (_isZoomLocked) {
        Goto(pageNumber, _scale, region.Center(), false);
        return;
    }
    ZoomToPageRegion(pageNumber, region, padding, highlight);
}

void DocumentViewerScrollBase::ZoomToPageRegion(std::uint32_t pageNumber, Rectangle2D pageRegion,
                                                double viewportPadding, bool highlight)
{
    if (pageNumber == 0 || pageNumber > _pages.size()) {
        Logger::AsWarning(QStringLiteral("Zoom to a region of a page that does not exist"))
            .WithProperty(QStringLiteral("pageNumber"), static_cast<qint64>(pageNumber))
            .Write();
        return;
    }
    // One unit is added on each side, so that a region without width or height can still be
    // fitted: 10 to 10 becomes 9 to 11.
    const Rectangle2D r(pageRegion.MinX() - 1, pageRegion.MinY() - 1, pageRegion.MaxX() + 1, pageRegion.MaxY() + 1);
    const auto& page = _pages[pageNumber - 1];
    const Rectangle2D screen = page->ScreenBounds();
    // From page space to the canvas. The transform may turn or flip the rectangle, so its bounds
    // are taken before the shift to the page's place.
    const Rectangle2D rc = r.Transform(page->ScreenMatrix()).Bounds().Translate(screen.MinX(), screen.MinY());
    const Rectangle2D& viewport = _reportedViewport;
    // The padding applies to both sides: a viewport of 1000 x 850 with 125 leaves 750 x 600, and a
    // region of 150 x 300 then gets the smaller of 5 and 2.
    const double availW = SizeOf(viewport.Width()) - 2 * viewportPadding;
    const double availH = SizeOf(viewport.Height()) - 2 * viewportPadding;
    const double w = SizeOf(rc.Width());
    const double h = SizeOf(rc.Height());
    double scale = _scale;
    if (w > 0 && h > 0 && availW > 0 && availH > 0)
        scale = ScaleRange().FitIn(std::min(availW / w, availH / h));
    // Too small a change to be worth a zoom; the page is shown in the current fit mode, without a
    // highlight.
    if (std::abs(scale - _scale) <= 0.1) {
        Goto(pageNumber, _fitMode, true);
        return;
    }
    if (highlight)
        Visualize(rc, QColor(96, 139, 139, 50));
    ZoomTo(rc.Center(), scale, true);
}

void DocumentViewerScrollBase::ZoomTo(Point2D canvasPoint, double scale, bool useAnimations)
{
    if (std::isnan(canvasPoint.X()))
        throw ArgumentException(QStringLiteral("Point does not have a valid value for X."),
                                QStringLiteral("canvasPoint"));
    if (std::isnan(canvasPoint.Y()))
        throw ArgumentException(QStringLiteral("Point does not have a valid value for Y."),
                                QStringLiteral("canvasPoint"));
    if (_internalChange)
        SetScale(scale);
    const double w = SizeOf(_viewport.Width());
    const double h = SizeOf(_viewport.Height());
    // Puts the point in the middle of the viewport. For point (500, 400), scale 2 and a viewport
    // of 1000 x 600 the offset is (500, 500); near the top or left edge it stops at 0.
    const double minX = canvasPoint.X() * scale - w / 2;
    const double minY = canvasPoint.Y() * scale - h / 2;
    // Halves round to even.
    ChangeView(std::nearbyint(std::max(0.0, minX)), std::nearbyint(std::max(0.0, minY)), scale, useAnimations);
}

void DocumentViewerScrollBase::Visualize(const Rectangle2D& canvasRegion, QColor color)
{
    auto* mark = new HighlightItem(color);
    // The canvas owns the mark, so it is freed even if the layout goes before the fade has
    // finished.
    mark->setParent(_canvas);
    mark->setParentItem(_canvas);
    mark->setPosition(QPointF(canvasRegion.MinX(), canvasRegion.MinY()));
    mark->setSize(QSizeF(canvasRegion.Width(), canvasRegion.Height()));
    auto* group = new QSequentialAnimationGroup(mark);
    group->addPause(750);
    auto* fade = new QPropertyAnimation(mark, "opacity", group);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    fade->setDuration(500);
    fade->setEasingCurve(ExponentialEaseIn(3.0));
    group->addAnimation(fade);
    // Deleting the mark also frees the animation group, which is its child.
    QObject::connect(group, &QAbstractAnimation::finished, mark, &QObject::deleteLater);
    group->start();
}

Point2D DocumentViewerScrollBase::CalculateVisibleGutter(double scale) const
{
    const double vw = SizeOf(_viewport.Width());
    const double vh = SizeOf(_viewport.Height());
    // Empty room on each side of a canvas smaller than the viewport, in viewport units: 1000
    // against 400 at scale 2 gives 100. It matches the margin of CentreCanvas, but for the scale
    // passed in, which may differ from the one on show.
    return {std::max(0.0, (vw - _canvas->width() * scale) * 0.5), std::max(0.0, (vh - _canvas->height() * scale) * 0.5)};
}

void DocumentViewerScrollBase::SetScale(double value)
{
    // Differences within the precision are dropped, so rounding in the scroll viewer neither ends
    // a fit nor forces a refresh.
    if (std::abs(_scale - value) <= ScalePrecision)
        return;
    const double old = _scale;
    _scale = value;
    // The scale is already stored, so the next view change would see no difference; the flag keeps
    // it from being skipped.
    _forceRefresh = true;
    OnScaleChanged(old, value);
}

void DocumentViewerScrollBase::OnScaleChanged(double oldScale, double newScale)
{
    // A new scale means the view is no longer at the chosen fit.
    if (_fitMode != PageFitMode::Zoom) {
        _fitMode = PageFitMode::Zoom;
        OnViewModeChanged(PageFitMode::Zoom);
    }
    // For a scale set from outside: zooms about the middle of the view. The comparison skips this
    // when the mode change above has led to yet another scale.
    if (!_internalChange && _isLoaded && std::abs(_scale - newScale) <= ScalePrecision) {
        const Point2D center = _viewport.Center();
        // The viewport still belongs to the old scale, so its centre is converted with that one:
        // (600, 500) at scale 2 without a gutter is canvas point (300, 250). An old scale of 0
        // cannot be divided by and gives the origin.
        const Point2D p = oldScale <= 0 ? Point2D(0, 0) : (center - CalculateVisibleGutter(oldScale)) / oldScale;
        ZoomTo(p, newScale, true);
    }
}

void DocumentViewerScrollBase::SetFitMode(PageFitMode value)
{
    if (value == _fitMode)
        return;
    _fitMode = value;
    OnViewModeChanged(value);
}

void DocumentViewerScrollBase::OnViewModeChanged(PageFitMode mode)
{
    // A mode set from outside moves the view; the layout's own writes and those before loading
    // only change the value.
    if (!_internalChange && _isLoaded)
        Goto(_mostVisiblePageNumber, mode, true);
}

void DocumentViewerScrollBase::PageDown()
{
    // Moves by a full viewport: the former bottom edge becomes the top.
    Goto(Point2D(_reportedViewport.MinX(), _reportedViewport.MaxY()), true);
}

void DocumentViewerScrollBase::PageUp()
{
    Goto(Point2D(_reportedViewport.MinX(), _reportedViewport.MinY() - SizeOf(_reportedViewport.Height())), true);
}

void DocumentViewerScrollBase::UpdateOffset(Rectangle2D viewport, PageFitMode fitMode, bool useAnimation)
{
    if (!_isChild)
        throw ArgumentException(QStringLiteral("Layout must be a child."));
    // The child's place in its parent's view; OnViewChanged adds it to the child's own scroll
    // offsets.
    _offset = Point2D(viewport.MinX(), viewport.MinY());
    // Keeps the size and moves the corner to the origin: (300, 900) to (1100, 1500) becomes (0, 0)
    // to (800, 600).
    _viewport = viewport.Translate(-viewport.MinX(), -viewport.MinY());
    {
        InternalChange change(*this);
        _fitMode = fitMode;
    }
    double scale = _scale;
    const Point2D offset = ComputePageFitting(1, viewport, fitMode, scale);
    ChangeView(offset.X(), offset.Y(), scale, useAnimation);
    // Needed while the child is not loaded: ChangeView then just stores the request, whereas this
    // call updates and renders the pages.
    const auto pass = OnViewChanged(offset.X(), offset.Y(), scale);
    FireAndForget(pass, QStringLiteral("View change pass failed"));
}

void DocumentViewerScrollBase::UpdateOffset(double scale, Point2D offset, bool useAnimation)
{
    // Unlike the other overload this keeps the viewport size and the place in the parent, and
    // applies the scale as given without fitting.
    ChangeView(offset.X(), offset.Y(), scale, useAnimation);
    const auto pass = OnViewChanged(offset.X(), offset.Y(), scale);
    FireAndForget(pass, QStringLiteral("View change pass failed"));
}

// Coordinate spaces and hit tests.

std::shared_ptr<IDocumentViewerPage> DocumentViewerScrollBase::FindPage(std::uint32_t pageNumber) const
{
    for (const auto& page : _pages) {
        if (page->PageNumber() == pageNumber)
            return page;
    }
    return nullptr;
}

Point2D DocumentViewerScrollBase::TransformCanvasPointToViewportPoint(Point2D canvasPoint) const
{
    // At scale 2 with a gutter of 100, canvas coordinate 50 becomes 200.
    return canvasPoint * _scale + CalculateVisibleGutter(_scale);
}

Point2D DocumentViewerScrollBase::TransformViewportPointToCanvasPoint(Point2D viewportPoint) const
{
    return TransformViewportPointToCanvasPoint(viewportPoint, _scale);
}

Point2D DocumentViewerScrollBase::TransformViewportPointToCanvasPoint(Point2D viewportPoint,
                                                                      double scaleOverride) const
{
    // Without a usable scale the inverse does not exist, so the origin is returned.
    if (scaleOverride <= 0)
        return {0, 0};
    return (viewportPoint - CalculateVisibleGutter(scaleOverride)) / scaleOverride;
}

Point2D DocumentViewerScrollBase::TransformViewportPointToDocViewPoint(Point2D viewportPoint) const
{
    // Takes the scroll position away: with the viewport starting at 900, a point at 950 lies 50
    // below the top edge.
    return viewportPoint - Point2D(_viewport.MinX(), _viewport.MinY());
}

Point2D DocumentViewerScrollBase::TransformDocViewPointToViewportPoint(Point2D docViewPoint) const
{
    return docViewPoint + Point2D(_viewport.MinX(), _viewport.MinY());
}

Point2D DocumentViewerScrollBase::TransformPagePointToCanvasPoint(Point2D pagePoint, std::uint32_t pageNumber) const
{
    const auto page = FindPage(pageNumber);
    // An unknown page is logged and the point comes back unchanged, so callers must not take the
    // result for a canvas point without knowing the page exists.
    if (!page) {
        Logger::AsWarning(QStringLiteral("Transform for a page that does not exist"))
            .WithProperty(QStringLiteral("pageNumber"), static_cast<qint64>(pageNumber))
            .Write();
        return pagePoint;
    }
    return pagePoint.Transform(page->LayoutMatrix());
}

Point2D DocumentViewerScrollBase::TransformCanvasPointToPagePoint(Point2D canvasPoint, std::uint32_t pageNumber) const
{
    const auto page = FindPage(pageNumber);
    if (!page) {
        Logger::AsWarning(QStringLiteral("Transform for a page that does not exist"))
            .WithProperty(QStringLiteral("pageNumber"), static_cast<qint64>(pageNumber))
            .Write();
        return canvasPoint;
    }
    return canvasPoint.Transform(page->LayoutMatrix().Inverse());
}

Point2D DocumentViewerScrollBase::TransformPagePointToDocViewPoint(Point2D pagePoint, std::uint32_t pageNumber) const
{
    // For an unknown page the other method logs and returns the point as it is; scale and scroll
    // position are not applied to it.
    if (!FindPage(pageNumber))
        return TransformPagePointToCanvasPoint(pagePoint, pageNumber);
    return TransformViewportPointToDocViewPoint(
        TransformCanvasPointToViewportPoint(TransformPagePointToCanvasPoint(pagePoint, pageNumber)));
}

Point2D DocumentViewerScrollBase::TransformDocViewPointToPagePoint(Point2D docViewPoint, std::uint32_t pageNumber) const
{
    if (!FindPage(pageNumber))
        return TransformCanvasPointToPagePoint(docViewPoint, pageNumber);
    // Undoes TransformPagePointToDocViewPoint in reverse order: add the scroll position, remove
    // gutter and scale, then invert the page's layout matrix.
    return TransformCanvasPointToPagePoint(
        TransformViewportPointToCanvasPoint(TransformDocViewPointToViewportPoint(docViewPoint), _scale), pageNumber);
}

std::shared_ptr<IDocumentViewerPage> DocumentViewerScrollBase::GetPageFromCanvasPoint(Point2D canvasPoint,
                                                                                      bool isVisiblePagesOnly) const
{
    std::vector<std::shared_ptr<IDocumentViewerPage>> candidates;
    if (isVisiblePagesOnly) {
        // Unset until an update has found a visible page; until then nothing can be hit.
        if (!_visiblePages)
            return nullptr;
        for (const std::uint32_t number : *_visiblePages) {
            if (auto page = FindPage(number))
                candidates.push_back(std::move(page));
        }
    } else {
        candidates = _pages;
    }
    constexpr double fullTurn = 2 * std::numbers::pi;
    // Brought into the range from 0 up to a full turn, so -90 degrees counts as 270 and a whole
    // turn as no rotation.
    double a = std::fmod(_rotation.Radians(), fullTurn);
    if (a < 0)
        a += fullTurn;
    for (const auto& page : candidates) {
        // The bounding rectangle suffices for an unrotated layout. Otherwise its corners may reach
        // beyond the page, so the page's polygon is tested.
        const bool contains = a == 0 ? page->ScreenBounds().Contains(canvasPoint, 0)
                                     : page->PagePolygon().Contains(canvasPoint);
        // The first match wins: by page number among the visible pages, by layout order among all.
        if (contains)
            return page;
    }
    return nullptr;
}

std::shared_ptr<IDocumentViewerPage> DocumentViewerScrollBase::GetPageFromDocViewPoint(Point2D docViewPoint) const
{
    const Point2D canvasPoint =
        TransformViewportPointToCanvasPoint(TransformDocViewPointToViewportPoint(docViewPoint), _scale);
    return GetPageFromCanvasPoint(canvasPoint, true);
}

// Touch double tap and the viewer's space.

void DocumentViewerScrollBase::ProcessDoubleTap(PointerType type, QPointF scenePosition)
{
    if (!_isLoaded || type != PointerType::Touch || _isZoomLocked || !_canvas)
        return;
    const QPointF local = _canvas->mapFromScene(scenePosition);
    const Point2D p(local.x(), local.y());
    // Zooms to the text line under the finger if there is one. A miss at any step, be it no page,
    // no text or no line, falls through to the plain zoom about the tapped point.
    if (const auto page = GetPageFromCanvasPoint(p, true)) {
        std::shared_ptr<Document::Elements::ITextElement> text;
        if (const auto documentPage = page->Page())
            text = documentPage->ExtractText();
        if (text) {
            const Point2D pp = TransformCanvasPointToPagePoint(p, page->PageNumber());
            if (const auto line = text->FindElementAt(pp, Document::TextElementType::Line, 0.5)) {
                const auto at = std::find(_pages.begin(), _pages.end(), page);
                // ZoomToPageRegion looks pages up by position, so the position in the list plus
                // one is passed, not the page's own number.
                ZoomToPageRegion(static_cast<std::uint32_t>(at - _pages.begin()) + 1, line->Bounds(), 125, true);
                return;
            }
        }
    }
    ZoomTo(p, ScaleRange().FitIn(_scale * 5), true);
}

QTransform DocumentViewerScrollBase::GetMatrixFromScrollViewerSpaceToDocumentViewerSpace(
    bool isApplyPixelSnapping) const
{
    auto* viewer = qobject_cast<QQuickItem*>(_tiService->DocumentViewer());
    bool ok = false;
    // Without a viewer or canvas the flag stays false, and the identity transform is returned
    // after a warning.
    const QTransform m = viewer && _canvas ? _canvas->itemTransform(viewer, &ok) : QTransform();
    if (!ok) {
        Logger::AsWarning(QStringLiteral("No document viewer to map the canvas to")).Write();
        return {};
    }
    if (!isApplyPixelSnapping)
        return m;
    // Exactly the layout scale; the offsets follow the change from the
    // rendered zoom to it.
    const double follow = 1 + _scale - m.m11();
    return {_scale, 0, 0, _scale, m.dx() * follow, m.dy() * follow};
}

QList<QPointF> DocumentViewerScrollBase::TransformPointsFromScrollViewerSpaceToDocumentViewerSpace(
    const QList<Point2D>& svsPoints) const
{
    // Fetched once for the whole list. Without a viewer it is the identity, and the points come
    // back unchanged.
    const QTransform m = GetMatrixFromScrollViewerSpaceToDocumentViewerSpace(true);
    QList<QPointF> points;
    points.reserve(svsPoints.size());
    for (const Point2D& p : svsPoints)
        points.push_back(m.map(QPointF(p.X(), p.Y())));
    return points;
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Layouts
