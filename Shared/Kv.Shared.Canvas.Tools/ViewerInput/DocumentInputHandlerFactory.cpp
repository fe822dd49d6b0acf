// First: the viewer's headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"

#include "Kv.Shared.Canvas.Tools/ViewerInput/DocumentInputHandlerFactory.h"

#include "Kv.Shared.Canvas.Tools/PenTool.h"
#include "Kv.Shared.Canvas.Tools/PenWithPressureTool.h"
#include "Kv.Shared.Canvas.Tools/ViewerInput/ToolInputHandler.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/NotImplementedException.h"

namespace Kestrova::Shared::Canvas::Tools::ViewerInput {

using Diagnostics::ArgumentNullException;
using Diagnostics::Logging::Logger;
using KestrovaCanvas::IDocumentInputHandler;
using Model::KvPdfToolType;

namespace {

// Separates the kinds that may lack a handler, for which Create returns null, from values it must
// reject with an exception. A new kind that has neither a pen case nor a creator must be listed
// here, or Create throws for it.
bool IsToolKind(KvPdfToolType type)
{
    switch (type) {
    case KvPdfToolType::Signature:
    case KvPdfToolType::TextInsert:
    case KvPdfToolType::Pen1:
    case KvPdfToolType::Pen2:
    case KvPdfToolType::Pan:
    case KvPdfToolType::Eraser:
    case KvPdfToolType::ShapeArrow:
    case KvPdfToolType::ShapeEllipse:
    case KvPdfToolType::ShapeLine:
    case KvPdfToolType::ShapeRectangle:
    case KvPdfToolType::ImageInsertFromCamera:
    case KvPdfToolType::ImageInsertFromFile:
    case KvPdfToolType::TextSelect:
    case KvPdfToolType::RectangleSelect:
    case KvPdfToolType::NoteInsert:
    case KvPdfToolType::SoundInsert:
    case KvPdfToolType::Bookmark:
    case KvPdfToolType::TextHighlight:
    case KvPdfToolType::TextReviewEraser:
    case KvPdfToolType::TextSquiggly:
    case KvPdfToolType::TextUnderline:
    case KvPdfToolType::TextStrikeout:
    case KvPdfToolType::LaserPen:
    case KvPdfToolType::ShapePolygon:
    case KvPdfToolType::Link:
    case KvPdfToolType::ShapeRectangleCloud:
    case KvPdfToolType::MeasureCalibration:
    case KvPdfToolType::MeasureLinear:
    case KvPdfToolType::MeasureAreaRectangle:
    case KvPdfToolType::MeasureAreaPolygon:
    case KvPdfToolType::LassoSelect:
    case KvPdfToolType::ShapePolyLine:
    case KvPdfToolType::MeasureLinearPolyLine:
    case KvPdfToolType::Callout:
    case KvPdfToolType::HighlightPen:
    case KvPdfToolType::PageSelection:
    case KvPdfToolType::AreaSelection:
    case KvPdfToolType::Snapshot:
    case KvPdfToolType::MarkupLibrary:
    case KvPdfToolType::Redaction:
    case KvPdfToolType::TextRedaction:
        return true;
    }
    // Also reached by a number cast to the enum that matches no enumerator.
    return false;
}

} // namespace

// The arguments are moved into the members first, so the checks test the members. An empty pen
// creator would otherwise fail only when the first pen of its sort is asked for.
DocumentInputHandlerFactory::DocumentInputHandlerFactory(
    std::shared_ptr<KestrovaCanvas::IViewerCanvasSettings> canvasSettings, PenCreator penWithPressureTool,
    PenCreator microsoftInkTool)
    : _canvasSettings(std::move(canvasSettings)), _penWithPressureTool(std::move(penWithPressureTool)),
      _microsoftInkTool(std::move(microsoftInkTool))
{
    if (!_canvasSettings)
        throw ArgumentNullException(QStringLiteral("canvasSettings"));
    if (!_penWithPressureTool)
        throw ArgumentNullException(QStringLiteral("penWithPressureTool"));
    if (!_microsoftInkTool)
        throw ArgumentNullException(QStringLiteral("microsoftInkTool"));
}

// Looks for a handler in a fixed order: pens, registered creators, then known kinds without a
// handler. Pen2 goes to CreatePen with false. ShapeLine with a row gets what its creator returns;
// without one it gives null, with a warning the first time only. A type that is not listed and has
// no row throws with its number in the message.
std::shared_ptr<IDocumentInputHandler> DocumentInputHandlerFactory::Create(const std::shared_ptr<Model::KvPdfTool>& tool)
{
    if (!tool)
        throw ArgumentNullException(QStringLiteral("tool"));
    const KvPdfToolType type = tool->Type();
    // The pens are decided before _creators is searched, so a row registered for Pen1, Pen2 or
    // HighlightPen is stored but not used.
    switch (type) {
    case KvPdfToolType::Pen1:
    case KvPdfToolType::Pen2:
        return CreatePen(tool, false);
    case KvPdfToolType::HighlightPen:
        return CreatePen(tool, true);
    default:
        break;
    }
    // Searched before IsToolKind, so a registered creator also serves a type that function does
    // not list. The creator runs in place in the map and must therefore not replace or remove its
    // own row while it runs. A null from it is returned without a warning.
    if (const auto row = _creators.find(type); row != _creators.end())
        return row->second(tool);
    if (!IsToolKind(type))
        throw Diagnostics::NotImplementedException(
            QStringLiteral("ToolType.%1's conversion requires an explicit implementation.").arg(static_cast<int>(type)));
    // insert reports true only for a kind not yet in the set, which limits the warning to one per
    // kind. The set is not cleared, so a kind whose creator is added and later removed is not
    // reported again.
    if (_reported.insert(type).second)
        Logger::AsWarning(QStringLiteral("No input handler for this tool type yet"))
            .WithProperty(QStringLiteral("ToolType"), static_cast<int>(type))
            .Write();
    return nullptr;
}

// Takes effect at the next Create; handlers already made are untouched. Removing a kind that has
// no row does nothing.
void DocumentInputHandlerFactory::SetHandlerCreator(KvPdfToolType type, HandlerCreator creator)
{
    if (creator)
        _creators[type] = std::move(creator);
    else
        _creators.erase(type);
}

// Shared by the three pen kinds, which differ here only in isHighlightMode and in the type set on
// the result. A creator that returns null gives a null handler, as ToolInputHandler would throw
// without a tool.
std::shared_ptr<IDocumentInputHandler> DocumentInputHandlerFactory::CreatePen(const std::shared_ptr<Model::KvPdfTool>& tool,
                                                                             bool isHighlightMode)
{
    const PenCreator& creator = _canvasSettings->UseLegacyInk() ? _penWithPressureTool : _microsoftInkTool;
    auto pen = creator(tool, isHighlightMode);
    if (!pen)
        return nullptr;
    // Pen1 and Pen2 reach the same creator with the same flag, so the type has to be copied from
    // the record to tell their tools apart.
    pen->SetType(tool->Type());
    return std::make_shared<ToolInputHandler>(std::move(pen));
}

DocumentInputHandlerFactory::PenCreator DocumentInputHandlerFactory::PressurePenCreator(
    std::shared_ptr<Services::ICanvasVisualToolIconService> toolIconService,
    std::shared_ptr<Services::IInkToolSettings> inkToolSettings,
    std::shared_ptr<Canvas::Services::Input::IInputTransformerService> inputTransformer,
    std::shared_ptr<Services::IToolAnalytics> toolAnalytics, ToolPathBase::EraserFactory eraserFactory,
    double maximumScale)
{
    // Captures by value because the returned function outlives this call. It therefore shares
    // ownership of the services for as long as it, or a copy of it, is kept.
    return [=](std::shared_ptr<Model::KvPdfTool> record, bool isHighlightMode) -> std::shared_ptr<ToolBase> {
        // Also captures by value, since the pressure tool receives this function and may call it
        // after the outer one has returned. The record is not captured but comes in as an
        // argument, so moving record below does not affect it.
        auto touchPen = [=](std::shared_ptr<Model::KvPdfTool> penRecord, bool highlight) {
            return std::make_shared<PenTool>(toolIconService, inkToolSettings, inputTransformer, toolAnalytics,
                                             std::move(penRecord), highlight, eraserFactory);
        };
        return std::make_shared<PenWithPressureTool>(toolIconService, inkToolSettings, inputTransformer, toolAnalytics,
                                                     std::move(record), touchPen, eraserFactory, isHighlightMode,
                                                     maximumScale);
    };
}

} // namespace Kestrova::Shared::Canvas::Tools::ViewerInput
