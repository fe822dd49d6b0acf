/*
 * Turns pointer input into redaction previews, with _currentToolMode deciding how a press is
 * served. Moves look for text under the pointer and start a countdown whose tick enters TextMode;
 * a press then goes to a fresh TextRedactionTool. A press in another mode enters RectangleMode
 * and, unless it is touch or a selection is under way, goes on to ToolShapeBase, with CreateData
 * building the record for the dragged line. Release, drag end, cancel and a finished erase lead
 * back to ReadyToRedact. SetCurrentMode keeps the mode, the record's operating type and the cursor
 * in step, using the input kept from the latest event.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/RedactionTool.h"

#include "Kv.DataModel/Services/Tools/DefaultTools.h"

#include "Kv.Shared.Document/Annotations/Enums.h"
#include "Kv.Shared.Document/Data/DataRedactionPreview.h"
#include "Kv.Shared.Document/Elements/ITextElement.h"
#include "Kv.Shared.Document/IPage.h"

namespace Kestrova::Controls {

using Shared::Canvas::Tools::IToolInput;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Document::TextElementType;
using Shared::Document::Annotations::AnnotationType;
using Shared::Types::Color::ColorComponents;

RedactionTool::RedactionTool(
    std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
    std::shared_ptr<IShapeSelection> selection, std::shared_ptr<IShapeToolSettings> shapeSettings,
    std::shared_ptr<Shared::Canvas::Services::Snapping::ISnappingService> snappingService,
    std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings, EraserFactory eraserFactory,
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
    TextRedactionToolFactory textRedactionToolFactory, DefaultTextRedactionRecord defaultTextRedactionRecord)
    : ToolShapeBase(std::move(toolIconService), std::move(selection), std::move(shapeSettings),
                    std::move(snappingService), std::move(eraserSettings), std::move(eraserFactory)),
      _canvasModelUI(Required(std::move(canvasModelUI), "canvasModelUI")),
      _textRedactionToolFactory(Required(std::move(textRedactionToolFactory), "textRedactionToolFactory")),
      _defaultTextRedactionRecord(Required(std::move(defaultTextRedactionRecord), "defaultTextRedactionRecord")),
      _textModeCountdownTimer(TimeBeforeSwitchingToTextRedactionMode, [this] { OnCountdownTick(); })
{
    SetIsCreateOnTapEnabled(false);
    SetIsEraserPrevented(false);
}

// Gives the first entry of that type, or null when the list has none. ProcessPointerPressed
// answers a null default record with false.
std::shared_ptr<const Shared::Canvas::Tools::Model::KvPdfTool> RedactionTool::DefaultTextRedactionTool()
{
    for (const auto& tool : Services::Tools::DefaultTools::AllTools())
        if (tool && tool->Type() == KvPdfToolType::TextRedaction)
            return tool;
    return nullptr;
}

// ReadyToRedact and RectangleMode both give the record the Redaction type and the cross cursor;
// TextMode alone differs. With force, an unchanged mode is applied again, which puts back a cursor
// that was changed elsewhere. Without a record or a kept input the mode still changes and that
// step is skipped.
void RedactionTool::SetCurrentMode(ToolModeType mode, bool force)
{
    if (!force && mode == _currentToolMode)
        return;
    _currentToolMode = mode;
    if (Tool())
        Tool()->SetOperatingModeType(mode == ToolModeType::TextMode ? KvPdfToolType::TextRedaction
                                                                    : KvPdfToolType::Redaction);
    if (_cursorInput)
        _cursorInput->SetWindowCursor(mode == ToolModeType::TextMode ? ToolCursors::IBeam : ToolCursors::Cross);
}

void RedactionTool::OnCountdownTick()
{
    // The flag is read at the tick, not when the countdown starts.
    SetCurrentMode(_isPointerOverText ? ToolModeType::TextMode : ToolModeType::ReadyToRedact);
}

bool RedactionTool::ProcessPointerMoved(IToolInput& input)
{
    auto* shaped = dynamic_cast<IShapeToolInput*>(&input);
    if (!shaped)
        return false;
    // The countdown tick has no input of its own, so the latest one is kept for it to set the
    // cursor.
    _cursorInput = shaped->Keep();
    if (input.WindowCursor() == ToolCursors::Arrow) {
        // Something else reset the cursor.
        _currentToolMode = ToolModeType::ReadyToRedact;
        // The mode already equals ReadyToRedact here, so force is needed to get past the early
        // return and restore the cross cursor.
        SetCurrentMode(ToolModeType::ReadyToRedact, true);
    }
    // A rectangle in progress keeps its mode: text under the drag starts no countdown.
    if (_currentToolMode == ToolModeType::RectangleMode)
        return false;
    auto page = shaped->ShapePage();
    auto documentPage = page ? page->DocumentPage() : nullptr;
    if (!documentPage)
        return false;
    auto root = _currentPageTextCache.Get(documentPage);
    if (root && root->FindElementAt(shaped->PagePoint(), TextElementType::Line, 0.5)) {
        // Only the first move onto text starts the countdown. Further moves 100 and 200 ms later
        // leave it running, so the tick is still due at 250 ms.
        if (_isPointerOverText)
            return false;
        _isPointerOverText = true;
        _textModeCountdownTimer.Start();
        return false;
    }
    _isPointerOverText = false;
    _textModeCountdownTimer.Stop();
    SetCurrentMode(ToolModeType::ReadyToRedact);
    return false;
}

bool RedactionTool::ProcessPointerPressed(IToolInput& input)
{
    if (auto* shaped = dynamic_cast<IShapeToolInput*>(&input))
        _cursorInput = shaped->Keep();
    // Both selections are emptied before the mode is looked at, so a press that ends in false
    // below clears them too.
    _canvasModelUI->SelectedAnnotations().Clear();
    _canvasModelUI->SelectedText().Clear();
    if (_currentToolMode == ToolModeType::TextMode) {
        // A copy: the default record is shared by every reader of the list.
        auto defaults = _defaultTextRedactionRecord();
        auto record = defaults ? defaults->Duplicate(false) : nullptr;
        if (!record)
            return false;
        // The fill colour comes from this tool's record; the rest of the copy keeps the default's
        // values.
        if (Tool())
            record->SetFillColor(Tool()->FillColor());
        _textTool = _textRedactionToolFactory();
        if (!_textTool)
            return false;
        _textTool->SetTool(record);
        _textTool->SetSelectionColor(ColorComponents(0x4D348FC3u));
        return _textTool->ProcessPointerPressed(input);
    }
    if (_currentToolMode != ToolModeType::RectangleMode)
        SetCurrentMode(ToolModeType::RectangleMode);
    auto* viewerInput = dynamic_cast<IViewerToolInput*>(&input);
    // The base is not called, so no rectangle drag starts from such a press.
    if (input.Type() == PointerType::Touch || (viewerInput && viewerInput->IsSelecting()))
        return false;
    return ToolShapeBase::ProcessPointerPressed(input);
}

bool RedactionTool::ProcessPointerReleased(IToolInput& input)
{
    if (auto* shaped = dynamic_cast<IShapeToolInput*>(&input))
        _cursorInput = shaped->Keep();
    ReturnToReady();
    return false;
}

void RedactionTool::ReturnToReady()
{
    if (_currentToolMode != ToolModeType::ReadyToRedact)
        SetCurrentMode(ToolModeType::ReadyToRedact);
}

Shared::Types::Async::SharedTask<bool> RedactionTool::OnDragCompleted(Line2D line, bool constrained)
{
    // This runs before the base is called, so the tool is ready again without waiting for the
    // returned task.
    ReturnToReady();
    return ToolShapeBase::OnDragCompleted(line, constrained);
}

void RedactionTool::OnDragCanceled()
{
    ToolShapeBase::OnDragCanceled();
    ReturnToReady();
}

bool RedactionTool::ProcessPointerEntered(IToolInput& input)
{
    if (auto* shaped = dynamic_cast<IShapeToolInput*>(&input))
        _cursorInput = shaped->Keep();
    // The mode is unchanged, so force is what gets the cursor set again on entry.
    SetCurrentMode(_currentToolMode, true);
    return false;
}

void RedactionTool::OnEraserCreated(Shared::Canvas::Tools::IEraser& eraser, bool isEraseAll)
{
    if (auto* shaped = dynamic_cast<IShapeEraser*>(&eraser))
        shaped->SetTool(Tool());
    // An erase-all eraser is given no target type and no completion handler; any other one is
    // limited to redaction previews.
    if (isEraseAll)
        return;
    eraser.SetTargetType(static_cast<int>(AnnotationType::RedactionPreview));
    _eraseComplete = eraser.SubscribeEraseComplete([this] { OnEraseComplete(); });
}

void RedactionTool::OnEraseComplete()
{
    // Only the first completion: the next pen eraser subscribes again.
    _eraseComplete.Disconnect();
    if (_currentToolMode != ToolModeType::ReadyToRedact)
        SetCurrentMode(ToolModeType::ReadyToRedact);
}

ToolShapeBase::Record RedactionTool::CreateData(Line2D& line, bool constrained, const Measure&)
{
    if (!Tool())
        return nullptr;
    // The line belongs to the caller, which therefore sees the evened-out version as well.
    if (constrained)
        line = line.WithUniformBounds();
    const auto& tool = *Tool();
    // The fill colour goes in twice, once as it is and once with alpha 38, since 38 / 255 is about
    // 0.15. A record without dashes gives an empty list.
    return Shared::Document::Data::DataRedactionPreview::CreateNew(
        DocumentPage(), line.ToRectangle(), tool.Thickness(), tool.FillColor(), tool.FillColor().WithAlpha(FillAlpha),
        DashCopy(tool).value_or(QList<double>()), tool.BorderStyle());
}

} // namespace Kestrova::Controls
