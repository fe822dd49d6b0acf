/*
 * Lets the user drag an arrow with two heads and passes its length to the calibration dialog.
 * OnDragStarted registers the snap points, fixes the snapped start and creates the graphic and its
 * layer; OnDragUpdated snaps the end and redraws; completing or cancelling the drag clears the
 * snap points and gives up the layer. On completion the layer is finished only after the dialog's
 * task has ended, so the line can be seen meanwhile.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/CalibrationTool.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Controls {

using Shared::Canvas::Services::Snapping::SnapPoint;
using Shared::Canvas::Services::Snapping::SnapPointType;
using Shared::Canvas::Services::Snapping::SnapResult;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::SeverityLevel;
using Shared::Document::Geometry::Graphics::LineArrow;
using Shared::Types::Async::SharedTask;
using Shared::Types::Geometry::Enumerations::LineEndStyle;

CalibrationTool::CalibrationTool(
    std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
    std::shared_ptr<Shared::Canvas::Services::Snapping::ISnappingService> snappingService,
    std::shared_ptr<ICalibrationModalService> modalService, std::shared_ptr<IShapeSelection> canvasModelUI,
    std::shared_ptr<IShapeToolSettings> canvasSettings,
    std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> inkToolSettings, EraserFactory eraserFactory)
    : ToolSingleLineBase(std::move(toolIconService), std::move(inkToolSettings), std::move(eraserFactory)),
      _canvasModelUI(Required(std::move(canvasModelUI), "canvasModelUI")),
      _canvasSettings(Required(std::move(canvasSettings), "canvasSettings")),
      _snappingService(Required(std::move(snappingService), "snappingService")),
      _modalService(Required(std::move(modalService), "modalService"))
{
    SetIsEraserPrevented(true);
}

// Snaps the point as a shape of one vertex. The service answers with a displacement, which is
// added to the point. The result may be null when the caller does not need the alignment lines,
// and without a page the scale counts as 1.
Shared::Types::Geometry::Point2D CalibrationTool::Snap(Point2D point, SnapResult* result) const
{
    auto page = Page();
    const SnapPoint source{point.X(), point.Y(), SnapPointType::Vertex};
    const SnapResult snapped = _snappingService->SnapToPoint(std::span<const SnapPoint>(&source, 1), KeyModifiers(),
                                                             page ? page->Scale() : 1.0);
    if (result)
        *result = snapped;
    return point + snapped.Displacement;
}

void CalibrationTool::ShowGraphic()
{
    if (!_layerManager || !_graphic)
        return;
    _layerManager->Update(_graphic->Draw(), _graphic->Bounds());
    _layerManager->Invalidate();
}

void CalibrationTool::OnDragStarted(Point2D& start)
{
    auto page = Page();
    _snappingService->RegisterSnapPoints(page ? page->SnapCandidates() : std::vector<SnapPoint>{});
    _lineStartPoint = Snap(start, &_lineStartSnapResult);
    // The start is registered only after it has been snapped, so it cannot snap to itself, while
    // the end can snap to it.
    _snappingService->RegisterSnapPoint(SnapPoint{_lineStartPoint.X(), _lineStartPoint.Y(), SnapPointType::Vertex});
    LineArrow graphic;
    graphic.SetStartStyle(LineEndStyle::ArrowOpen);
    graphic.SetEndStyle(LineEndStyle::ArrowOpen);
    // Example: at zoom 2 the thickness is 3.0 / 2 = 1.5 page units. No page, or a zoom that is not
    // positive, counts as 1.
    const double zoom = page && page->ZoomLevel() > 0 ? page->ZoomLevel() : 1.0;
    // Three screen units at any zoom.
    graphic.SetThickness(Shared::Types::Numerics::UFloat(static_cast<float>(3.0 / zoom)));
    graphic.SetStrokeColor(_foreground);
    graphic.SetLine(Line2D(_lineStartPoint, _lineStartPoint));
    _graphic = std::move(graphic);
    _layerManager = page ? page->CreatePreviewLayer() : nullptr;
    ShowGraphic();
}

void CalibrationTool::OnDragUpdated(Line2D& line, bool constrained)
{
    if (!(line.Length() > 0) || !_graphic)
        return;
    SnapResult endResult;
    const Point2D end = Snap(line.Point2(), &endResult);
    std::vector<Shared::Canvas::Services::Snapping::SnapLine> lines = _lineStartSnapResult.AlignmentLines;
    lines.insert(lines.end(), endResult.AlignmentLines.begin(), endResult.AlignmentLines.end());
    // The reference carries the snapped line back to the caller, starting from the snapped start
    // instead of the raw one.
    line = Line2D(_lineStartPoint, end);
    // The angle is fixed after snapping, so it wins over the snap point. The length is tested
    // again because snapping may have put the end on the start.
    if (constrained && line.Length() > 0)
        line = line.SnapTo(SnapIntervals);
    _graphic->SetLine(line);
    ShowGraphic();
    if (_layerManager)
        if (auto page = Page())
            _layerManager->ShowAlignmentLines(lines, page->Scale());
}

void CalibrationTool::FinishLayer()
{
    if (_layerManager)
        _layerManager->Finish();
    _layerManager.reset();
}

SharedTask<bool> CalibrationTool::OnDragCompleted(Line2D line, bool constrained)
{
    // The end is snapped afresh, so the snap points may be cleared only after this line. The
    // constraint then follows in the same order as during the drag.
    line = Line2D(_lineStartPoint, Snap(line.Point2(), nullptr));
    _snappingService->ClearSnapPoints();
    if (constrained && line.Length() > 0)
        line = line.SnapTo(SnapIntervals);
    _graphic.reset();
    // Taken out of the member because the dialog may stay open for long: a drag begun meanwhile
    // gets its own layer and leaves this one alone.
    auto layer = std::move(_layerManager);
    auto page = Page();
    if (!layer)
        co_return false;
    // The negated comparison also refuses a NaN length. A line of 0.5 opens nothing, one of
    // exactly 1.0 opens the dialog.
    if (!page || !(line.Length() >= MinimumLength)) {
        layer->Finish();
        co_return false;
    }
    bool result = true;
    try {
        auto dialog = _modalService->ShowCalibrationView(page->DocumentPage(), line.Length(),
                                                         Shared::Types::Numerics::LengthUnit::PostScriptPoints);
        co_await std::move(dialog);
    } catch (...) {
        // The exception stops here, so the layer below is finished in this case too.
        Logger::Write(std::current_exception(), true, QStringLiteral("ShowCalibrationView"));
        result = false;
    }
    layer->Finish();
    co_return result;
}

void CalibrationTool::OnDragCanceled()
{
    _snappingService->ClearSnapPoints();
    FinishLayer();
    _graphic.reset();
}

} // namespace Kestrova::Controls
