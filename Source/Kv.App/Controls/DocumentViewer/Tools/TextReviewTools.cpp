/*
 * Builds the graphics shown while text is being marked, and fills the records that are saved from
 * them. CreateGraphic takes its look from the current tool record; the line tools and redaction
 * later fill their data from that graphic rather than from the tool, so the saved mark follows
 * what was drawn. Commit then sends the record to the page without waiting and counts a
 * highlighter use once the add has succeeded. Redaction can also rebuild its appearance from a
 * record's regions alone, through ApplyAppearance.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/TextReviewTools.h"

#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Geometry/Elements/IVectorElement2D.h"
#include "Kv.Shared.Document/Geometry/Graphics/TextSquiggles.h"

#include <algorithm>

namespace Kestrova::Controls {

using Shared::Document::Annotations::AnnotationType;
using Shared::Document::Data::DataAppearance;
using Shared::Document::Geometry::Graphics::TextHighlight;
using Shared::Document::Geometry::Graphics::TextRedactionPreview;
using Shared::Document::Geometry::Graphics::TextSquiggles;
using Shared::Document::Geometry::Graphics::TextStrikeout;
using Shared::Document::Geometry::Graphics::TextUnderline;
using Shared::Types::Geometry::Enumerations::BlendMode2D;
using Shared::Types::Numerics::UFloat;

namespace {

// Lines are at least 1 thick: a tool set to 0.25 gives 1, one set to 3 gives 3, and no tool gives
// 0 and then 1.
UFloat LineThickness(const TextReviewToolCore::ToolRecord& tool)
{
    return UFloat(std::max(tool ? static_cast<float>(tool->Thickness()) : 0.0F, 1.0F));
}

// The cast yields null both for an empty graphic and for one of another kind, and either way the
// thickness falls back to 1, the same floor that LineThickness uses.
template <typename TGraphic>
UFloat GraphicThickness(const TextGraphic& graphic)
{
    const auto* line = dynamic_cast<const TGraphic*>(graphic.Vector.get());
    return line ? line->Thickness() : UFloat(1.0F);
}

} // namespace

TextReviewToolCore::TextReviewToolCore(
    std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
    std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings, EraserFactory eraserFactory,
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
    std::shared_ptr<ISelectionToolSettings> canvasSettings)
    : TextSelectTool(std::move(toolIconService), std::move(eraserSettings), std::move(eraserFactory),
                     std::move(canvasModelUI)),
      _canvasSettings(Required(std::move(canvasSettings), "canvasSettings"))
{
}

void TextReviewToolCore::OnEraserCreated(Shared::Canvas::Tools::IEraser& eraser, bool isEraseAll)
{
    // An ordinary eraser is limited to the kind of mark this tool makes; one that erases
    // everything keeps the target it was created with.
    if (!isEraseAll)
        eraser.SetTargetType(static_cast<int>(TextReviewType()));
}

TextSelectTool::ColorComponents TextReviewToolCore::ToolColor() const
{
    // The opacity is folded into the colour here, so the graphics built from it need no opacity of
    // their own. Without a tool the default colour is used.
    return _tool ? WithOpacity(_tool->Color(), _tool->Opacity()) : ColorComponents();
}

void TextReviewToolCore::Commit(std::shared_ptr<Shared::Document::Data::DataMarkupBase> record,
                                Shared::Types::Geometry::Rectangle2D region,
                                std::function<void(Shared::Document::Data::DataMarkupBase&)> build)
{
    auto page = Page();
    auto adding = ShapeCommit::AddAsync(page, std::move(record), region, std::move(build));
    // The tool's type is read now and not after the add, so switching tools in the meantime can't
    // change what is counted. Other kinds pass a null campaign, which ReportAdded skips.
    const bool isHighlight = _tool && _tool->Type() == Shared::Canvas::Tools::Model::KvPdfToolType::TextHighlight;
    Shared::Types::Async::FireAndForget(ReportAdded(std::move(adding), isHighlight ? _campaign : nullptr),
                                        QStringLiteral("Submit"));
}

Shared::Types::Async::SharedTask<void>
TextReviewToolCore::ReportAdded(Shared::Types::Async::SharedTask<MarkupPtr> adding,
                                std::shared_ptr<::Kestrova::Services::ICampaign> campaign)
{
    // Only a mark that reached the document counts as a use.
    const auto added = co_await adding;
    if (added && campaign)
        campaign->TrackUseTextHighlighter();
}

TextGraphic TextHighlightTool::CreateGraphic()
{
    auto graphic = std::make_shared<TextHighlight>();
    graphic->SetColor(ToolColor());
    // Multiplying keeps the text readable: black stays black under any colour, while white paper
    // takes on the highlight colour.
    graphic->SetBlendMode(BlendMode2D::Multiply);
    return TextGraphic::Of(std::move(graphic));
}

TextUnderlineTool::TextUnderlineTool(
    std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
    std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings, EraserFactory eraserFactory,
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
    std::shared_ptr<ISelectionToolSettings> canvasSettings)
    : ToolTextReviewBase(std::move(toolIconService), std::move(eraserSettings), std::move(eraserFactory),
                         std::move(canvasModelUI), std::move(canvasSettings))
{
    // Apart from this call the constructor just passes its arguments on; the strikeout and
    // squiggly tools are built the same way.
    SetHighlightMode(false);
}

TextGraphic TextUnderlineTool::CreateGraphic()
{
    auto graphic = std::make_shared<TextUnderline>();
    graphic->SetColor(ToolColor());
    graphic->SetThickness(LineThickness(Tool()));
    return TextGraphic::Of(std::move(graphic));
}

void TextUnderlineTool::PopulateData(Shared::Document::Data::DataTextUnderline& data, const TextGraphic& graphic) const
{
    data.SetStrokeThickness(GraphicThickness<TextUnderline>(graphic));
}

TextStrikeoutTool::TextStrikeoutTool(
    std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
    std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings, EraserFactory eraserFactory,
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
    std::shared_ptr<ISelectionToolSettings> canvasSettings)
    : ToolTextReviewBase(std::move(toolIconService), std::move(eraserSettings), std::move(eraserFactory),
                         std::move(canvasModelUI), std::move(canvasSettings))
{
    SetHighlightMode(false);
}

TextGraphic TextStrikeoutTool::CreateGraphic()
{
    auto graphic = std::make_shared<TextStrikeout>();
    graphic->SetColor(ToolColor());
    graphic->SetThickness(LineThickness(Tool()));
    return TextGraphic::Of(std::move(graphic));
}

void TextStrikeoutTool::PopulateData(Shared::Document::Data::DataTextStrikeout& data, const TextGraphic& graphic) const
{
    data.SetStrokeThickness(GraphicThickness<TextStrikeout>(graphic));
}

TextSquigglyTool::TextSquigglyTool(
    std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
    std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings, EraserFactory eraserFactory,
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
    std::shared_ptr<ISelectionToolSettings> canvasSettings)
    : ToolTextReviewBase(std::move(toolIconService), std::move(eraserSettings), std::move(eraserFactory),
                         std::move(canvasModelUI), std::move(canvasSettings))
{
    SetHighlightMode(false);
}

TextGraphic TextSquigglyTool::CreateGraphic()
{
    auto graphic = std::make_shared<TextSquiggles>();
    graphic->SetColor(ToolColor());
    graphic->SetThickness(LineThickness(Tool()));
    return TextGraphic::Of(std::move(graphic));
}

void TextSquigglyTool::UpdateGraphic(TextGraphic& graphic,
                                     const Shared::Document::Text::TextSelectionAccumulator& selection)
{
    // The line is set ahead of the base update, so that the base works on a graphic that already
    // has the current one. A graphic of another kind skips this step but still gets the base
    // update.
    if (auto* squiggles = dynamic_cast<TextSquiggles*>(graphic.Vector.get()))
        squiggles->SetSelectionLine(selection.CorrectedLine());
    TextSelectTool::UpdateGraphic(graphic, selection);
}

void TextSquigglyTool::PopulateData(Shared::Document::Data::DataTextSquiggly& data, const TextGraphic& graphic) const
{
    data.SetStrokeThickness(GraphicThickness<TextSquiggles>(graphic));
    // Unlike underline and strikeout, the drawn shape is stored along with the thickness. The
    // check comes first because Vector is dereferenced to draw, and the appearance is boxed by the
    // record's own bounds.
    if (graphic)
        data.SetAppearance(std::make_shared<DataAppearance>(data.Bounds(), graphic.Vector->Draw()));
}

std::shared_ptr<TextRedactionPreview> TextRedactionTool::CreateGraphicFrom(const Shared::Canvas::Tools::Model::KvPdfTool& tool)
{
    auto graphic = std::make_shared<TextRedactionPreview>();
    // The fill is forced opaque: a tool colour with alpha 128 still gives 255 here, so the tool's
    // transparency has no effect on the preview.
    graphic->SetColor(tool.FillColor().WithAlpha(255));
    return graphic;
}

TextGraphic TextRedactionTool::CreateGraphic()
{
    // CreateGraphicFrom needs a tool to read the fill colour from, so without one the drag shows
    // the plain text selection graphic.
    if (!Tool())
        return CreateTextSelectionGraphic(SelectionColor());
    return TextGraphic::Of(CreateGraphicFrom(*Tool()));
}

void TextRedactionTool::PopulateData(Shared::Document::Data::DataTextRedactionPreview& data,
                                     const TextGraphic& graphic) const
{
    PopulateRedactionData(data, graphic);
}

// There is no dragged graphic on this path, so one is made from the record's current regions and
// drawn into it. It replaces the appearance and leaves the regions alone, so it has to be called
// again after they change.
void TextRedactionTool::ApplyAppearance(Shared::Document::Data::DataTextRedactionPreview& data, const ToolRecord& tool)
{
    Shared::Diagnostics::Guard::IsNotNull(tool, "tool");
    auto graphic = CreateGraphicFrom(*tool);
    // The regions go in before UpdateBounds, so that the bounds are brought up to date for them
    // before anything is drawn.
    graphic->SetRegions(data.Regions());
    graphic->UpdateBounds();
    PopulateRedactionData(data, TextGraphic::Of(std::move(graphic)));
}

// Shared by the drag path and ApplyAppearance, so both store the same kind of appearance. An empty
// graphic leaves the record's appearance as it was.
void TextRedactionTool::PopulateRedactionData(Shared::Document::Data::DataTextRedactionPreview& data,
                                              const TextGraphic& graphic)
{
    if (!graphic)
        return;
    // Drawn once and used twice, so the bounds are measured on the very elements that are stored.
    // A null element is passed over in the measuring but stays in the stored list.
    const auto elements = graphic.Vector->Draw();
    Shared::Types::Geometry::Rectangle2D bounds;
    for (const auto& element : elements)
        if (element)
            bounds = bounds.Union(element->ComputeBounds());
    data.SetAppearance(std::make_shared<DataAppearance>(bounds, elements));
}

void TextRedactionTool::ApplyGraphicAppearanceTo(Shared::Document::Data::DataTextRedactionPreview& data,
                                                 const ToolRecord& tool) const
{
    // Forwards to the static form, which fails on a null tool and uses no state of this object.
    ApplyAppearance(data, tool);
}

} // namespace Kestrova::Controls
