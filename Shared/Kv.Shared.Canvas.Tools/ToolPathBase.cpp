/*
 * Runs one pointer stroke at a time. A press goes to an eraser made for it, to another handler, or
 * into a stroke capture whose callbacks drive Start, Apply, End and Reset. A set _pathCapture
 * means a stroke is running, and further presses are refused until it is cleared. Release,
 * cancellation and a throwing Start or Apply all end in DropCapture, which lets go of the capture
 * and the page and ends the input at the transformer.
 */
#include "Kv.Shared.Canvas.Tools/ToolPathBase.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Framework/Held.h"

namespace Kestrova::Shared::Canvas::Tools {

using Diagnostics::ArgumentNullException;
using Diagnostics::Logging::Logger;
using Services::VisualToolIconState;

// toolIconService is copied to the base, so the parameter can still be tested in the body. The
// other arguments are moved from, so their checks must look at the members.
ToolPathBase::ToolPathBase(std::shared_ptr<Services::ICanvasVisualToolIconService> toolIconService,
                           std::shared_ptr<Services::IEraserSettings> eraserSettings,
                           std::shared_ptr<Canvas::Services::Input::IInputTransformerService> inputTransformer,
                           EraserFactory eraserFactory)
    : ToolBase(toolIconService), _eraserSettings(std::move(eraserSettings)),
      _inputTransformer(std::move(inputTransformer)), _eraserFactory(std::move(eraserFactory))
{
    if (!toolIconService)
        throw ArgumentNullException(QStringLiteral("toolIconService"));
    if (!_eraserSettings)
        throw ArgumentNullException(QStringLiteral("eraserSettings"));
    if (!_inputTransformer)
        throw ArgumentNullException(QStringLiteral("inputTransformer"));
    // Found only at the first eraser-end press otherwise.
    if (!_eraserFactory)
        throw ArgumentNullException(QStringLiteral("eraserFactory"));
}

ToolPathBase::~ToolPathBase()
{
    // Only the capture is disposed. Reset cannot be called from here: the derived part that
    // implements it is already destroyed.
    if (_pathCapture)
        _pathCapture->Dispose();
}

bool ToolPathBase::ProcessPointerPressed(IToolInput& input)
{
    // Whatever follows: a press refused or handed on also hides the floating
    // icon until the next stroke ends.
    ToolIconService()->SetState(VisualToolIconState::Annotating, input.Type());
    if (_pathCapture)
        return false;
    if (!input.CanHandle(TouchEnabledOverride()))
        return false;
    // The eraser of the previous press is held until now, because its stroke goes on after
    // ProcessPointerPressed has returned.
    _activeEraser.reset();

    if (_enableEraser && input.Type() == PointerType::Pen && input.IsEraser()) {
        auto eraser = _eraserFactory();
        if (!eraser)
            return false;
        // Both settings are read at each eraser press, so a change counts from the next eraser
        // stroke. They are applied before the press is handed on, as the press already starts
        // erasing with them.
        OnEraserCreated(*eraser, _eraserSettings->EraserErasesAllAnnotations());
        eraser->SetIsPartialErase(_eraserSettings->GlobalPartialErase());
        input.SetWindowCursor(eraser->Handler().ToolCursorType());
        const bool handled = eraser->Handler().ProcessPointerPressed(input);
        if (handled)
            _activeEraser = std::move(eraser);
        return handled;
    }

    if (auto* handler = DetermineHandler(input))
        return handler->ProcessPointerPressed(input);

    // Start is given the first point below, so a capture without points is refused here.
    auto capture = input.CapturePath();
    if (!capture || capture->Points().empty())
        return false;
    capture->SetUsePrecision(_isPrecise);
    IStrokeCapture* raw = capture.get();
    // raw is only compared, never dereferenced: a late callback from a capture that is no longer
    // the current one does nothing. Capturing the shared pointer instead would make the capture
    // own itself through its callback.
    capture->PointsAdded = [this, raw](const std::vector<PointerInput>* points) {
        if (raw == _pathCapture.get())
            OnPointsAdded(points);
    };
    capture->Ended = [this, raw](const PointerInput& last) {
        if (raw == _pathCapture.get())
            OnPathEnded(last);
    };
    capture->Canceled = [this, raw] {
        if (raw == _pathCapture.get())
            OnPathCanceled();
    };
    // Capture and page are set before Start, so Start can use Page() and the Cancel in the catch
    // finds something to drop.
    _pathCapture = std::move(capture);
    _page = input.Page();
    try {
        Start(_pathCapture->Points().front());
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Starting a stroke"));
        Cancel();
        return false;
    }
    return true;
}

// Pen and mouse taps are swallowed, and so are touch taps while touch is enabled. A touch tap with
// touch disabled gives false and stays unhandled.
bool ToolPathBase::SwallowsTap(const IToolInput& input) const
{
    return !(input.Type() == PointerType::Touch && !input.IsTouchEnabled());
}

bool ToolPathBase::ProcessTap(IToolInput& input)
{
    return SwallowsTap(input);
}

bool ToolPathBase::ProcessDoubleTap(IToolInput& input)
{
    return SwallowsTap(input);
}

void ToolPathBase::OnPointsAdded(const std::vector<PointerInput>* points)
{
    if (points == nullptr) {
        Logger::AsWarning(QStringLiteral("Input collection is null.")).Write();
        return;
    }
    try {
        Apply(*points);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Applying stroke points"));
        // A failed batch abandons the whole stroke, and the exception does not reach the capture
        // that raised the callback.
        Cancel();
    }
}

void ToolPathBase::OnPathEnded(const PointerInput& last)
{
    // The capture's end comes from the viewer's raise, and the completion
    // may switch tools and so let go of this one.
    const auto self = Types::Framework::Held(weak_from_this());
    // DropCapture resets the member while the capture's own Ended callback is still running, so
    // this hold must last until the method returns.
    const auto capture = Types::Framework::Held(_pathCapture);
    try {
        End(last);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Ending a stroke"));
        // Reset gets its own guard so that a second failure still lets the capture be dropped and
        // the operation completed.
        try {
            Reset();
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("Resetting a stroke"));
        }
    }
    DropCapture();
    // Runs after DropCapture, so whatever the completion triggers finds IsCapturing() false and
    // can begin anew.
    CompleteToolOperation();
    ToolIconService()->SetState(VisualToolIconState::WaitingForInput);
}

// Unlike OnPathEnded, this does not call CompleteToolOperation: an abandoned stroke is not a
// completed one.
void ToolPathBase::OnPathCanceled()
{
    const auto self = Types::Framework::Held(weak_from_this());
    const auto capture = Types::Framework::Held(_pathCapture);
    Cancel();
    ToolIconService()->SetState(VisualToolIconState::WaitingForInput);
}

// May be called with no stroke running: Reset is called all the same, so derived tools must accept
// it when idle. Reset comes before DropCapture, while Page() still answers for the stroke.
void ToolPathBase::Cancel()
{
    const auto capture = Types::Framework::Held(_pathCapture);
    try {
        Reset();
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Resetting a stroke"));
    }
    DropCapture();
}

void ToolPathBase::DropCapture()
{
    // Keeps EndInput to one call per capture: a Cancel after the stroke has ended stops here.
    if (!_pathCapture)
        return;
    _pathCapture->Dispose();
    _pathCapture.reset();
    _page.reset();
    _inputTransformer->EndInput();
}

} // namespace Kestrova::Shared::Canvas::Tools
