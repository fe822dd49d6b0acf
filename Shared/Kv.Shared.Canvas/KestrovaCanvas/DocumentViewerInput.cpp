/*
 * Turns Qt mouse, hover and touch events, plus ready-made pen samples, into pointer samples and
 * hands them to the viewer's input handlers. Presses, moves and releases pass through
 * OnPointerEvent, which offers pen and touch to the ink surfaces first, then tracks taps and calls
 * the matching OnPointer method. There the active tool is asked before the fallback handler, and
 * listeners to the raised events are told before either. The steps share the tap tracker, the set
 * of fingers down, the ink captures and the mouse trail, so a press has to be seen before its
 * moves and its release.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/PageInkSurface.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/PointerMotionHistory.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/IToolInputViewerPage.h"
#include "Kv.Shared.Canvas/Services/ToolInteraction/IToolInteractionService.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/GatedDataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IContextDocForView.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Elements/IDocumentElement.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Framework/Held.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QStyleHints>
#include <QTouchEvent>

#include <source_location>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

using Diagnostics::Logging::Logger;
using Model::Data::DocLoadingState;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;

namespace {

// What the tool services see of an input. The layers a tool makes find
// the viewer page through it.
class ToolInputPage final : public Services::ToolInteraction::IToolInputPage,
                            public VisualLayerSystem::IToolInputViewerPage
{
public:
    // The page must not be null, because the getters below dereference it unchecked;
    // ToolInputContext builds this wrapper only when it has a page.
    explicit ToolInputPage(std::shared_ptr<DocumentViewerPage> page) : _page(std::move(page)) {}
    Rectangle2D CropBounds() const override { return _page->CropBounds(); }
    double Scale() const override { return _page->Scale(); }
    std::shared_ptr<DocumentViewerPage> ViewerPage() const override { return _page; }

private:
    // Shared ownership keeps the page alive for as long as a tool holds this wrapper.
    std::shared_ptr<DocumentViewerPage> _page;
};

// The surroundings of the latest accepted press, as given to the tool interaction service. It may
// outlive the viewer and the document, so it owns neither and holds only the page strongly.
class ToolInputContext final : public Services::ToolInteraction::IToolInputContext
{
public:
    // An input that hit no page gives a null Page() here, so users of the context have to check
    // for it.
    ToolInputContext(DocumentViewer* viewer, std::shared_ptr<DocumentViewerPage> page,
                     std::weak_ptr<Model::Data::ContextDoc::IContextDocForView> document)
        : _viewer(viewer), _page(page ? std::make_shared<ToolInputPage>(std::move(page)) : nullptr),
          _document(std::move(document))
    {
    }
    QObject* Viewer() const override { return _viewer; }
    std::shared_ptr<Services::ToolInteraction::IToolInputPage> Page() const override { return _page; }
    // Gives null once the document is gone.
    std::shared_ptr<Model::Data::ContextDoc::IDataEditor> DocEditor() const override
    {
        auto document = _document.lock();
        if (!document)
            return nullptr;
        // The aliasing constructor points at the editor but shares the document's reference count.
        // The editor is a part of the document, so whoever holds the result keeps the whole
        // document alive.
        return std::shared_ptr<Model::Data::ContextDoc::IDataEditor>(document, &document->DataEditor());
    }

private:
    // Becomes null by itself when the viewer is destroyed, so Viewer() never returns a dangling
    // pointer.
    QPointer<DocumentViewer> _viewer;
    std::shared_ptr<Services::ToolInteraction::IToolInputPage> _page;
    std::weak_ptr<Model::Data::ContextDoc::IContextDocForView> _document;
};

// Builds the arguments for the raised pointer events. The position is the scene position, not the
// one local to the viewer, and Current has to be complete before it is copied into the
// intermediate list.
Gestures::PointerEventArgs ArgsOf(const PointerSample& sample)
{
    Gestures::PointerEventArgs args;
    args.Current.PointerId = sample.PointerId;
    args.Current.DeviceType = sample.Type;
    args.Current.Position = sample.ScenePosition;
    args.Current.Pressure = Types::Numerics::ProportionF(sample.Pressure);
    args.KeyModifiers = sample.Modifiers;
    // Qt delivers every sample as an event of its own (compression is off),
    // so a move folds only itself; a precise path capture reads this list.
    args.Intermediate = {args.Current};
    return args;
}

} // namespace

// A handler that throws has not taken the input; the chain goes on. The
// handler is taken by value: finishing a gesture can switch the tool, which
// replaces the member it came from while it still runs.
template <typename F>
bool DocumentViewer::Offer(std::shared_ptr<IDocumentInputHandler> handler, F&& process,
                           std::source_location where)
{
    // A missing handler counts as one that declined, so callers can pass a member without checking
    // it and go on to the next.
    if (!handler)
        return false;
    try {
        return process(*handler);
    } catch (...) {
        // The location comes from the caller, so the log entry names the event method whose
        // handler failed instead of this helper.
        Logger::Write(std::current_exception(), true, {}, std::nullopt, where);
        return false;
    }
}

// Takes hold of all three handlers at once. Callers keep the result in a local until they return,
// so it spans the raised event and every handler call in between.
DocumentViewer::HeldInputHandlers DocumentViewer::HoldInputHandlers() const
{
    return {Types::Framework::Held(_tool), Types::Framework::Held(_fallbackInputHandler),
            Types::Framework::Held(_noteAnnotToolTip)};
}

// Clears the selection when the current tool cannot work with one, and returns true only if it did
// so. Callers treat true as the input being used up. With no tool set the cast yields null, so an
// existing selection is cleared then too.
bool DocumentViewer::ApplyExistingSelectionRule()
{
    if (!_selectionService || !_selectionService->HasSelection())
        return false;
    if (std::dynamic_pointer_cast<IToolSupportsSelection>(_tool))
        return false;
    _viewModel->CanvasModelUI()->SelectedAnnotations().Clear();
    return true;
}

// Tells whether the pointer belongs to the selection: either the selection already handles the
// cursor, or the point lies within the bounds including the grippers. The page test comes first
// because the point is compared in page coordinates.
bool DocumentViewer::IsOverActiveSelection(const DocumentInput& input) const
{
    if (!input.Page() || !_selectionService || !_selectionService->HasSelection())
        return false;
    return _viewModel->CanvasModelUI()->IsMouseCursorHandledBySelection() ||
           _selectionService->BoundsWithGrippers().Contains(input.PagePoint(), 0);
}

// Starts a gesture. The order is fixed: set the tool context, raise the event, then try either the
// lasso or the tool, and last the fallback handler.
bool DocumentViewer::OnPointerPressed(const PointerSample& sample)
{
    if (!_viewModel || !_document || _document->LoadingState().Value() != DocLoadingState::Ready ||
        _viewModel->CanvasModelUI()->IsLightDismissMenuPresent())
        return false;  // ignored: neither handled nor passed on
    const auto held = HoldInputHandlers();
    auto input = std::make_shared<DocumentInput>(*this, sample);
    // Set before anything is raised or offered, so that listeners and tools reacting to this press
    // find the page and document it belongs to.
    _viewModel->ToolInteractionService()->SetInputContext(std::make_shared<ToolInputContext>(this, input->Page(), _document));

    auto args = ArgsOf(sample);
    // A listener that sets Handled does not stop the chain; its answer is only merged into the
    // return value at the end.
    PointerPressed.Raise(args);

    bool handled = false;
    // While selecting, the lasso takes the place of the tool, which is not asked at all. A
    // multi-line tool in progress keeps its presses even then.
    if (input->IsSelecting() && !_viewModel->CanvasModelUI()->IsMultiLineToolInProgress()) {
        // Without a factory, or when it yields no lasso or throws, the press stays unhandled and
        // falls through to the fallback handler.
        if (const auto& factory = _viewModel->LassoSelectionToolFactory()) {
            try {
                if (auto lasso = factory())
                    handled = lasso->ProcessPointerPressed(input);
                // Only a left click is a tap; the middle button and the
                // pen's barrel make none.
                if (handled && _tap.active && _tap.pointerId == sample.PointerId &&
                    sample.Type == PointerType::Mouse && sample.Buttons == Qt::LeftButton)
                    _tap.lassoed = true;
            } catch (...) {
                Logger::Write(std::current_exception(), true);
            }
        }
    } else {
        // A press that clears the selection does nothing more: neither the tool nor the fallback
        // handler sees it, so the click that deselects does not also start a stroke.
        if (ApplyExistingSelectionRule())
            return false;
        handled = Offer(_tool, [&](IDocumentInputHandler& h) { return h.ProcessPointerPressed(input); }, std::source_location::current());
    }
    if (!handled)
        handled = Offer(_fallbackInputHandler, [&](IDocumentInputHandler& h) { return h.ProcessPointerPressed(input); },
                        std::source_location::current());
    return handled || args.Handled;
}

// Serves both drags and plain hovering. Unlike a press it does not check the document's loading
// state.
bool DocumentViewer::OnPointerMoved(const PointerSample& sample)
{
    if (!_viewModel)
        return false;
    const auto held = HoldInputHandlers();
    auto input = std::make_shared<DocumentInput>(*this, sample);
    auto args = ArgsOf(sample);
    PointerMoved.Raise(args);
    // Over the selection the move is left to the selection, so neither the tool, the fallback
    // handler nor the note tooltip reacts. Listeners have been told by then.
    if (IsOverActiveSelection(*input))
        return false;
    bool handled = Offer(_tool, [&](IDocumentInputHandler& h) { return h.ProcessPointerMoved(input); }, std::source_location::current());
    if (!handled)
        handled = Offer(_fallbackInputHandler, [&](IDocumentInputHandler& h) { return h.ProcessPointerMoved(input); },
                        std::source_location::current());
    // The tooltip comes last and sees only moves that both the tool and the fallback handler
    // declined.
    if (!handled && _noteAnnotToolTip) {
        try {
            handled = Types::Framework::Held(_noteAnnotToolTip)->ProcessPointerMoved(input);
        } catch (...) {
            Logger::WithException(std::current_exception()).AsError(QStringLiteral("Failed to handle tootltip moved event")).Write();
            handled = false;
        }
    }
    return handled || args.Handled;
}

// Ends a gesture. It does not test for a ready document or an open menu as the press does, so a
// gesture already begun still gets its release if either changes meanwhile.
bool DocumentViewer::OnPointerReleased(const PointerSample& sample)
{
    if (!_viewModel)
        return false;
    const auto held = HoldInputHandlers();
    auto input = std::make_shared<DocumentInput>(*this, sample);
    auto args = ArgsOf(sample);
    PointerReleased.Raise(args);
    bool handled =
        Offer(_tool, [&](IDocumentInputHandler& h) { return h.ProcessPointerReleased(input); }, std::source_location::current());
    if (!handled)
        handled = Offer(_fallbackInputHandler, [&](IDocumentInputHandler& h) { return h.ProcessPointerReleased(input); },
                        std::source_location::current());
    // Dropped only after the handlers ran, so the pointer's capture entry is still there while
    // they finish the gesture.
    _captures.erase(sample.PointerId);
    return handled || args.Handled;
}

// Only the tool hears of entering and leaving; the fallback handler is not asked and no result is
// kept.
void DocumentViewer::OnPointerEntered(const PointerSample& sample)
{
    if (!_viewModel)
        return;
    auto input = std::make_shared<DocumentInput>(*this, sample);
    Offer(_tool, [&](IDocumentInputHandler& h) { return h.ProcessPointerEntered(input); }, std::source_location::current());
}

void DocumentViewer::OnPointerExited(const PointerSample& sample)
{
    // No link lies under a pointer that left the viewer.
    SetHyperlinkDestination(QString());
    if (!_viewModel)
        return;
    auto input = std::make_shared<DocumentInput>(*this, sample);
    Offer(_tool, [&](IDocumentInputHandler& h) { return h.ProcessPointerExited(input); }, std::source_location::current());
}

// Offers a finished tap to the tool and then the fallback handler. Clearing the selection counts
// as handling the tap, so a tap beside a selection may do only that. Tapped is raised afterwards
// and carries the outcome, also when nobody handled it.
bool DocumentViewer::OnTapped(PointerType type, Point2D position)
{
    if (!_docLayout || !_viewModel)
        return false;
    const auto held = HoldInputHandlers();
    // A tap is made from a position alone, with no sample behind it, so it gets a fixed middle
    // pressure of 0.5.
    auto input = std::make_shared<DocumentInput>(*this, type, position, 0.5F);
    bool handled = ApplyExistingSelectionRule() ||
                   Offer(_tool, [&](IDocumentInputHandler& h) { return h.ProcessTap(input); }, std::source_location::current());
    if (!handled)
        handled = Offer(_fallbackInputHandler, [&](IDocumentInputHandler& h) { return h.ProcessTap(input); }, std::source_location::current());
    Tapped.Raise(handled);
    return handled;
}

// Asks the tool, then the fallback handler, and only then carries out the double tap action from
// the settings. It is a coroutine because zooming waits. Type and position are taken by value, so
// they live in the coroutine's frame and stay valid after the wait.
Types::Async::SharedTask<bool> DocumentViewer::OnDoubleTapped(PointerType type, Point2D position)
{
    if (!_viewModel)
        co_return false;
    auto input = std::make_shared<DocumentInput>(*this, type, position, 0.5F);
    if (Offer(_tool, [&](IDocumentInputHandler& h) { return h.ProcessDoubleTap(input); }, std::source_location::current()))
        co_return true;
    if (Offer(_fallbackInputHandler, [&](IDocumentInputHandler& h) { return h.ProcessDoubleTap(input); }, std::source_location::current()))
        co_return true;
    // The configured actions apply only to double taps on a page.
    if (!input->Page())
        co_return false;

    // A fresh input for listeners of the unresolved action, separate from the one the handlers
    // have already been given.
    auto second = std::make_shared<DocumentInput>(*this, type, position, 0.5F);
    const auto action = _viewModel->CanvasSettings()->GetDoubleTapAction();
    switch (action) {
    case DoubleTapAction::None:
    case DoubleTapAction::Menu:
        co_return false;
    case DoubleTapAction::Zoom: {
        if (!_docLayout)
            co_return false;
        // With a selection the zoom fits the selection instead of the tapped spot, and does so
        // without the wait below.
        auto& selected = _viewModel->CanvasModelUI()->SelectedAnnotations();
        if (selected.Count() > 0) {
            const auto first = selected[0];
            // Grows to cover every selected element: boxes spanning x 10 to 50 and x 40 to 90 give
            // 10 to 90. The page to go to is that of the first element.
            Rectangle2D bounds = first->Bounds();
            for (const auto& element : selected)
                bounds = bounds.Union(element->Bounds());
            const auto page = first->Page();
            if (page)
                _docLayout->Goto(page->PageNumber(), bounds, 125.0, true);
            co_return true;
        }
        // Copied into the coroutine's frame because the viewer may be destroyed during the wait.
        // After the wait this flag must be tested before any member is touched.
        auto alive = _alive;
        co_await _delay(std::chrono::milliseconds(125));
        if (!*alive)
            co_return true;
        if (_docLayout) {
            LayoutDoubleTapped.Raise(position);
            // The layout is tested again because a listener of the event just raised may have
            // dropped it. It takes scene coordinates, hence the mapping from the viewer's own.
            if (_docLayout)
                _docLayout->ProcessDoubleTap(type, mapToScene(QPointF(position.X(), position.Y())));
        }
        co_return true;
    }
    // Bookmarks and any other action are not carried out here; listeners receive them and report
    // through the arguments whether they did.
    case DoubleTapAction::Bookmark:
    default: {
        UnresolvedDoubleTapEventArgs args(action, second);
        UnresolvedDoubleTapAction.Raise(args);
        co_return args.Handled();
    }
    }
}

// ---- Qt event handlers: mouse and touch ------------------------------------

PointerSample DocumentViewer::SampleFrom(const QPointF& position, const QPointF& scenePosition, PointerType type,
                                         std::uint32_t pointerId, float pressure, Qt::MouseButtons buttons,
                                         Qt::KeyboardModifiers modifiers) const
{
    PointerSample sample;
    sample.PointerId = pointerId;
    sample.Type = type;
    sample.Position = Point2D(position.x(), position.y());
    sample.ScenePosition = Point2D(scenePosition.x(), scenePosition.y());
    sample.Pressure = pressure;
    sample.Buttons = buttons;
    sample.Modifiers = modifiers;
    return sample;
}

// Gives pen and touch input to the ink surface under it and returns true when the sample is used
// up. A pointer whose press a surface took stays with that surface until its release, even when it
// leaves the surface or the page.
bool DocumentViewer::RouteToInkSurface(QEvent::Type type, const PointerSample& sample)
{
    if (sample.Type != PointerType::Pen && sample.Type != PointerType::Touch)
        return false;
    // Every surface is tested in scene coordinates, since the pages each have a coordinate system
    // of their own.
    const QPointF scene(sample.ScenePosition.X(), sample.ScenePosition.Y());
    const bool press = type == QEvent::TabletPress || type == QEvent::TouchBegin;
    const bool release = type == QEvent::TabletRelease || type == QEvent::TouchEnd;
    if (!press) {
        const auto it = _inkCaptures.find(sample.PointerId);
        if (it == _inkCaptures.end()) {
            // A hovering pen tells each surface whether it is over it.
            if (sample.Type == PointerType::Pen && !release)
                for (const auto& page : _pages)
                    if (auto* surface = dynamic_cast<Helpers::PageInkSurface*>(page->InkCanvas()))
                        surface->Hover(surface->InputAt(scene, sample.PointerId, sample.Type, sample.Pressure),
                                       surface->isVisible() && surface->window() &&
                                           surface->contains(surface->mapFromScene(scene)));
            return false;
        }
        // Read before the erase below, which makes the iterator invalid. A surface that no longer
        // exists gives null here, and the cast passes that on.
        auto* surface = dynamic_cast<Helpers::PageInkSurface*>(it->second.data());
        if (release)
            _inkCaptures.erase(it);
        // A surface taken away mid-stroke cancelled it; the rest is void.
        if (!surface || !surface->IsStrokeActive())
            return true;
        const auto input = surface->InputAt(scene, sample.PointerId, sample.Type, sample.Pressure);
        if (release)
            surface->Release(input);
        else
            surface->Move({input});
        // Samples of a captured pointer are reported as used even when the stroke was cancelled,
        // so the tool does not receive the tail of a stroke whose press it never saw.
        return true;
    }
    // The eraser end, the barrel (the lasso) and a document that is not
    // ready go the usual way: the surface inks only with the pen's tip.
    if (sample.IsEraserEnd || sample.IsBarrelButtonPressed || !_viewModel || !_document ||
        _document->LoadingState().Value() != DocLoadingState::Ready)
        return false;
    // The first visible surface that contains the point decides. If it refuses the press, no
    // further page is tried and the sample goes to the tools.
    for (const auto& page : _pages) {
        auto* surface = dynamic_cast<Helpers::PageInkSurface*>(page->InkCanvas());
        if (!surface || !surface->isVisible() || !surface->window() ||
            !surface->contains(surface->mapFromScene(scene)))
            continue;
        if (!surface->Press(surface->InputAt(scene, sample.PointerId, sample.Type, sample.Pressure)))
            return false;
        // From here on the moves and the release of this pointer id go straight to this surface.
        _inkCaptures[sample.PointerId] = surface;
        return true;
    }
    return false;
}

namespace {

// One touch event carries several fingers in different states, so the type is taken from each
// point and not from the event. If one finger lifts while another rests, the first gives an end
// and the second an update.
QEvent::Type TouchTypeOf(const QEventPoint& point)
{
    if (point.state() == QEventPoint::Pressed)
        return QEvent::TouchBegin;
    if (point.state() == QEventPoint::Released)
        return QEvent::TouchEnd;
    return QEvent::TouchUpdate;
}

// Touch ids start at 0; keep them clear of the mouse's.
std::uint32_t TouchIdOf(const QEventPoint& point) { return static_cast<std::uint32_t>(point.id()) + 100U; }

} // namespace

// Runs the press-and-hold timer for a single resting finger. The same touch can arrive twice,
// first through the scroll view's filter and then through touchEvent, so a repeated begin must not
// restart the timer or count as a second finger.
void DocumentViewer::TrackLongPress(QEvent::Type type, const PointerSample& sample, bool inked)
{
    const bool tracked = _longPress.isActive() && _longPressPointer == sample.PointerId;
    switch (type) {
    case QEvent::TouchBegin: {
        // The scroll view's filter may have shown this finger already.
        if (_touchesDown.contains(sample.PointerId)) {
            // The filter cannot know whether the finger writes and started the timer regardless;
            // the second pass does know and stops it.
            if (inked)
                CancelLongPress();
            return;
        }
        // Has to be read before the insert, after which the set is never empty.
        const bool first = _touchesDown.empty();
        _touchesDown.insert(sample.PointerId);
        // A second finger makes a pinch or a pan, and a finger that writes
        // is a stroke: neither is a context request.
        if (!first || inked) {
            CancelLongPress();
            return;
        }
        _longPressPointer = sample.PointerId;
        _longPressAt = sample.Position;
        _longPress.start(QGuiApplication::styleHints()->mousePressAndHoldInterval());
        return;
    }
    case QEvent::TouchUpdate:
        // The distance is measured from where the finger went down. With a drag distance of 10, an
        // offset of 6 and 8 gives exactly 10 and keeps the timer running, while 9 and 6 gives
        // about 10.8 and stops it.
        if (tracked && std::hypot(sample.Position.X() - _longPressAt.X(), sample.Position.Y() - _longPressAt.Y()) >
                           QGuiApplication::styleHints()->startDragDistance())
            CancelLongPress();
        return;
    case QEvent::TouchEnd:
        // Done for every finger, tracked or not, because the next finger counts as the first only
        // if the set is empty.
        _touchesDown.erase(sample.PointerId);
        if (tracked)
            CancelLongPress();
        return;
    default:
        return;
    }
}

void DocumentViewer::CancelLongPress() { _longPress.stop(); }

// Runs when the finger has rested long enough. It reports the place where the finger went down,
// not where it may have drifted since.
void DocumentViewer::OnLongPressTimeout()
{
    // The finger's release is no tap any more.
    if (_tap.active && _tap.pointerId == _longPressPointer)
        _tap.active = false;
    emit longPressed(_longPressAt.X(), _longPressAt.Y());
}

// The common path for presses, moves and releases of all pointers. Besides passing them on it
// recognises taps, which are a press and a release of the same pointer without a move beyond the
// drag distance. Samples that an ink surface used never reach the tap tracking.
bool DocumentViewer::OnPointerEvent(QEvent::Type type, const PointerSample& sample)
{
    const bool inked = RouteToInkSurface(type, sample);
    // Called even for inked touches, so that the set of fingers down stays complete and a writing
    // finger stops the timer.
    if (sample.Type == PointerType::Touch)
        TrackLongPress(type, sample, inked);
    if (inked)
        return true;
    const double slop = QGuiApplication::styleHints()->startDragDistance();
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::TabletPress:
    case QEvent::TouchBegin:
        // There is one tracker for all pointers, so a second finger's press replaces the first
        // one's tap. It must be set before OnPointerPressed, which marks this entry when the lasso
        // takes the press.
        _tap = TapTracker{sample.PointerId, sample.Position, true, false};
        return OnPointerPressed(sample);
    case QEvent::MouseMove:
    case QEvent::TabletMove:
    case QEvent::TouchUpdate:
        // Once set, the mark stays until the next press: a pointer that wanders off and returns to
        // its start makes no tap.
        if (_tap.active && _tap.pointerId == sample.PointerId &&
            std::hypot(sample.Position.X() - _tap.start.X(), sample.Position.Y() - _tap.start.Y()) > slop)
            _tap.moved = true;
        return OnPointerMoved(sample);
    case QEvent::MouseButtonRelease:
    case QEvent::TabletRelease:
    case QEvent::TouchEnd: {
        // Both answers are taken before the tracker is switched off and the release handlers run.
        const bool isTap = _tap.active && !_tap.moved && _tap.pointerId == sample.PointerId;
        const bool lassoed = isTap && _tap.lassoed;
        _tap.active = false;
        const bool handled = OnPointerReleased(sample);
        // A release that a handler took is normally no tap. The exception is a click the lasso
        // took at its press: without movement it still has to act as a tap.
        if (isTap && (!handled || lassoed)) {
            OnTapped(sample.Type, sample.Position);
            // Qt makes double clicks of the mouse only; pens and fingers
            // get theirs from two taps close in time and place.
            if (sample.Type != PointerType::Mouse) {
                // With an interval of 400 ms and a slop of 10, a tap 300 ms after the last and 6
                // away is a double tap; one after 500 ms, or 12 away, starts a new pair.
                const bool second = _lastTap.isValid() &&
                                    _lastTap.elapsed() <= QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
                                    std::hypot(sample.Position.X() - _lastTapAt.X(), sample.Position.Y() - _lastTapAt.Y()) <= slop;
                if (second) {
                    // Forgetting the first tap keeps a third quick tap from pairing with the
                    // second: of four quick taps, the second and the fourth are double taps.
                    _lastTap.invalidate();
                    Types::Async::FireAndForget(OnDoubleTapped(sample.Type, sample.Position),
                                                QStringLiteral("Document Viewer failed to handle a double tap"));
                } else {
                    _lastTap.start();
                    _lastTapAt = sample.Position;
                }
            }
        }
        return handled;
    }
    default:
        return false;
    }
}

void DocumentViewer::HandlePenSample(QEvent::Type type, const PointerSample& sample)
{
    OnPointerEvent(type, sample);
}

namespace {

// Touch ids are shifted to begin at 100, so finger 0 becomes 100 and is not mistaken for the mouse
// in state keyed by pointer id.
constexpr std::uint32_t MousePointerId = 1;

} // namespace

// Replays mouse positions lying between the last event seen and this one, as moves, so that
// strokes follow the real path. It must run before the event itself is passed on, or the samples
// would arrive out of order.
void DocumentViewer::CatchUpMouse(QEvent::Type type, const QMouseEvent& event, Qt::MouseButtons buttons)
{
    // Mouse events Qt made of touch have no mouse history.
    if (event.device() && event.device()->type() != QInputDevice::DeviceType::Mouse)
        return;
    const Helpers::PointerMotionHistory::Sample now{event.timestamp(), event.scenePosition()};
    // A press only opens the trail; there is no earlier point to catch up from.
    if (type == QEvent::MouseButtonPress) {
        _mouseTrail = {true, now.Time, now.Position};
        return;
    }
    if (!_mouseTrail.Active || (type != QEvent::MouseMove && type != QEvent::MouseButtonRelease))
        return;
    const Helpers::PointerMotionHistory::Sample from{_mouseTrail.Time, _mouseTrail.Scene};
    // Updated before the early return and the loop, so each stretch is replayed once. After a
    // press at 100 ms, a move at 108 covers 100 to 108 and a move at 116 covers 108 to 116. A
    // release, or a move without buttons, closes the trail.
    _mouseTrail = {type == QEvent::MouseMove && buttons != Qt::NoButton, now.Time, now.Position};
    // The same event seen a second time has an equal timestamp and so replays nothing.
    if (now.Time <= from.Time || !window())
        return;
    for (const QPointF& scene : Helpers::PointerMotionHistory::Missed(window(), from, now)) {
        // Only the way over the viewer: what the server records elsewhere
        // (a corner it writes for a move it has not kept yet) is no part of
        // a stroke here.
        const QPointF local = mapFromScene(scene);
        if (!contains(local))
            continue;
        // Still held: the release is the next event.
        OnPointerEvent(QEvent::MouseMove, SampleFrom(local, scene, PointerType::Mouse, MousePointerId, 0.5F, buttons,
                                                     event.modifiers()));
    }
}

void DocumentViewer::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    CatchUpMouse(QEvent::MouseButtonPress, *event, event->buttons());
    OnPointerEvent(QEvent::MouseButtonPress,
                   SampleFrom(event->position(), event->scenePosition(), PointerType::Mouse, MousePointerId, 0.5F,
                              event->buttons(), event->modifiers()));
}

void DocumentViewer::mouseMoveEvent(QMouseEvent* event)
{
    CatchUpMouse(QEvent::MouseMove, *event, event->buttons());
    OnPointerEvent(QEvent::MouseMove, SampleFrom(event->position(), event->scenePosition(), PointerType::Mouse,
                                                 MousePointerId, 0.5F, event->buttons(), event->modifiers()));
}

void DocumentViewer::mouseReleaseEvent(QMouseEvent* event)
{
    // The trail's last stretch was drawn with the button down, but for a lone left button
    // buttons() is already empty on release. Adding button() back makes the replayed moves carry
    // it.
    CatchUpMouse(QEvent::MouseButtonRelease, *event, event->buttons() | event->button());
    // The released button is no longer in buttons(); the record wants it.
    OnPointerEvent(QEvent::MouseButtonRelease,
                   SampleFrom(event->position(), event->scenePosition(), PointerType::Mouse, MousePointerId, 0.5F,
                              event->buttons() | event->button(), event->modifiers()));
}

void DocumentViewer::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    Types::Async::FireAndForget(OnDoubleTapped(PointerType::Mouse, Point2D(event->position().x(), event->position().y())),
                                QStringLiteral("Document Viewer failed to handle a double tap"));
}

void DocumentViewer::hoverEnterEvent(QHoverEvent* event)
{
    OnPointerEntered(SampleFrom(event->position(), event->scenePosition(), PointerType::Mouse, MousePointerId, 0.5F,
                                Qt::NoButton, event->modifiers()));
}

void DocumentViewer::hoverMoveEvent(QHoverEvent* event)
{
    // Goes directly to OnPointerMoved and past the tap tracking, so hovering cannot mark a tap as
    // moved.
    OnPointerMoved(SampleFrom(event->position(), event->scenePosition(), PointerType::Mouse, MousePointerId, 0.5F,
                              Qt::NoButton, event->modifiers()));
}

void DocumentViewer::hoverLeaveEvent(QHoverEvent* event)
{
    OnPointerExited(SampleFrom(event->position(), event->scenePosition(), PointerType::Mouse, MousePointerId, 0.5F,
                               Qt::NoButton, event->modifiers()));
}

// Sees the events meant for child items before they get them. Returning true withholds an event
// from the child, which happens only for a mouse press that a handler took.
bool DocumentViewer::childMouseEventFilter(QQuickItem* item, QEvent* event)
{
    QEvent::Type type = event->type();
    // The scroll view takes the fingers to pan and pinch; a finger held
    // still is seen on the way, and the scroll view still gets it.
    if ((type == QEvent::TouchBegin || type == QEvent::TouchUpdate || type == QEvent::TouchEnd ||
         type == QEvent::TouchCancel) &&
        item && item->inherits("QQuickFlickable")) {
        FollowTouches(*static_cast<QTouchEvent*>(event));
        return QQuickItem::childMouseEventFilter(item, event);
    }
    // Only the scroll view's: controls placed on the pages keep their own.
    if ((type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) ||
        !item || !item->inherits("QQuickFlickable"))
        return QQuickItem::childMouseEventFilter(item, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Mouse events Qt made of touch are the touch handlers' business.
    if (mouse->device() && mouse->device()->type() != QInputDevice::DeviceType::Mouse)
        return false;
    // The event's own position is relative to the child, so the viewer's position is derived from
    // the scene position.
    const QPointF position = mapFromScene(mouse->scenePosition());
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? mouse->buttons() | mouse->button() : mouse->buttons();
    CatchUpMouse(type, *mouse, buttons);
    const bool handled = OnPointerEvent(type, SampleFrom(position, mouse->scenePosition(), PointerType::Mouse,
                                                         MousePointerId, 0.5F, buttons, mouse->modifiers()));
    // A press a handler took is the viewer's to the release: the scroll
    // view must not pan with it.
    if (handled && type == QEvent::MouseButtonPress) {
        // With the grab, the following moves and the release come to this item's own mouse
        // handlers instead of the scroll view.
        grabMouse();
        return true;
    }
    return false;
}

// Drops finger ids whose release never arrived; otherwise the next finger would look like a second
// one and no long press could start. The id of the pressed finger itself is kept, because the
// filter may have entered it already and TrackLongPress must recognise the repeat.
void DocumentViewer::ForgetLostTouches(const QTouchEvent& event)
{
    // A finger pressed alone means no other is down, whatever release was missed.
    if (event.points().size() == 1 && event.points().front().state() == QEventPoint::Pressed)
        std::erase_if(_touchesDown, [id = TouchIdOf(event.points().front())](std::uint32_t down) { return down != id; });
}

// Watches fingers on their way to the scroll view, for the long press only. No tool, tap or ink
// handling takes place here, so inked is always false.
void DocumentViewer::FollowTouches(const QTouchEvent& event)
{
    if (event.type() == QEvent::TouchCancel) {
        _touchesDown.clear();
        CancelLongPress();
        return;
    }
    ForgetLostTouches(event);
    for (const auto& point : event.points())
        TrackLongPress(TouchTypeOf(point),
                       SampleFrom(mapFromScene(point.scenePosition()), point.scenePosition(), PointerType::Touch,
                                  TouchIdOf(point), PointerSample::ClampPressure(point.pressure()), Qt::NoButton,
                                  event.modifiers()),
                       false);
}

void DocumentViewer::touchEvent(QTouchEvent* event)
{
    // Accepting the begin is what makes Qt deliver the updates and the end of this touch to the
    // viewer.
    event->accept();
    if (event->type() == QEvent::TouchCancel) {
        _touchesDown.clear();
        CancelLongPress();
    } else {
        // Must come before the points are handled, since TrackLongPress decides from the cleaned
        // set whether a finger is the first.
        ForgetLostTouches(*event);
    }
    for (const auto& point : event->points()) {
        const float pressure = PointerSample::ClampPressure(point.pressure());
        OnPointerEvent(TouchTypeOf(point), SampleFrom(point.position(), point.scenePosition(), PointerType::Touch,
                                                      TouchIdOf(point), pressure, Qt::NoButton, event->modifiers()));
    }
}

// The fingers went elsewhere (a popup, another item): none of them is held here.
void DocumentViewer::touchUngrabEvent()
{
    _touchesDown.clear();
    CancelLongPress();
    QQuickItem::touchUngrabEvent();
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
