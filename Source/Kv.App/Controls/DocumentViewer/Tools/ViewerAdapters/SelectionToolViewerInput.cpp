/*
 * Connects the selection tools to a live document viewer. ViewerToolInputHandler wraps a tool and
 * turns each viewer event into a ViewerSelectionToolInput, from which the tool can reach the
 * viewer as a DocumentToolViewer or capture the pointer as a ViewerDrag. DocumentToolViewer tests
 * its viewer pointer on each call and falls back to a neutral value, so tools need no such test of
 * their own. ViewerSelectionFallbackHandler passes the selection handler's events on to the
 * viewer's side, and HostActivePageDisplay does the same for the active page number.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/ViewerAdapters/SelectionToolViewerInput.h"

#include "Kv.App/Controls/DocumentViewer/Tools/DocumentSelectionHandler.h"

#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Annotations/IDocumentLink.h"
#include "Kv.Shared.Types/Framework/Held.h"
#include "Kv.Shared.Types/IDisposable.h"

#include <QColor>
#include <QGuiApplication>

namespace Kestrova::Controls {

using Shared::Canvas::KestrovaCanvas::DocumentInputPtr;
using Shared::Canvas::KestrovaCanvas::DocumentViewer;
using Shared::Canvas::Tools::IToolInput;
using Shared::Canvas::Tools::ToolBase;
using Shared::Types::Geometry::Point2D;
using Shared::Types::Geometry::Rectangle2D;

namespace {

// Removes the viewer's highlight item with the tool's handle.
class DisposingHighlight final : public IViewerHighlight
{
public:
    // Owns the handle. A null handle is accepted and makes the destructor do nothing.
    explicit DisposingHighlight(std::unique_ptr<Shared::Types::IDisposable> handle) : _handle(std::move(handle)) {}
    ~DisposingHighlight() override
    {
        // The handle is disposed explicitly, so the highlight goes from the viewer as soon as the
        // tool lets go of this object.
        if (_handle)
            _handle->Dispose();
    }

private:
    std::unique_ptr<Shared::Types::IDisposable> _handle;
};

} // namespace

DocumentToolViewer::DocumentToolViewer(DocumentViewer& viewer) : _viewer(&viewer) {}

QPointF DocumentToolViewer::ScrollOffset() const
{
    // Without a viewer the offset is (0, 0).
    if (!_viewer)
        return {};
    const Point2D offset = _viewer->ScrollOffset();
    return QPointF(offset.X(), offset.Y());
}

void DocumentToolViewer::SetScrollOffset(QPointF value)
{
    if (_viewer)
        _viewer->SetScrollOffset(Point2D(value.x(), value.y()));
}

double DocumentToolViewer::DpiScaleFactor() const
{
    return _viewer ? _viewer->DpiScaleFactor() : 1.0;
}

QString DocumentToolViewer::HyperlinkDestination() const
{
    return _viewer ? _viewer->HyperlinkDestination() : QString();
}

void DocumentToolViewer::SetHyperlinkDestination(const QString& value)
{
    if (_viewer)
        _viewer->SetHyperlinkDestination(value);
}

std::unique_ptr<IViewerHighlight> DocumentToolViewer::CreateHighlight(std::uint32_t pageNumber, const Rectangle2D& area,
                                                                      Shared::Types::Color::ColorComponents color)
{
    // A page the viewer does not have gives null rather than a highlight, so callers must be ready
    // for null.
    if (!_viewer || !_viewer->GetPage(pageNumber))
        return nullptr;
    // fromRgba reads the value as alpha, red, green, blue and keeps the alpha: 0x80FF0000 becomes
    // red with alpha 128. Building a QColor straight from the number would make it opaque.
    return std::make_unique<DisposingHighlight>(
        _viewer->CreateHighlight(pageNumber, area, QColor::fromRgba(color.Value())));
}

// Missing bounds are reported as nullopt, unlike PageScale and PageLayoutMatrix, which answer with
// 1.0 and a default matrix for a page that is not there.
std::optional<Rectangle2D> DocumentToolViewer::PageCropBounds(std::uint32_t pageNumber) const
{
    const auto page = _viewer ? _viewer->GetPage(pageNumber) : nullptr;
    if (!page)
        return std::nullopt;
    return page->CropBounds();
}

void DocumentToolViewer::ApplySelectionInputChanges()
{
    if (_viewer)
        _viewer->ApplySelectionPendingInput();
}

double DocumentToolViewer::PageScale(std::uint32_t pageNumber) const
{
    const auto page = _viewer ? _viewer->GetPage(pageNumber) : nullptr;
    return page ? page->Scale() : 1.0;
}

Shared::Types::Geometry::Matrix2D DocumentToolViewer::PageLayoutMatrix(std::uint32_t pageNumber) const
{
    const auto page = _viewer ? _viewer->GetPage(pageNumber) : nullptr;
    return page ? page->LayoutMatrix() : Shared::Types::Geometry::Matrix2D();
}

void DocumentToolViewer::AttachToLayout(HyperLinks::IHyperLinkMenuView& view, std::uint32_t pageNumber)
{
    // Attaches at the page's origin and passes on the item's own z, so its stacking order is
    // unchanged. A view without an item is ignored.
    if (_viewer && view.Item())
        _viewer->Attach(view.Item(), pageNumber, Point2D(0, 0), view.Item()->z());
}

void DocumentToolViewer::DetachFromLayout(HyperLinks::IHyperLinkMenuView& view, std::uint32_t pageNumber)
{
    if (_viewer && view.Item())
        _viewer->Detach(view.Item(), pageNumber);
}

void DocumentToolViewer::AttachToViewer(HyperLinks::IHyperLinkMenuView& view, std::uint32_t pageNumber, int zIndex)
{
    // Differs from AttachToLayout only in the z: the caller's zIndex is used in place of the
    // item's own.
    if (_viewer && view.Item())
        _viewer->Attach(view.Item(), pageNumber, Point2D(0, 0), zIndex);
}

// Null comes back when there is no viewer, so a caller cannot take the result for granted. The new
// zoom level is not passed to the handler.
std::shared_ptr<void> DocumentToolViewer::SubscribeZoomLevelChanged(std::function<void()> handler)
{
    if (!_viewer)
        return nullptr;
    // The connection's core is shared: it ends safely after the viewer went.
    return std::make_shared<Shared::Types::Framework::EventConnection>(
        _viewer->ZoomLevelChanged.Subscribe([handler = std::move(handler)](double) { handler(); }));
}

// Follows the chain from viewer to view model, canvas model and current tool; a null at any step
// ends it with nullopt.
std::optional<Shared::Canvas::Tools::Model::KvPdfToolType> DocumentToolViewer::CurrentToolType() const
{
    const auto& model = _viewer ? _viewer->ViewModel() : nullptr;
    const auto canvas = model ? model->CanvasModelUI() : nullptr;
    const auto tool = canvas ? canvas->CurrentTool() : nullptr;
    if (!tool)
        return std::nullopt;
    return tool->Type();
}

bool DocumentToolViewer::IsPickingLinkTarget() const
{
    using Shared::Canvas::Model::UI::State::EditMode;
    const auto& model = _viewer ? _viewer->ViewModel() : nullptr;
    const auto canvas = model ? model->CanvasModelUI() : nullptr;
    const EditMode mode = canvas ? canvas->ActiveEditMode() : EditMode::None;
    // Both the page and the area mode count as picking. Without a canvas model the mode is None,
    // so the answer is false.
    return mode == EditMode::PageSelection || mode == EditMode::AreaSelection;
}

std::shared_ptr<void> DocumentToolViewer::SubscribeToolChanged(std::function<void()> handler)
{
    if (!_viewer)
        return nullptr;
    // The event's two arguments are dropped; a handler that wants the new tool asks
    // CurrentToolType().
    return std::make_shared<Shared::Types::Framework::EventConnection>(
        _viewer->ToolChanged.Subscribe([handler = std::move(handler)](const auto&, const auto&) { handler(); }));
}

void DocumentToolViewer::GotoPage(std::uint32_t pageNumber)
{
    if (_viewer)
        _viewer->GotoPageWithHistory(pageNumber);
}

void DocumentToolViewer::GotoPageDestinationArea(std::uint32_t pageNumber, const Rectangle2D& area)
{
    if (_viewer)
        _viewer->GotoPageDestinationArea(pageNumber, area);
}

// Only notes the pointer and its start in viewer coordinates. Nothing is captured or subscribed
// until Capture is called.
ViewerDrag::ViewerDrag(DocumentViewer& viewer, std::uint32_t pointerId, Point2D scenePosition)
    : _viewer(&viewer), _pointerId(pointerId), _last(viewer.MapFromScene(scenePosition))
{
}

ViewerDrag::~ViewerDrag()
{
    Dispose();
}

// Takes the pointer first and subscribes only if that worked, so a refused capture leaves nothing
// to undo. The handlers hold a bare this, which is why the destructor must disconnect them.
bool ViewerDrag::Capture()
{
    if (!_viewer || !_viewer->CapturePointer(_pointerId))
        return false;
    _held = true;
    using Args = Shared::Canvas::Gestures::PointerEventArgs;
    _movedConnection = _viewer->PointerMoved.Subscribe([this](Args& args) {
        // The viewer's events cover all pointers; a second finger, for instance, must not move
        // this drag.
        if (args.Current.PointerId != _pointerId || !_viewer)
            return;
        // Marked as handled even before Attach has supplied a callback, so the viewer does not act
        // on a move that belongs to the drag.
        args.Handled = true;
        const Point2D current = _viewer->MapFromScene(args.Current.Position);
        const Point2D previous = _last;
        // _last advances before the callback runs and also when there is none, so each delta
        // covers just one step. From (100, 50) to (104, 47) the callback gets (4, -3), and
        // movement made before Attach is not delivered later.
        _last = current;
        _moved = _moved || current != previous;
        if (_delta)
            Shared::Types::Framework::Held(_delta)(QPointF(current.X() - previous.X(), current.Y() - previous.Y()),
                                                   args.KeyModifiers);
    });
    _releasedConnection = _viewer->PointerReleased.Subscribe([this](Args& args) {
        if (args.Current.PointerId != _pointerId)
            return;
        // A press and release in place stays a tap for the viewer.
        if (_moved)
            args.Handled = true;
        // The callback is taken into a local, the drag is ended, and only then is the callback
        // called. No member is used after that call, so the callback may let go of the drag.
        auto completed = Shared::Types::Framework::Held(_completed);
        Drop();
        if (completed)
            completed();
    });
    // One handler serves both the lost capture and the cancelled pointer. Drop disconnects both
    // events, so if they arrive one after the other the owner hears of it once.
    const auto lost = [this](Args& args) {
        if (args.Current.PointerId != _pointerId)
            return;
        auto canceled = Shared::Types::Framework::Held(_canceled);
        Drop();
        if (canceled)
            canceled();
    };
    _lostConnection = _viewer->PointerCaptureLost.Subscribe(lost);
    _canceledConnection = _viewer->PointerCanceled.Subscribe(lost);
    return true;
}

// Meant to follow a successful Capture. It replaces all three callbacks at once, and each of them
// may be empty.
void ViewerDrag::Attach(std::function<void(QPointF, Qt::KeyboardModifiers)> delta, std::function<void()> completed,
                        std::function<void()> canceled)
{
    _delta = std::move(delta);
    _completed = std::move(completed);
    _canceled = std::move(canceled);
}

void ViewerDrag::Drop()
{
    // The events are disconnected before the capture is released, so a capture loss caused by this
    // release is not reported to the owner as a cancel.
    _movedConnection.Disconnect();
    _releasedConnection.Disconnect();
    _lostConnection.Disconnect();
    _canceledConnection.Disconnect();
    if (_held && _viewer)
        _viewer->ReleasePointerCapture(_pointerId);
    // Makes a second Drop harmless: after a normal release the destructor comes through here again
    // and must not release a pointer that may since belong to someone else.
    _held = false;
}

void ViewerDrag::Dispose()
{
    // The callbacks are cleared first, so disposing ends the drag silently, with neither completed
    // nor canceled being called. It can be repeated.
    _delta = nullptr;
    _completed = nullptr;
    _canceled = nullptr;
    Drop();
}

HostActivePageDisplay::HostActivePageDisplay(
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay> display)
    : _display(std::move(display))
{
    // Checked once here, because the other methods use _display without a test.
    if (!_display)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("display"));
}

std::uint32_t HostActivePageDisplay::ActivePageNumber() const
{
    return _display->ActivePageNumber();
}

void HostActivePageDisplay::SetActivePageNumber(std::uint32_t value, bool addToHistory)
{
    _display->SetActivePageNumber(value, addToHistory);
}

std::shared_ptr<void> HostActivePageDisplay::SubscribeActivePageChanged(std::function<void()> handler)
{
    auto connection = std::make_shared<Shared::Types::Framework::EventConnection>(
        _display->PropertyChanged.Subscribe([handler = std::move(handler)](const QString& name) {
            // An empty name is taken to mean that any property may have changed, so it triggers
            // the handler just as "ActivePageNumber" does. Other names are ignored.
            if (handler && (name.isEmpty() || name == QStringLiteral("ActivePageNumber")))
                handler();
        }));
    return connection;
}

ViewerSelectionToolInput::ViewerSelectionToolInput(std::shared_ptr<ViewerShapeToolInput> inner) : _inner(std::move(inner))
{
    // The other methods use _inner without a test and rely on this check.
    if (!_inner)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("inner"));
}

std::shared_ptr<IShapeToolInput> ViewerSelectionToolInput::SnapInput(const IShapeToolInput& next,
                                                                     Shared::Types::Numerics::Angle interval,
                                                                     bool ifConstrained) const
{
    // Takes the wrapper off next before snapping, so that the inner input is compared with one of
    // its own kind. Inputs of other types are passed through as they are.
    const auto* viewerNext = dynamic_cast<const ViewerSelectionToolInput*>(&next);
    const IShapeToolInput& inner = viewerNext ? static_cast<const IShapeToolInput&>(*viewerNext->_inner) : next;
    auto snapped = std::dynamic_pointer_cast<ViewerShapeToolInput>(_inner->SnapInput(inner, interval, ifConstrained));
    // If snapping gives some other input type, it cannot be wrapped, and the unsnapped next is
    // kept instead.
    if (!snapped)
        return next.Keep();
    // Wrapped again, so a snapped input still offers Viewer(), CaptureDrag() and the other viewer
    // functions.
    return std::make_shared<ViewerSelectionToolInput>(std::move(snapped));
}

std::shared_ptr<IShapeToolInput> ViewerSelectionToolInput::Keep() const
{
    // The unchecked cast relies on the inner Keep() returning a ViewerShapeToolInput.
    return std::make_shared<ViewerSelectionToolInput>(std::static_pointer_cast<ViewerShapeToolInput>(_inner->Keep()));
}

std::shared_ptr<IToolViewer> ViewerSelectionToolInput::Viewer() const
{
    auto* viewer = _inner->Input()->Viewer();
    if (!viewer)
        return nullptr;
    // A new adapter is made on each call, so two results must not be compared by pointer to tell
    // whether the viewer is the same.
    return std::make_shared<DocumentToolViewer>(*viewer);
}

QPointF ViewerSelectionToolInput::ViewerPoint() const
{
    const Point2D point = _inner->Input()->Point();
    return QPointF(point.X(), point.Y());
}

bool ViewerSelectionToolInput::IncludeAnnotations() const
{
    auto* viewer = _inner->Input()->Viewer();
    // Without a viewer, annotations count as shown, the same default that TextSelectTool uses for
    // inputs of other types.
    return !viewer || viewer->IncludeAnnotations();
}

bool ViewerSelectionToolInput::IsControlDown() const
{
    // Checks the event's own modifiers and then the keyboard's present state, so Ctrl also counts
    // when it was pressed after the event was made.
    return KeyModifiers().testFlag(Qt::ControlModifier) ||
           QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

std::shared_ptr<IViewerDrag> ViewerSelectionToolInput::CaptureDrag()
{
    auto* viewer = _inner->Input()->Viewer();
    const auto* record = dynamic_cast<const Shared::Canvas::KestrovaCanvas::DocumentInput*>(_inner->Input().get());
    // A drag needs the pointer id and scene position of a real sample, so an input without one
    // yields null.
    if (!viewer || !record || !record->Sample())
        return nullptr;
    auto drag = std::make_shared<ViewerDrag>(*viewer, record->Sample()->PointerId, record->Sample()->ScenePosition);
    // Null also when the viewer refuses the capture; a drag that is returned therefore holds its
    // pointer already.
    if (!drag->Capture())
        return nullptr;
    return drag;
}

namespace {

// The handler also carries the marks the viewer looks for on its tool.
template <typename... Marks>
class MarkedViewerToolInputHandler final : public ViewerToolInputHandler, public Marks...
{
public:
    using ViewerToolInputHandler::ViewerToolInputHandler;
};

} // namespace

// Picks a handler type that carries the tool's marks, since the viewer tests the handler and not
// the tool inside it. The fuller combinations come first, because the first match wins: a tool
// with selection and link select but no link mark falls through to the two-mark case. The marks
// are copied only together with selection; without it the plain handler is used.
std::shared_ptr<ViewerToolInputHandler> ViewerToolInputHandler::Wrap(std::shared_ptr<ToolBase> tool)
{
    namespace Canvas = Shared::Canvas::KestrovaCanvas;
    // All marks are read before the tool is moved into the handler. A null tool has none of them.
    const bool selection = std::dynamic_pointer_cast<Canvas::IToolSupportsSelection>(tool) != nullptr;
    const bool linkSelect = std::dynamic_pointer_cast<Canvas::IToolSupportsHyperlinkSelect>(tool) != nullptr;
    const bool link = std::dynamic_pointer_cast<Canvas::IToolSupportsHyperlink>(tool) != nullptr;
    // The link tool: the page's links shown while it is picked, the
    // selection cleared when it is left.
    const bool showsLinks = std::dynamic_pointer_cast<Canvas::IToolCreatesLinkAnnotationHighlightsOnSelect>(tool) != nullptr &&
                            std::dynamic_pointer_cast<Canvas::IToolClearsSelectionOnDeselect>(tool) != nullptr;
    if (selection && showsLinks)
        return std::make_shared<MarkedViewerToolInputHandler<Canvas::IToolSupportsSelection,
                                                             Canvas::IToolClearsSelectionOnDeselect,
                                                             Canvas::IToolCreatesLinkAnnotationHighlightsOnSelect>>(
            std::move(tool));
    if (selection && linkSelect && link)
        return std::make_shared<MarkedViewerToolInputHandler<Canvas::IToolSupportsSelection,
                                                             Canvas::IToolSupportsHyperlinkSelect,
                                                             Canvas::IToolSupportsHyperlink>>(std::move(tool));
    if (selection && linkSelect)
        return std::make_shared<
            MarkedViewerToolInputHandler<Canvas::IToolSupportsSelection, Canvas::IToolSupportsHyperlinkSelect>>(
            std::move(tool));
    if (selection)
        return std::make_shared<MarkedViewerToolInputHandler<Canvas::IToolSupportsSelection>>(std::move(tool));
    return std::make_shared<ViewerToolInputHandler>(std::move(tool));
}

ViewerToolInputHandler::ViewerToolInputHandler(std::shared_ptr<ToolBase> tool) : GestureInputDispatcher(std::move(tool))
{
}

bool ViewerToolInputHandler::ProcessPointerReleased(const DocumentInputPtr& e)
{
    // Must be read before the base call, which may end the gesture and with it the entry for this
    // pointer.
    const bool captured = e && Gestures()->Find(e->PointerId());
    const bool handled = GestureInputDispatcher::ProcessPointerReleased(e);
    // A release of a captured pointer is reported as unhandled even if the base handled it:
    // handled and captured gives false, handled and not captured gives true.
    return handled && !captured;
}

std::unique_ptr<IToolInput> ViewerToolInputHandler::MakeInput(const DocumentInputPtr& e)
{
    // Each event gets a fresh input, but the cursor state and the gestures are shared, so they
    // carry over from one event to the next.
    return std::make_unique<ViewerSelectionToolInput>(std::make_shared<ViewerShapeToolInput>(e, CursorState(), Gestures()));
}

// A null handler throws before anything is subscribed. _inner is built from _handler because the
// parameter has been moved from by then, so _handler has to be declared ahead of _inner in the
// class.
ViewerSelectionFallbackHandler::ViewerSelectionFallbackHandler(std::shared_ptr<DocumentSelectionHandler> handler)
    : _handler(handler ? std::move(handler)
                       : throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("handler"))),
      _inner(_handler)
{
    _gotoPage = _handler->GotoPage.Subscribe([this](std::uint32_t page) { GotoPage.Raise(page); });
    _goToPageArea = _handler->GoToPageArea.Subscribe(
        [this](std::uint32_t page, Rectangle2D area) { GoToPageArea.Raise(page, area); });
    _widgetTapped = _handler->WidgetTapped.Subscribe(
        [this](const std::shared_ptr<IShapeToolPage>& page,
               const std::shared_ptr<Shared::Document::Annotations::IDocumentWidget>& widget) {
            // Listeners expect the viewer's own page. A page of another type is passed on as null,
            // while the widget is still reported.
            const auto viewerPage = std::dynamic_pointer_cast<ViewerShapeToolPage>(page);
            WidgetTapped.Raise(viewerPage ? viewerPage->ViewerPage() : nullptr, widget);
        });
    _completed = _inner.InputOperationCompleted.Subscribe([this] { InputOperationCompleted.Raise(); });
}

ViewerSelectionFallbackHandler::~ViewerSelectionFallbackHandler()
{
    // The handler is shared and may outlive this object, while the subscribed functions hold a
    // bare this, so they are disconnected before the members go.
    _gotoPage.Disconnect();
    _goToPageArea.Disconnect();
    _widgetTapped.Disconnect();
    _completed.Disconnect();
}

} // namespace Kestrova::Controls
