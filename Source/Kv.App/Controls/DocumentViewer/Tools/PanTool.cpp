/*
 * Pans a viewer by dragging, or hands the pointer to a text or rectangle selection tool; a derived
 * tool highlights the active page instead. In PanTool the cursor state is also the mode: moves and
 * two timers set it, and the next press or move reads it to choose what to do. A press starts the
 * drag and the hold timer together, and if the timer fires, the next move swaps the drag for a
 * rectangle selection. PageSelectionTool replaces the press, tap and move handling and follows the
 * display's active page until the edit mode returns to None.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/PanTool.h"

#include "Kv.Shared.Canvas.Tools/CustomCursorExtensions.h"
#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/Annotations/IDocumentLink.h"
#include "Kv.Shared.Document/Elements/ITextElement.h"
#include "Kv.Shared.Document/IPage.h"

#include <QImage>

#include <cmath>

namespace Kestrova::Controls {

using Shared::Canvas::Model::UI::State::EditMode;
using Shared::Canvas::Tools::IToolInput;
using Shared::Document::TextElementType;
using Shared::Document::Annotations::AnnotationType;
using Shared::Types::Color::ColorComponents;

namespace {

// Gives null for an input that is not an IShapeToolInput; SetCursor then does nothing.
std::shared_ptr<Shared::Canvas::Tools::IToolInput> KeepInput(IToolInput& input)
{
    if (auto* shaped = dynamic_cast<IShapeToolInput*>(&input))
        return shaped->Keep();
    return nullptr;
}

} // namespace

bool PanTool::RegisterCursors()
{
    using Shared::Canvas::Tools::CustomCursorExtensions;
    using Shared::Canvas::Tools::CustomCursorType;
    const QImage hand = CustomCursorExtensions::ReadPng(QStringLiteral(":/Kestrova/App/Assets/Cursors/PanHand.png"));
    const QImage hold = CustomCursorExtensions::ReadPng(QStringLiteral(":/Kestrova/App/Assets/Cursors/PanHold.png"));
    // Both images must load before either is registered, so a failure never leaves just one of the
    // pair.
    if (hand.isNull() || hold.isNull())
        return false;
    CustomCursorExtensions::RegisterCursor(CustomCursorType::PanHand, hand, QPoint(16, 15));
    CustomCursorExtensions::RegisterCursor(CustomCursorType::PanHold, hold, QPoint(16, 17));
    return true;
}

PanTool::PanTool(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
                 std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
                 TextSelectToolFactory textSelectToolFactory, RectangleSelectionToolFactory rectangleSelectionTool)
    : ToolBase(std::move(toolIconService)), _canvasModelUI(Required(std::move(canvasModelUI), "canvasModelUI")),
      _textSelectToolFactory(Required(std::move(textSelectToolFactory), "textSelectToolFactory")),
      _rectangleSelectionTool(Required(std::move(rectangleSelectionTool), "rectangleSelectionTool")),
      _textTimer(TextTimerHoldTime, [this] { OnTextTimerTick(); }),
      _holdTimer(HoldTimerHoldTime, [this] { OnHoldTimerTick(); })
{
}

PanTool::~PanTool()
{
    // The drag's handlers hold a plain pointer to this tool, so the drag must end before the tool
    // does.
    DisposeDrag();
}

void PanTool::SetCursor(int cursor, bool isCustom)
{
    if (!_cursorInput)
        return;
    // A built-in cursor is set only when it differs from the window's current one; a custom cursor
    // is set every time.
    if (isCustom || _cursorInput->WindowCursor() != cursor)
        _cursorInput->SetWindowCursor(cursor);
}

void PanTool::ChangeCursor(PanToolCursorState state, PointerType type)
{
    // An unchanged state leaves the window's cursor alone, even if the pointer type differs or
    // something else has changed the cursor meanwhile. ProcessPointerMoved makes up for the
    // latter.
    if (state == _cursorState)
        return;
    _cursorState = state;
    const bool mouse = type == PointerType::Mouse;
    switch (state) {
    case PanToolCursorState::Pan:
        if (mouse)
            SetCursor(ToolCursors::PanHand, true);
        else
            SetCursor(ToolCursors::Arrow, false);
        break;
    case PanToolCursorState::TextSelect:
        SetCursor(ToolCursors::IBeam, false);
        break;
    case PanToolCursorState::RectSelect:
        SetCursor(ToolCursors::Cross, false);
        break;
    case PanToolCursorState::Link:
        SetCursor(ToolCursors::Pin, false);
        break;
    case PanToolCursorState::PanHold:
        if (mouse)
            SetCursor(ToolCursors::PanHold, true);
        else
            SetCursor(ToolCursors::Arrow, false);
        break;
    }
}

bool PanTool::ProcessPointerPressed(IToolInput& input)
{
    auto* viewerInput = dynamic_cast<IViewerToolInput*>(&input);
    if (!viewerInput)
        return false;
    _cursorInput = KeepInput(input);
    // Pending input changes are applied while the annotations are still selected, so this must
    // stay ahead of the Clear calls.
    if (!_canvasModelUI->SelectedAnnotations().IsEmpty())
        if (auto viewer = viewerInput->Viewer())
            viewer->ApplySelectionInputChanges();
    _canvasModelUI->SelectedAnnotations().Clear();
    _canvasModelUI->SelectedText().Clear();

    // The previous selection tool is disconnected first, so its late completion cannot reset the
    // cursor during this press.
    _rectSelectConnection.Disconnect();
    _rectSelect = _rectangleSelectionTool(true);
    if (_rectSelect) {
        const PointerType type = input.Type();
        // The pointer type is captured by value because the input of this press may be gone when
        // the selection ends. The handler serves one selection and then disconnects itself.
        _rectSelectConnection = _rectSelect->RectangleSelectionDragCompleted.Subscribe(
            [this, type](RectangleSelectionTool&) {
                ChangeCursor(PanToolCursorState::Pan, type);
                _rectSelectConnection.Disconnect();
            });
    }
    DisposeDrag();
    _startPoint = viewerInput->ViewerPoint();

    // The state was set by earlier hovering, so a press on text selects it and starts neither a
    // drag nor the hold timer.
    if (_cursorState == PanToolCursorState::TextSelect) {
        _textSelect = _textSelectToolFactory();
        if (!_textSelect)
            return false;
        _textSelect->SetSelectionColor(ColorComponents(0x4D348FC3u));
        return _textSelect->ProcessPointerPressed(input);
    }
    ChangeCursor(PanToolCursorState::PanHold, input.Type());
    // Touch presses, and presses while the viewer is selecting, are left unhandled: no drag is
    // captured and no hold is timed.
    if (input.Type() == PointerType::Touch || viewerInput->IsSelecting())
        return false;
    _holdTimer.Start();
    return StartDrag(*viewerInput);
}

bool PanTool::StartDrag(IViewerToolInput& input)
{
    auto drag = input.CaptureDrag();
    if (!drag)
        return false;
    // The last two handlers both lead to DisposeDrag, so however the drag ends, _drag is cleared
    // and hover lookups resume.
    drag->Attach([this](QPointF delta, Qt::KeyboardModifiers modifiers) { OnDragDelta(delta, modifiers); },
                 [this] { DisposeDrag(); }, [this] { DisposeDrag(); });
    _drag = std::move(drag);
    _dragViewer = input.Viewer();
    return true;
}

void PanTool::DisposeDrag()
{
    if (!_drag)
        return;
    // The member is emptied before Dispose, so a handler that Dispose sets off finds no drag and
    // returns. The local keeps the object alive until the call is over.
    auto drag = std::move(_drag);
    _drag.reset();
    drag->Dispose();
}

void PanTool::OnDragDelta(QPointF delta, Qt::KeyboardModifiers modifiers)
{
    if (!_dragViewer)
        return;
    QPointF displacement = delta * _dragViewer->DpiScaleFactor();
    if (modifiers.testFlag(Qt::ShiftModifier))
        displacement *= FastScrollFactor;
    // Subtracting makes the content follow the pointer. At a scale of 1.5 a delta of (10,-4)
    // becomes (15,-6), and an offset of (100,200) becomes (85,206); Shift enlarges the step by
    // FastScrollFactor.
    _dragViewer->SetScrollOffset(_dragViewer->ScrollOffset() - displacement);
}

void PanTool::OnHoldTimerTick()
{
    // Only the state changes here; the selection itself starts with the next pointer move, which
    // has an input to pass on.
    ChangeCursor(PanToolCursorState::RectSelect);
}

void PanTool::OnTextTimerTick()
{
    // Text selection is offered only after the pointer has stayed over text until this tick, so
    // merely crossing a line does not change the mode.
    _isOverTextHover = _isOverText;
    ChangeCursor(_isOverTextHover ? PanToolCursorState::TextSelect : PanToolCursorState::Pan);
}

bool PanTool::ProcessPointerMoved(IToolInput& input)
{
    auto* viewerInput = dynamic_cast<IViewerToolInput*>(&input);
    if (!viewerInput)
        return false;
    _cursorInput = KeepInput(input);
    // ProcessPointerExited sets the arrow but leaves _cursorState as it was. Without this reset, a
    // pointer coming back to text in state TextSelect would keep the arrow, since ChangeCursor
    // skips an equal state.
    if (input.WindowCursor() == ToolCursors::Arrow && _cursorState != PanToolCursorState::Pan)
        ChangeCursor(PanToolCursorState::Pan, input.Type());
    if (_cursorState == PanToolCursorState::RectSelect) {
        DisposeDrag();
        _holdTimer.Stop();
        // The original press went to the pan drag, so the selection tool is given this move as its
        // press.
        return _rectSelect && _rectSelect->ProcessPointerPressed(input);
    }
    if (_holdTimer.IsRunning()) {
        // The distance is taken from the press point, not from the last move, so slow drift adds
        // up. From (100,100) to (103,104) it is 5; beyond MouseMovementSensitivity the hold is
        // given up, otherwise the timer is started again.
        const QPointF d = viewerInput->ViewerPoint() - _startPoint;
        const auto distance = static_cast<float>(std::hypot(d.x(), d.y()));
        if (distance > MouseMovementSensitivity)
            _holdTimer.Stop();
        else
            _holdTimer.Start();
        ChangeCursor(PanToolCursorState::PanHold, input.Type());
    }
    auto page = viewerInput->ShapePage();
    auto documentPage = page ? page->DocumentPage() : nullptr;
    // Text and links are not looked up while a drag is running.
    if (!documentPage || _drag)
        return false;

    auto root = _textRoot.Get(documentPage);
    if (root && root->FindElementAt(viewerInput->PagePoint(), TextElementType::Line, 0.5)) {
        // The timer starts only on entering text; starting it at each move would keep putting off
        // the tick. Leaving text clears both flags at once, without a delay.
        if (!_isOverText) {
            _isOverText = true;
            _textTimer.Start();
        }
    } else {
        _isOverText = false;
        _isOverTextHover = false;
        _textTimer.Stop();
    }

    Shared::Document::AnnotationQuery query;
    query.DoFilterForAnnotationTypes({AnnotationType::Link});
    query.DoHitTest(viewerInput->PagePoint());
    query.SetIncludeAnnotations(true);
    query.SetIsFastLookupOnly(true);
    std::shared_ptr<Shared::Document::Annotations::IDocumentLink> link;
    for (const auto& annotation : documentPage->SearchAnnotations(query)) {
        link = std::dynamic_pointer_cast<Shared::Document::Annotations::IDocumentLink>(annotation);
        if (link)
            break;
    }
    auto viewer = viewerInput->Viewer();
    // A link wins over the text beneath it, and as the state is then Link and not TextSelect, a
    // press there pans. A URI is preferred to a page number, and target 5 is shown as "Page 5".
    if (link) {
        ChangeCursor(PanToolCursorState::Link, input.Type());
        QString destination;
        if (!link->Uri().isEmpty())
            destination = link->Uri().toString();
        else if (const auto target = link->TargetPageNumber())
            destination = QStringLiteral("Page ") + QString::number(*target);
        else
            return false;
        if (viewer)
            viewer->SetHyperlinkDestination(destination);
    } else {
        ChangeCursor(_isOverTextHover ? PanToolCursorState::TextSelect : PanToolCursorState::Pan, input.Type());
        if (viewer)
            viewer->SetHyperlinkDestination(QString());
    }
    return false;
}

bool PanTool::ProcessPointerReleased(IToolInput& input)
{
    _cursorInput = KeepInput(input);
    ChangeCursor(PanToolCursorState::Pan, input.Type());
    // A tick after the release would switch to RectSelect, and the next plain move would begin a
    // selection.
    _holdTimer.Stop();
    return false;
}

bool PanTool::ProcessPointerExited(IToolInput& input)
{
    // Bypasses ChangeCursor, so _cursorState keeps its old value until the next move.
    input.SetWindowCursor(ToolCursors::Arrow);
    return false;
}

PageSelectionTool::PageSelectionTool(
    std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
    std::shared_ptr<IActivePageDisplay> display, TextSelectToolFactory textSelectToolFactory,
    RectangleSelectionToolFactory rectangleSelectionToolFactory)
    : PanTool(std::move(toolIconService), std::move(canvasModelUI), std::move(textSelectToolFactory),
              std::move(rectangleSelectionToolFactory)),
      _display(Required(std::move(display), "display"))
{
    // Plain pointers: both connections end with the tool, before it goes.
    _displayConnection = _display->SubscribeActivePageChanged([this] { OnActivePageChanged(); });
    _canvasConnection =
        CanvasModelUI()->PropertyChanged.Subscribe([this](const QString& name) { OnCanvasPropertyChanged(name); });
}

void PageSelectionTool::Highlight(std::uint32_t pageNumber, const Shared::Types::Geometry::Rectangle2D& crop)
{
    // The old highlight goes before the new one is made, and _highlightedPage stays 0 unless a
    // visual exists, even if CreateHighlight throws.
    _selectedPageVisual.reset();
    _highlightedPage = 0;
    if (!_viewer)
        return;
    _selectedPageVisual = _viewer->CreateHighlight(pageNumber, crop, ColorComponents(PageHighlightColor));
    if (_selectedPageVisual)
        _highlightedPage = pageNumber;
}

void PageSelectionTool::MakePageSelection(IToolInput& input)
{
    auto* viewerInput = dynamic_cast<IViewerToolInput*>(&input);
    auto page = viewerInput ? viewerInput->ShapePage() : nullptr;
    auto documentPage = page ? page->DocumentPage() : nullptr;
    if (!documentPage)
        return;
    try {
        // The viewer is taken from the first input that offers one and then kept.
        if (!_viewer)
            _viewer = viewerInput->Viewer();
        Highlight(documentPage->PageNumber(), documentPage->CropBounds());
        _display->SetActivePageNumber(documentPage->PageNumber(), false);
    } catch (...) {
        // A page that cannot be highlighted is simply not selected.
        _selectedPageVisual.reset();
        _highlightedPage = 0;
    }
}

bool PageSelectionTool::ProcessPointerPressed(IToolInput& input)
{
    MakePageSelection(input);
    // The press is handled even when no page was hit, and the base is not called, so this tool
    // never pans.
    return true;
}

bool PageSelectionTool::ProcessTap(IToolInput& input)
{
    MakePageSelection(input);
    return true;
}

bool PageSelectionTool::ProcessPointerMoved(IToolInput& input)
{
    // Learning the viewer from a move lets OnActivePageChanged draw a highlight before the first
    // press.
    if (!_viewer)
        if (auto* viewerInput = dynamic_cast<IViewerToolInput*>(&input))
            _viewer = viewerInput->Viewer();
    return true;
}

void PageSelectionTool::OnActivePageChanged()
{
    if (CanvasModelUI()->ActiveEditMode() != EditMode::PageSelection)
        return;
    // The old highlight is removed even when no new one can follow, as when the viewer has no crop
    // bounds for the page.
    _selectedPageVisual.reset();
    _highlightedPage = 0;
    const auto pageNumber = _display->ActivePageNumber();
    if (!_viewer)
        return;
    if (const auto crop = _viewer->PageCropBounds(pageNumber))
        Highlight(pageNumber, *crop);
}

void PageSelectionTool::OnCanvasPropertyChanged(const QString& name)
{
    // Changing to another mode keeps the subscriptions; only None ends them and removes the
    // highlight. They were made in the constructor, so later page changes no longer reach this
    // tool.
    if (name != QStringLiteral("ActiveEditMode") || CanvasModelUI()->ActiveEditMode() != EditMode::None)
        return;
    _displayConnection.reset();
    _canvasConnection.Disconnect();
    _selectedPageVisual.reset();
    _highlightedPage = 0;
}

} // namespace Kestrova::Controls
