/*
 * Makes a callout in two stages: a drag previews the leader on a layer, and its end opens a text
 * input whose callbacks add the annotation. The drag handlers share the current layer, the open
 * editor and a flag that protects a running drag's layer. The callbacks hold their own page, style
 * and layer, so typing can go on after the tool is gone. Previews and the final record come from
 * the same MakeData, and a tool style must be set before a drag can draw anything.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/CalloutTool.h"

#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/CalloutPreview.h"
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/FreeTextInputFactory.h"
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeCommit.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Framework/Held.h"


#include <cmath>
#include <numbers>

namespace Kestrova::Controls {

using Shared::Document::Data::DataFreeTextCallout;
using Shared::Types::Async::SharedTask;
namespace GeoEnum = Shared::Types::Geometry::Enumerations;

Shared::Types::Numerics::Angle CalloutTool::SnapIntervals()
{
    // This is 15 degrees, the step for both the preview and the finished leader.
    return Shared::Types::Numerics::Angle(std::numbers::pi / 12);
}

CalloutTool::CalloutTool(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
                         std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings,
                         EraserFactory eraserFactory, std::shared_ptr<ITextInputFactory> textInputFactory,
                         std::function<QString(const QString&)> usableFontFamily)
    : ToolSingleLineBase(std::move(toolIconService), std::move(eraserSettings), std::move(eraserFactory)),
      _textInputFactory(Required(std::move(textInputFactory), "textInputFactory")),
      _usableFontFamily(Required(std::move(usableFontFamily), "textInputUiContainer"))
{
}

// With an editor still open, its finalizing callback finds the tool gone and finishes the layer
// through its own copy.
CalloutTool::~CalloutTool()
{
    // An open editor keeps the preview until it closes.
    if (!_input)
        FinishLayer();
}

void CalloutTool::OnEraserCreated(Shared::Canvas::Tools::IEraser& eraser, bool)
{
    if (auto* shaped = dynamic_cast<IShapeEraser*>(&eraser))
        shaped->SetTool(_tool);
}

std::shared_ptr<DataFreeTextCallout> CalloutTool::CreateData(const Line2D& line, const QString& text,
                                                             const std::optional<Rectangle2D>& textBox,
                                                             const std::shared_ptr<Shared::Document::IPage>& page) const
{
    // Without a tool style there is no record, so callers have to check for null.
    return _tool ? MakeData(*_tool, _usableFontFamily, line, text, textBox, page) : nullptr;
}

std::shared_ptr<DataFreeTextCallout> CalloutTool::MakeData(const Shared::Canvas::Tools::Model::KvPdfTool& tool,
                                                           const UsableFontFamily& usableFontFamily,
                                                           const Line2D& line, const QString& text,
                                                           const std::optional<Rectangle2D>& textBox,
                                                           const std::shared_ptr<Shared::Document::IPage>& page)
{
    const float size = static_cast<float>(tool.Thickness());
    // Refused here, before the size is turned into an unsigned float for the record.
    if (size < 0)
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("value"));
    const auto foreground = WithOpacity(tool.Color(), static_cast<float>(tool.Opacity()));
    const auto background = WithOpacity(tool.FillColor(), static_cast<float>(tool.FillOpacity()));
    const QString family = usableFontFamily(tool.FontFamily().value_or(QString()));
    // An explicit box wins, as when the editor reports its final one. The default box depends on
    // the page's rotation, and a missing page counts as unrotated.
    const Rectangle2D box = textBox ? *textBox
                                    : DataFreeTextCallout::GetTextContainer(line.Point1(), line.Point2(), size,
                                                                            page ? page->Rotation()
                                                                                 : Shared::Document::PageRotation::None);
    return DataFreeTextCallout::CreateNew(page, text, box, family, Shared::Types::Numerics::UFloat(size), foreground,
                                          background, line.Point1(), line.Point2(), GeoEnum::LineEndStyle::ArrowOpen,
                                          tool.VerticalAlignment(), tool.HorizontalAlignment(),
                                          tool.FontWeight(), tool.FontStyle(), tool.TextDecoration());
}

CalloutTool::Rectangle2D CalloutTool::GrowFromTop(const Rectangle2D& box, double height, int rotation)
{
    return CalloutPreview::GrowFromTop(box, height, rotation);
}

void CalloutTool::Show(const DataFreeTextCallout& record)
{
    ShowOn(_layerManager.get(), record);
}

void CalloutTool::ShowOn(IShapePreviewLayer* layer, const DataFreeTextCallout& record)
{
    CalloutPreview::Show(layer, record);
}

void CalloutTool::FinishLayer()
{
    // Resetting the pointer makes a second call do nothing, so each exit path can call this
    // freely. Callbacks that copied the pointer still hold the layer.
    if (_layerManager)
        _layerManager->Finish();
    _layerManager.reset();
}

void CalloutTool::OnDragStarted(Point2D&)
{
    FinishLayer();
    if (auto page = Page())
        _layerManager = page->CreatePreviewLayer();
    // An editor from an earlier callout may close during this drag. The flag stops its finalizing
    // callback from finishing the layer just made here.
    _keepLayerAlive = true;
}

void CalloutTool::OnDragUpdated(Line2D& line, bool constrained)
{
    // The line is a reference, so the caller sees the snapped line too.
    if (constrained)
        line = line.SnapTo(SnapIntervals());
    auto page = Page();
    // Written as a negated test so that a NaN length is skipped along with zero.
    if (!page || !(line.Length() > 0))
        return;
    if (auto record = CreateData(line, QString(), std::nullopt, page->DocumentPage()))
        Show(*record);
}

SharedTask<bool> CalloutTool::OnDragCompleted(Line2D line, bool constrained)
{
    _keepLayerAlive = false;
    auto page = Page();
    if (!page || !page->DocumentPage()) {
        FinishLayer();
        co_return false;
    }
    // A drag from (100, 100) to (104, 103) is 5 long, so it counts as a tap and text input is
    // tried at its middle, (102, 101.5). A length of exactly 8 makes a callout. The length is
    // measured before snapping.
    if (line.Length() < MinimumLength) {
        FinishLayer();
        const Point2D middle((line.Point1().X() + line.Point2().X()) / 2, (line.Point1().Y() + line.Point2().Y()) / 2);
        _textInputFactory->TryStartTextInputAtPoint(middle, page);
        co_return false;
    }
    // The same snap as in the preview, so the callout lands where the preview showed it.
    if (constrained)
        line = line.SnapTo(SnapIntervals());
    auto documentPage = page->DocumentPage();
    auto first = CreateData(line, QString(), std::nullopt, documentPage);
    if (!first)
        co_return false;
    auto input = _textInputFactory->Create();
    if (!input)
        co_return false;
    // CreateData returned a record, so the tool style is known to be set from here on.
    const float size = static_cast<float>(_tool->Thickness());
    input->VerticalAlignment = TextStyleConversions::ToPlatform(_tool->VerticalAlignment());
    input->TextAlignment = TextStyleConversions::ToPlatform(_tool->HorizontalAlignment());
    input->FontFamily = _usableFontFamily(_tool->FontFamily().value_or(QString()));
    input->FontSize = size;
    input->Foreground = WithOpacity(_tool->Color(), static_cast<float>(_tool->Opacity()));
    input->Background = WithOpacity(_tool->FillColor(), static_cast<float>(_tool->FillOpacity()));
    // A text size of 12 gives a padding of 4.2.
    input->Padding = size * PaddingFactor;

    // The editor, its preview and the style outlive the tool: an unlocked
    // tool is replaced by Pan as soon as the leader is drawn, and the
    // callout is still to be typed.
    auto make = [style = _tool, usable = _usableFontFamily](const Line2D& l, const QString& text,
                                                            const std::optional<Rectangle2D>& textBox,
                                                            const std::shared_ptr<Shared::Document::IPage>& onPage) {
        return MakeData(*style, usable, l, text, textBox, onPage);
    };
    // A copy, because the next drag replaces the member while this editor may still be open.
    const auto layer = _layerManager;
    Rectangle2D box = first->TextContainer();
    // Growing the box takes whole degrees; rounding makes 89.9999 into 90, where a plain cast
    // would give 89.
    const int rotation = static_cast<int>(std::lround(page->RotationDegrees()));
    // Each height report grows the box the previous one left, so the box has to persist between
    // calls; it is shared because a value captured by the lambda would be read-only.
    auto shownBox = std::make_shared<Rectangle2D>(box);
    // The preview shows the leader and an empty box, never the typed text:
    // the page draws the added callout itself, text and all.
    input->TextInputFinished = [make, page, line](const QString& text, const Rectangle2D& finalBox) {
        if (auto record = make(line, text, finalBox, page->DocumentPage()))
            Shared::Types::Async::FireAndForget(
                ShapeCommit::AddAsync(page, record, record->Bounds(), {}, ShapeCommit::Shown::NotYet),
                QStringLiteral("CalloutTool"));
    };
    input->TextBoxHeightChanged = [make, layer, page, line, rotation, shownBox](float height) {
        *shownBox = GrowFromTop(*shownBox, height, rotation);
        if (auto record = make(line, QString(), *shownBox, page->DocumentPage()))
            ShowOn(layer.get(), *record);
    };
    // The tool holds the editor and the editor holds this callback, so a strong pointer here would
    // keep the tool alive through its own editor.
    std::weak_ptr<ToolBase> weak = weak_from_this();
    // The editor holds itself through its callbacks, which it runs on held
    // copies; they, and with them the editor, go after this one has returned.
    input->TextInputFinalized = [weak, layer, keep = input, self = input.get()] {
        using Shared::Types::Framework::ReleaseLater;
        // Emptying the three slots breaks the ring in which the editor's callback holds the
        // editor. Release is put off because the callback running now is one of them, and
        // destroying it here would destroy its captures while they are in use.
        ReleaseLater(std::exchange(self->TextInputFinished, nullptr));
        ReleaseLater(std::exchange(self->TextBoxHeightChanged, nullptr));
        ReleaseLater(std::exchange(self->TextInputFinalized, nullptr));
        auto tool = std::static_pointer_cast<CalloutTool>(weak.lock());
        // Say callout A is still open when B starts its editor: the member then points to B, so
        // A's closing finishes only A's own layer and leaves B's editor and layer alone. A layer
        // the tool still holds is left to the tool.
        if (!tool || tool->_input.get() != self) {
            // The tool is gone, or a newer callout has it: this preview is ours.
            if (layer && (!tool || tool->_layerManager != layer))
                layer->Finish();
            return;
        }
        // When a new drag is under way, the tool's layer belongs to that drag and not to this
        // editor.
        if (!tool->_keepLayerAlive)
            tool->FinishLayer();
        ReleaseLater(std::move(tool->_input));
    };
    // Stored before the input starts, because the finalizing callback compares itself with this
    // member to tell whether the tool still belongs to it.
    _input = input;
    auto viewerPage = ViewerPageOf(page);
    if (!viewerPage) {
        FinishLayer();
        _input.reset();
        co_return false;
    }
    input->StartTextInput(box, documentPage->Rotation(), viewerPage, std::nullopt);
    // True means the editor was started, not that a callout exists: the annotation is added only
    // when the editor reports its finished text.
    co_return true;
}

void CalloutTool::OnDragCanceled()
{
    // Ends this drag's preview only; an editor still open from an earlier callout is not closed.
    FinishLayer();
}

} // namespace Kestrova::Controls
