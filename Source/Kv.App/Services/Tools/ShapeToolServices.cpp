/*
 * Fills the viewer's tool table with the shape, measurement and calibration tools, and adapts the
 * canvas model and the app settings to the narrow interfaces those tools work with. Two templates
 * make the tools, one for each constructor order, and pass them the record; the rows then set the
 * flags that turn one class into several tools, so that a line tool also serves as arrow and
 * linear measurement. Every row ends in the same wrapper, which adds the measurement preview. The
 * adapters hold no state of their own beyond the shared pointer they forward to.
 */
#include "Kv.App/Services/Tools/ShapeToolServices.h"

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/CalibrationTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/MultiLineTools.h"
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeTools.h"
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ToolMultiplex.h"
#include "Kv.App/Controls/DocumentViewer/Tools/ViewerAdapters/ShapeToolViewerInput.h"
#include "Kv.App/Views/Measurement/MeasurementPreviewHelper.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"
#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Services::Tools {

using Controls::ShapeToolInputHandler;
using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Diagnostics::Guard;
using ToolRecord = std::shared_ptr<KvPdfTool>;

CanvasShapeSelection::CanvasShapeSelection(std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI)
    : _canvasModelUI(std::move(canvasModelUI))
{
    // Tests the member, because the move has already emptied the parameter.
    Guard::IsNotNull(_canvasModelUI, "canvasModelUI");
}

void CanvasShapeSelection::ClearSelection()
{
    _canvasModelUI->SelectedAnnotations().Clear();
}

void CanvasShapeSelection::SetIsSelectionTouchMode(bool value)
{
    _canvasModelUI->SetIsSelectionTouchMode(value);
}

void CanvasShapeSelection::AddToSelection(const Controls::MarkupPtr& markup)
{
    // A null markup is ignored, so a caller can pass on the result of a shape that was not
    // created. The cast shares ownership with the caller's pointer, and the braces make a list of
    // one because the collection takes a range.
    if (markup)
        _canvasModelUI->SelectedAnnotations().AddRangeIfUnique(
            {std::static_pointer_cast<Shared::Document::Elements::IDocumentElement>(markup)});
}

void CanvasShapeSelection::SetIsMultiLineToolInProgress(bool value)
{
    _canvasModelUI->SetIsMultiLineToolInProgress(value);
}

AppShapeToolSettings::AppShapeToolSettings(std::shared_ptr<AppData::Settings::AppSettings> appSettings)
    : _appSettings(std::move(appSettings))
{
    Guard::IsNotNull(_appSettings, "appSettings");
}

bool AppShapeToolSettings::IsMetric() const
{
    // Read from the store on every call, so a tool that asks again sees a changed setting.
    return _appSettings->Get(AppData::Settings::Keys::IsMetric);
}

bool AppShapeToolSettings::AutoSelectNewShape() const
{
    return _appSettings->Get(AppData::Settings::Keys::AutoSelectNewShape);
}

namespace {

// All rows of this table end here, so plain shapes get the same preview callback as the measuring
// ones.
std::shared_ptr<Shared::Canvas::KestrovaCanvas::IDocumentInputHandler>
WrapShapeTool(std::shared_ptr<Shared::Canvas::Tools::ToolBase> tool)
{
    // The previews' measurement labels are the measurement views'.
    return std::make_shared<ShapeToolInputHandler>(std::move(tool),
                                                   &Views::Measurement::MeasurementPreviewHelper::AttachToolPreview);
}

// Makes a single-drag shape tool and gives it the record. With setType false the tool keeps its
// initial type. The record must not be null when the type is set.
template <typename T>
std::shared_ptr<T> Shape(const ShapeToolServices& s, const ToolRecord& record, bool setType = true)
{
    auto tool = std::make_shared<T>(s.ToolIconService, s.Selection, s.Settings, s.SnappingService, s.EraserSettings,
                                    s.Eraser);
    tool->SetTool(record);
    if (setType)
        tool->SetType(record->Type());
    return tool;
}

// Counterpart of Shape for the tools with several points. It is a separate template because these
// constructors take the snapping service before the selection and settings, not after them.
template <typename T>
std::shared_ptr<T> MultiLine(const ShapeToolServices& s, const ToolRecord& record, bool setType = true)
{
    auto tool = std::make_shared<T>(s.ToolIconService, s.SnappingService, s.Selection, s.Settings, s.EraserSettings,
                                    s.Eraser);
    tool->SetTool(record);
    if (setType)
        tool->SetType(record->Type());
    return tool;
}

} // namespace

void AddShapeToolRows(Shared::Canvas::Tools::ViewerInput::DocumentInputHandlerFactory& factory,
                      const ShapeToolServices& services)
{
    // Checked before the first row is set, so a failure leaves the factory's table untouched.
    Guard::IsNotNull(services.ToolIconService, "toolIconService");
    Guard::IsNotNull(services.SnappingService, "snappingService");
    // Three of the reported names differ from the fields: a null Selection fails as canvasModelUI,
    // Settings as canvasSettings and CalibrationModal as modalService.
    Guard::IsNotNull(services.Selection, "canvasModelUI");
    Guard::IsNotNull(services.Settings, "canvasSettings");
    Guard::IsNotNull(services.EraserSettings, "eraserSettings");
    Guard::IsNotNull(services.CalibrationModal, "modalService");
    // The rows run after this call has returned, so each captures this copy by value and shares
    // ownership of the services.
    const ShapeToolServices s = services;
    factory.SetHandlerCreator(KvPdfToolType::ShapeArrow, [s](const ToolRecord& record) {
        auto tool = Shape<Controls::LineTool>(s, record);
        // This flag is all that separates the arrow from the ShapeLine row, which makes the same
        // LineTool without it.
        tool->SetIsForcedArrow(true);
        return WrapShapeTool(tool);
    });
    factory.SetHandlerCreator(KvPdfToolType::ShapeEllipse,
                              [s](const ToolRecord& record) { return WrapShapeTool(Shape<Controls::EllipseTool>(s, record)); });
    factory.SetHandlerCreator(KvPdfToolType::ShapeLine,
                              [s](const ToolRecord& record) { return WrapShapeTool(Shape<Controls::LineTool>(s, record)); });
    factory.SetHandlerCreator(KvPdfToolType::ShapeRectangle,
                              [s](const ToolRecord& record) { return WrapShapeTool(Shape<Controls::RectangleTool>(s, record)); });
    factory.SetHandlerCreator(KvPdfToolType::ShapePolygon,
                              [s](const ToolRecord& record) { return WrapShapeTool(MultiLine<Controls::PolygonTool>(s, record)); });
    factory.SetHandlerCreator(KvPdfToolType::ShapeRectangleCloud, [s](const ToolRecord& record) {
        // The multiplex and its tap half keep type 0.
        auto single = Shape<Controls::CloudToolRectangle>(s, record);
        // Both halves get the same record, but passing false skips SetType for the polygon half.
        // The rectangle half above does take the record's type.
        auto multi = MultiLine<Controls::CloudToolPolygon>(s, record, false);
        return WrapShapeTool(std::make_shared<Controls::ToolMultiplex>(s.ToolIconService, single, multi));
    });
    // Does not go through Shape or MultiLine, because the constructor also needs the modal
    // service. The record supplies only the type; the two colours are the fixed ones from the
    // header.
    factory.SetHandlerCreator(KvPdfToolType::MeasureCalibration, [s](const ToolRecord& record) {
        auto tool = std::make_shared<Controls::CalibrationTool>(s.ToolIconService, s.SnappingService, s.CalibrationModal,
                                                                s.Selection, s.Settings, s.EraserSettings, s.Eraser);
        tool->SetBackgroundColor(SelectionColor);
        tool->SetForegroundColor(CalibrationForeground);
        tool->SetType(record->Type());
        return WrapShapeTool(tool);
    });
    factory.SetHandlerCreator(KvPdfToolType::MeasureLinear, [s](const ToolRecord& record) {
        auto tool = Shape<Controls::LineTool>(s, record);
        // Turns the plain line into a measuring one; without it this row would act like ShapeLine.
        tool->SetUseMeasurement(true);
        return WrapShapeTool(tool);
    });
    // The ShapeRectangle tool with measurement switched on.
    factory.SetHandlerCreator(KvPdfToolType::MeasureAreaRectangle, [s](const ToolRecord& record) {
        auto tool = Shape<Controls::RectangleTool>(s, record);
        tool->SetUseMeasurement(true);
        return WrapShapeTool(tool);
    });
    // The ShapePolygon tool with two flags added: it is marked simple and measures.
    factory.SetHandlerCreator(KvPdfToolType::MeasureAreaPolygon, [s](const ToolRecord& record) {
        auto tool = MultiLine<Controls::PolygonTool>(s, record);
        tool->SetIsSimple(true);
        tool->SetUseMeasurement(true);
        return WrapShapeTool(tool);
    });
    // Both measuring flags are switched off explicitly, so the plain polyline does not depend on
    // the tool's defaults. MeasureLinearPolyLine below makes the same class with both switched on.
    factory.SetHandlerCreator(KvPdfToolType::ShapePolyLine, [s](const ToolRecord& record) {
        auto tool = MultiLine<Controls::PolyLineTool>(s, record);
        tool->SetMeasureSegmentLengths(false);
        tool->SetMeasureTotalLength(false);
        return WrapShapeTool(tool);
    });
    factory.SetHandlerCreator(KvPdfToolType::MeasureLinearPolyLine, [s](const ToolRecord& record) {
        auto tool = MultiLine<Controls::PolyLineTool>(s, record);
        tool->SetMeasureTotalLength(true);
        tool->SetMeasureSegmentLengths(true);
        return WrapShapeTool(tool);
    });
}

} // namespace Kestrova::Services::Tools
