/*
 * Runs a text drag from press to release: it finds the page's text, builds a selection from the
 * start point to the pointer, previews it on a layer and then submits or erases it. The drag's
 * state sits in _graphic, _layerManager, _startingPoint and _selection, set up by OnDragStarted,
 * renewed by OnDragUpdated and given up on completion or cancel. _textRoot outlives the drag, so
 * the next one on the same page can reuse it. Derived tools change the outcome through
 * CreateGraphic, UpdateGraphic, Submit and Erase.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/TextSelectTool.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Elements/ITextElement.h"
#include "Kv.Shared.Document/Geometry/Graphics/TextSelection.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Text/TextElement.h"
#include "Kv.Shared.Document/Text/TextSelectionAccumulator.h"

namespace Kestrova::Controls {

using Shared::Canvas::Tools::IToolInput;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Canvas::Tools::Services::VisualToolIconState;
using Shared::Diagnostics::Logging::Logger;
using Shared::Document::TextElementType;
using Shared::Document::Geometry::Graphics::ITextBasedGraphic;
using Shared::Document::Geometry::Graphics::TextSelection;
using Shared::Types::Async::SharedTask;
using Shared::Types::Geometry::TextQuad2D;

TextSelectTool::TextSelectTool(
    std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
    std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings, EraserFactory eraserFactory,
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI)
    : ToolSingleLineBase(Required(std::move(toolIconService), "toolIconService"), std::move(eraserSettings),
                         std::move(eraserFactory)),
      _canvasModelUI(Required(std::move(canvasModelUI), "canvasModelUI"))
{
    // A pen's eraser end selects like its tip.
    SetIsEraserPrevented(true);
}

// Replaces all regions rather than adding to them, so a selection that shrinks also shrinks on
// screen. UpdateBounds follows SetRegions because the bounds have to reflect the new regions
// before the layer is redrawn with them.
void TextSelectTool::UpdateTextSelection(ITextBasedGraphic& graphic,
                                         const Shared::Document::Text::TextSelectionAccumulator& selection)
{
    QList<TextQuad2D> regions;
    regions.reserve(selection.Elements().size());
    for (const auto& element : selection.Elements())
        regions.append(element->Quad());
    graphic.SetRegions(std::move(regions));
    graphic.UpdateBounds();
}

TextGraphic TextSelectTool::CreateTextSelectionGraphic(ColorComponents color)
{
    auto graphic = std::make_shared<TextSelection>();
    graphic->SetColor(color);
    // Of sets both pointers of the pair from one object, so the text view stays valid as long as
    // the vector pointer is held.
    return TextGraphic::Of(std::move(graphic));
}

TextGraphic TextSelectTool::CreateGraphic()
{
    return CreateTextSelectionGraphic(_selectionColor);
}

void TextSelectTool::UpdateGraphic(TextGraphic& graphic,
                                   const Shared::Document::Text::TextSelectionAccumulator& selection)
{
    UpdateTextSelection(*graphic.Text, selection);
}

// Tries the cheapest source first: the kept text, then what the hover has already extracted, and
// only then an extraction on the spot. Returns null without a document page.
TextSelectTool::TextRoot TextSelectTool::GetTextRoot(const Shared::Canvas::Tools::IToolPage& page)
{
    auto documentPage = page.DocumentPage();
    if (!documentPage)
        return nullptr;
    if (_textRoot && _textRoot->IsValidOn(documentPage))
        return _textRoot;
    // Peek is used instead of Get because the drag needs the text now; if there is none yet, it is
    // extracted below.
    if (auto hovered = _hoverText.Peek(documentPage)) {
        _textRoot = std::move(hovered);
        return _textRoot;
    }
    _textRoot = documentPage->ExtractText();
    return _textRoot;
}

bool TextSelectTool::ProcessPointerMoved(IToolInput& input)
{
    auto page = input.Page();
    auto* shaped = dynamic_cast<IShapeToolInput*>(&input);
    if (!page || !shaped)
        return false;
    auto documentPage = page->DocumentPage();
    auto root = _textRoot && documentPage && _textRoot->IsValidOn(documentPage) ? _textRoot
                                                                               : _hoverText.Get(documentPage);
    // A Line element within a tolerance of 0.5 counts as text. Without a root, for example while
    // the hover's text is still being fetched, the test is false and the arrow shows.
    const bool overText = root && root->FindElementAt(shaped->PagePoint(), TextElementType::Line, 0.5);
    input.SetWindowCursor(overText ? ToolCursors::IBeam : ToolCursors::Arrow);
    // False on purpose for each move: setting the cursor does not consume the event.
    return false;
}

bool TextSelectTool::CurrentIncludeAnnotations() const
{
    const auto* input = dynamic_cast<const IViewerToolInput*>(CurrentInput().get());
    // An input that is not a viewer input, or no input at all, counts as showing annotations.
    return input ? input->IncludeAnnotations() : true;
}

void TextSelectTool::OnDragStarted(Point2D& start)
{
    auto page = Page();
    if (!page)
        return;
    // While erasing, the drag shows the plain selection colour, not the mark the tool would make.
    // OnDragUpdated makes the same choice, so the graphic and its updater stay matched.
    _graphic = IsEraser() ? CreateTextSelectionGraphic(_selectionColor) : CreateGraphic();
    _layerManager = page->CreatePreviewLayer();
    // The override is for the derived mark tools; plain text selection never gets it, whatever
    // _highlightMode says.
    if (_layerManager)
        _layerManager->SetBlendModeOverride(_highlightMode && Type() != KvPdfToolType::TextSelect);
    _startingPoint = start;
    // The kept text serves only the page it came from and only while that
    // page's text is unchanged; a drag elsewhere must not select with it.
    GetTextRoot(*page);
    if (ToolIconService())
        ToolIconService()->SetState(VisualToolIconState::Annotating);
    if (CurrentInput())
        CurrentInput()->SetWindowCursor(ToolCursors::IBeam);
}

void TextSelectTool::OnDragUpdated(Line2D& line, bool constrained)
{
    if (!_graphic || !_textRoot)
        return;
    // The start stays at the point kept by OnDragStarted; only the far end of the line follows the
    // pointer.
    const Line2D selectionLine(_startingPoint, line.Point2());
    auto selection = _textRoot->CreateSelection(
        selectionLine, TextElementType::Line, constrained ? TextElementType::Word : TextElementType::Character);
    // The previous selection and its drawing stay in force, so releasing at such a point submits
    // the last one that could be built.
    if (!selection)
        return;
    if (IsEraser())
        UpdateTextSelection(*_graphic.Text, *selection);
    else
        UpdateGraphic(_graphic, *selection);
    if (_layerManager) {
        _layerManager->Update(_graphic.Vector->Draw(), _graphic.Vector->Bounds());
        _layerManager->Invalidate();
    }
    _selection = std::move(selection);
}

SharedTask<bool> TextSelectTool::OnDragCompleted(Line2D, bool)
{
    if (CurrentInput())
        CurrentInput()->SetWindowCursor(ToolCursors::Arrow);
    if (ToolIconService())
        ToolIconService()->SetState(VisualToolIconState::WaitingForInput);
    // The drag's state is moved into locals before any work or wait, so a new drag can start while
    // this one is still erasing and neither touches the other's layer.
    auto selection = std::move(_selection);
    auto graphic = std::move(_graphic);
    _selection.reset();
    _graphic = {};
    auto layer = std::move(_layerManager);
    _layerManager.reset();
    try {
        if (!Page() || !selection || selection->IsEmpty()) {
            if (layer)
                layer->Finish();
            co_return false;
        }
        // A tool of type Pan submits its selection even in eraser mode; for other types eraser
        // mode leads to the locked erase below.
        if (Type() == KvPdfToolType::Pan || !IsEraser()) {
            Submit(selection, layer, graphic);
            co_return true;
        }
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("OnDragCompleted"));
        if (layer)
            layer->Finish();
        co_return false;
    }
    // The shared pointer goes into the erase task, which may have to wait for the lock and must
    // not lose the tool meanwhile.
    auto self = std::static_pointer_cast<TextSelectTool>(shared_from_this());
    auto erasing = EraseUnderLock(std::move(self), selection, layer);
    const bool erased = co_await std::move(erasing);
    co_return erased;
}

// Erases run one at a time: a second drag's erase waits until the first has let go of the lock.
// True means that Erase came to its end, not that something was removed; an exception is logged
// and gives false.
SharedTask<bool> TextSelectTool::EraseUnderLock(std::shared_ptr<TextSelectTool> self, Selection selection,
                                                Layer layer)
{
    bool done = false;
    try {
        auto releaser = co_await self->_eraseLocker.Lock();
        auto erasing = self->Erase(selection);
        co_await std::move(erasing);
        done = true;
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("OnDragCompleted"));
    }
    // Outside the try block, so the preview is finished after success and failure alike, once the
    // lock's holder has gone out of scope.
    if (layer)
        layer->Finish();
    co_return done;
}

void TextSelectTool::OnDragCanceled()
{
    if (CurrentInput())
        CurrentInput()->SetWindowCursor(ToolCursors::Arrow);
    // The layer is finished before its pointer is dropped, and nothing is submitted. _textRoot is
    // kept, as the page's text has not changed.
    if (_layerManager)
        _layerManager->Finish();
    _layerManager.reset();
    _graphic = {};
    _selection.reset();
}

void TextSelectTool::Submit(Selection selection, Layer layer, TextGraphic)
{
    _canvasModelUI->SelectedAnnotations().Clear();
    _canvasModelUI->SelectedText().Clear();
    // Set before the text is added, so whatever reacts to the addition already finds the touch
    // mode of this drag.
    _canvasModelUI->SetIsSelectionTouchMode(CurrentInput() && CurrentInput()->Type() == PointerType::Touch);
    _canvasModelUI->SelectedText().Add(std::move(selection));
    if (layer)
        layer->Finish();
}

SharedTask<void> TextSelectTool::Erase(Selection)
{
    // Plain text selection has nothing to erase; the review tools override this.
    co_return;
}

} // namespace Kestrova::Controls
