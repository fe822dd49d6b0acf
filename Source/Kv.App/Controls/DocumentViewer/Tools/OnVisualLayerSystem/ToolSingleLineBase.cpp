/*
 * Runs a drag from press to finish: StartToolWorker captures the pointer, the gesture's callbacks
 * lead to OnMoved, OnReleased or OnCaptureLost, and these call the virtual drag hooks. Each
 * gesture gets a new token, and a callback that carries an older one is ignored. A release
 * completes asynchronously, so the page, editor and input stay set until CompleteGesture is done,
 * while _gesture is already null. An eraser press goes to a separate eraser and starts no gesture
 * here.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ToolSingleLineBase.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Controls {

using Shared::Canvas::Tools::IToolInput;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::SharedTask;

ToolSingleLineBase::ToolSingleLineBase(
    std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
    std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings, EraserFactory eraserFactory)
    : ToolBase(std::move(toolIconService)), _eraserSettings(std::move(eraserSettings)),
      _eraserFactory(std::move(eraserFactory))
{
}

ToolSingleLineBase::~ToolSingleLineBase()
{
    if (_gesture)
        _gesture->Detach();
}

std::shared_ptr<IShapeToolPage> ToolSingleLineBase::Page() const
{
    return _currentInput ? _currentInput->ShapePage() : nullptr;
}

bool ToolSingleLineBase::ProcessPointerPressed(IToolInput& toolInput)
{
    auto* input = dynamic_cast<IShapeToolInput*>(&toolInput);
    return input && StartToolWorker(*input);
}

bool ToolSingleLineBase::StartToolWorker(IShapeToolInput& input)
{
    // Two pointers never draw together: a second one ends the running drag and its own press is
    // refused. After a release _gesture is null, so a new press may start while the last
    // completion is still pending.
    if (_gesture && _currentInput && input.PointerId() != _currentInput->PointerId()) {
        // The running gesture ends through its capture-lost path.
        auto running = _currentInput;
        // The local copy keeps the input alive during this call, because the capture-lost path
        // resets _currentInput.
        running->ReleaseCapture();
        return false;
    }
    if (!input.CanHandle(TouchEnabledOverride()))
        return false;
    _isEraser = input.IsEraser();
    _modifiers = input.KeyModifiers();
    if (!IsEraserPrevented() && _isEraser) {
        auto eraser = CreateEraser();
        return eraser && eraser->Handler().ProcessPointerPressed(input);
    }
    auto page = input.ShapePage();
    if (!page || !page->IsRendered())
        return false;
    auto gesture = input.CaptureOnPage();
    if (!gesture)
        return false;
    if (_gesture) {
        // The same pointer pressed again: the earlier gesture is dropped, so
        // its handlers never see this gesture's moves.
        _gesture->Detach();
        _gesture.reset();
        // The hook still sees the dropped gesture's page and editor, as they are replaced only
        // below.
        OnDragCanceled();
    }
    const std::uint64_t token = ++_token;
    _gesture = std::move(gesture);
    _editor = page->DataEditor();
    _currentInput = input.Keep();
    _line = Line2D(input.PagePoint(), input.PagePoint());
    Point2D start = _line.Point1();
    // Runs after the input and editor are set, so the hook can use Page() and Editor(). It gets a
    // copy of the start, so changing that does not move _line.
    OnDragStarted(start);
    // A weak pointer lets a callback that arrives after the tool is gone do nothing, and keeps the
    // gesture from owning its tool.
    std::weak_ptr<ToolBase> weak = weak_from_this();
    auto self = [weak]() { return std::static_pointer_cast<ToolSingleLineBase>(weak.lock()); };
    _gesture->Attach(
        [self, token](const PageGestureEvent& e) {
            if (auto tool = self())
                tool->OnMoved(token, e);
        },
        [self, token](const PageGestureEvent& e) {
            if (auto tool = self())
                tool->OnReleased(token, e);
        },
        [self, token]() {
            if (auto tool = self())
                tool->OnCaptureLost(token);
        });
    return true;
}

bool ToolSingleLineBase::IsConstrained(const PageGestureEvent& e) const
{
    return _enableConstraining
           && GetIsConstrained(e.Type, e.Modifiers.testFlag(Qt::ShiftModifier), e.IsBarrelButtonPressed);
}

void ToolSingleLineBase::OnMoved(std::uint64_t token, const PageGestureEvent& e)
{
    if (token != _token || !_gesture)
        return;
    const bool constrained = IsConstrained(e);
    _modifiers = e.Modifiers;
    _line = Line2D(_line.Point1(), e.Point);
    // The hook may rewrite its line, so it gets a copy. With a press at (10,10) and moves to
    // (15,12) and (30,20), the second line is again (10,10)-(30,20), whatever a constraint did to
    // the first.
    Line2D line = _line;
    OnDragUpdated(line, constrained);
}

void ToolSingleLineBase::OnReleased(std::uint64_t token, const PageGestureEvent& e)
{
    if (token != _token || !_gesture)
        return;
    const bool constrained = IsConstrained(e);
    _modifiers = e.Modifiers;
    _line = Line2D(_line.Point1(), e.Point);
    // Emptying _gesture and detaching before the capture is released keeps the release from being
    // taken for a lost capture, which would cancel the drag.
    auto gesture = std::move(_gesture);
    gesture->Detach();
    gesture->ReleaseCapture();
    auto self = std::static_pointer_cast<ToolSingleLineBase>(shared_from_this());
    Shared::Types::Async::FireAndForget(CompleteGesture(std::move(self), token, _line, constrained),
                                        QStringLiteral("OnPointerReleased"));
}

SharedTask<void> ToolSingleLineBase::CompleteGesture(std::shared_ptr<ToolSingleLineBase> self, std::uint64_t token,
                                                     Line2D line, bool constrained)
{
    bool result = false;
    try {
        auto completion = self->OnDragCompleted(line, constrained);
        result = co_await std::move(completion);
    } catch (...) {
        // The gesture's state is cleared all the same, so the tool is not
        // left dragging.
        Logger::Write(std::current_exception(), true, QStringLiteral("OnDragCompleted"));
        result = false;
    }
    // If gesture 5 is still completing when a press starts gesture 6, the tokens differ and the
    // editor and input of 6 are left alone.
    if (self->_token == token && !self->_gesture)
        self->ClearGesture();
    if (result)
        self->CompleteToolOperation();
}

void ToolSingleLineBase::OnCaptureLost(std::uint64_t token)
{
    if (token != _token || !_gesture)
        return;
    auto gesture = std::move(_gesture);
    gesture->Detach();
    // Cancelling comes before ClearGesture, so the hook can still reach the page and editor.
    OnDragCanceled();
    ClearGesture();
}

void ToolSingleLineBase::ClearGesture()
{
    _editor.reset();
    _currentInput.reset();
}

SharedTask<bool> ToolSingleLineBase::OnDragCompleted(Line2D, bool)
{
    co_return true;
}

std::shared_ptr<Shared::Canvas::Tools::IEraser> ToolSingleLineBase::CreateEraser()
{
    if (!_eraserFactory)
        return nullptr;
    // The member keeps the eraser alive after the press that created it has returned.
    _eraser = _eraserFactory();
    if (!_eraser)
        return nullptr;
    OnEraserCreated(*_eraser, _eraserSettings && _eraserSettings->EraserErasesAllAnnotations());
    return _eraser;
}

bool ToolSingleLineBase::SwallowsTap(const IToolInput& input) const
{
    // Only a touch tap with touch disabled is passed on; mouse and pen taps are always swallowed.
    return input.IsTouchEnabled() || input.Type() != PointerType::Touch;
}

bool ToolSingleLineBase::ProcessTap(IToolInput& input)
{
    return SwallowsTap(input);
}

bool ToolSingleLineBase::ProcessDoubleTap(IToolInput& input)
{
    return SwallowsTap(input);
}

} // namespace Kestrova::Controls
