/*
 * Collects the vertices of a shape from separate presses and tells the derived class about each
 * one through the On... hooks. The first press fixes the page and the starting input; each later
 * press is snapped against the last accepted input, which it then replaces. That stored input also
 * marks a shape as in progress, so clearing it in Reset is what ends the shape. An eraser press
 * cancels a shape in progress, and with none it goes to a newly created eraser unless the tool
 * handles erasing itself.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ToolMultiLineBase.h"

#include "Kv.Shared.Types/Framework/Held.h"

namespace Kestrova::Controls {

using Shared::Canvas::Tools::IToolInput;
using Shared::Canvas::Tools::Services::VisualToolIconState;

ToolMultiLineBase::ToolMultiLineBase(
    std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
    std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings, EraserFactory eraserFactory)
    : ToolBase(Required(toolIconService, "toolIconService")), _toolIconService(std::move(toolIconService)),
      _canvasSettings(Required(std::move(eraserSettings), "eraserSettings")),
      _eraserFactory(Required(std::move(eraserFactory), "eraserFactory"))
{
}

// The same page object matches at once. Two different page objects also match when they stand for
// the same document page, so a shape survives the replacement of its page object. Two null
// document pages do not match.
bool ToolMultiLineBase::IsOnShapePage(const IShapeToolInput& input) const
{
    auto page = input.ShapePage();
    if (!_page || !page)
        return false;
    if (page == _page)
        return true;
    auto a = page->DocumentPage();
    return a && a == _page->DocumentPage();
}

bool ToolMultiLineBase::ProcessPointerPressed(IToolInput& toolInput)
{
    _toolIconService->SetState(VisualToolIconState::Annotating);
    auto* input = dynamic_cast<IShapeToolInput*>(&toolInput);
    if (!input || !input->CanHandle(TouchEnabledOverride()))
        return false;
    // A page whose tiles are being drawn again still has its place: a tap
    // there is a vertex like any other, never dropped.
    auto page = input->ShapePage();
    if (!page)
        return false;
    // A press on another page is refused and leaves the shape as it is; it neither cancels it nor
    // adds a vertex.
    if (IsInProgress() && !IsOnShapePage(*input))
        return false;
    _isEraser = input->IsEraser();
    _modifiers = input->KeyModifiers();
    if (_isEraser && IsInProgress()) {
        Cancel();
        return true;
    }
    if (_isEraser && !_allowEraser) {
        _eraser = _eraserFactory();
        if (!_eraser)
            return false;
        const auto eraser = Shared::Types::Framework::Held(_eraser);
        OnEraserCreated(*eraser, _canvasSettings->EraserErasesAllAnnotations());
        return eraser->Handler().ProcessPointerPressed(*input);
    }
    if (!IsInProgress()) {
        _page = page;
        // The input arrives as a reference, so Keep supplies the shared pointer that is stored
        // beyond this call.
        _lastInput = input->Keep();
        OnStarted(page, input->PagePoint());
        return true;
    }
    auto snapped = _lastInput->SnapInput(*input, SnapInterval, true);
    // Without a snapped input the press adds no vertex, but it still counts as handled and the
    // shape goes on.
    if (!snapped)
        return true;
    _lastInput = snapped;
    OnPointAdded(snapped->PagePoint());
    return true;
}

bool ToolMultiLineBase::ProcessPointerMoved(IToolInput& toolInput)
{
    auto* input = dynamic_cast<IShapeToolInput*>(&toolInput);
    // Touch moves are left unhandled, so hovering is reported for other pointer types only.
    if (!input || !IsInProgress() || input->Type() == PointerType::Touch)
        return false;
    _modifiers = input->KeyModifiers();
    auto snapped = _lastInput->SnapInput(*input, SnapInterval, true);
    // Falls back to the raw position when snapping gives nothing. Hovering never replaces the last
    // input, so the next vertex is still snapped against the last one placed.
    OnHovering(snapped ? snapped->PagePoint() : input->PagePoint());
    return true;
}

bool ToolMultiLineBase::SwallowsTap(IToolInput& toolInput)
{
    if (toolInput.IsTouchEnabled() || toolInput.Type() != PointerType::Touch)
        return true;
    if (auto* input = dynamic_cast<IShapeToolInput*>(&toolInput))
        _modifiers = input->KeyModifiers();
    return IsInProgress();
}

bool ToolMultiLineBase::ProcessTap(IToolInput& input)
{
    return SwallowsTap(input);
}

bool ToolMultiLineBase::ProcessDoubleTap(IToolInput& input)
{
    return SwallowsTap(input);
}

void ToolMultiLineBase::Cancel()
{
    // The hook runs before Reset, so a derived class can still read LastInput and IsInProgress
    // while it cleans up.
    OnCancel();
    Reset();
}

void ToolMultiLineBase::Reset()
{
    _page.reset();
    _lastInput.reset();
}

} // namespace Kestrova::Controls
