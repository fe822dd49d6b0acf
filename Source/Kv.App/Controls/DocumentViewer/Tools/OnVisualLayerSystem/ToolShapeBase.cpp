/*
 * Runs the drag that creates a shape: it snaps both ends, draws a preview layer, and on completion
 * adds the record to the document and selects it. OnDragStarted prepares the snap points, the
 * layer and the measuring viewport, which the updates use and which completion or cancel must
 * clean up. The start is snapped once and stored, and every later line is rebuilt from that stored
 * point. The derived tool supplies the record through CreateData, for the preview as well as for
 * the result.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ToolShapeBase.h"


#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Elements/IDocumentViewport.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"

#include <cmath>

namespace Kestrova::Controls {

using Shared::Canvas::Services::Snapping::SnapPoint;
using Shared::Canvas::Services::Snapping::SnapPointType;
using Shared::Canvas::Services::Snapping::SnapResult;
using Shared::Canvas::Tools::Services::VisualToolIconState;
using Shared::Diagnostics::Guard;
using Shared::Types::Async::SharedTask;

// Keeps a missing dash style apart from an empty one: the first gives nullopt, the second an empty
// list.
std::optional<QList<double>> DashCopy(const Shared::Canvas::Tools::Model::KvPdfTool& tool)
{
    if (!tool.DashStyle())
        return std::nullopt;
    return QList<double>(*tool.DashStyle());
}

ToolShapeBase::ToolShapeBase(
    std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
    std::shared_ptr<IShapeSelection> canvasModelUI, std::shared_ptr<IShapeToolSettings> canvasSettings,
    std::shared_ptr<Shared::Canvas::Services::Snapping::ISnappingService> snappingService,
    std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings, EraserFactory eraserFactory)
    : ToolSingleLineBase(toolIconService, std::move(eraserSettings), std::move(eraserFactory)),
      _toolIconService(Required(std::move(toolIconService), "toolIconService")),
      _canvasSettings(Required(std::move(canvasSettings), "canvasSettings")),
      _snappingService(Required(std::move(snappingService), "snappingService")),
      _canvasModelUI(Required(std::move(canvasModelUI), "canvasModelUI"))
{
}

std::shared_ptr<Shared::Document::IPage> ToolShapeBase::DocumentPage() const
{
    auto page = Page();
    return page ? page->DocumentPage() : nullptr;
}

ToolShapeBase::Measure ToolShapeBase::ViewportMeasure() const
{
    return _viewport.Measurement();
}

// Turns the offset with the page, so that the default shape extends the same way on screen at each
// quarter turn. From (50, 300) with size 100, rotation 0 gives (150, 200) and rotation 90 gives
// (150, 400). Any other angle returns the start, which makes a line of no length.
ToolShapeBase::Point2D ToolShapeBase::DefaultEnd(Point2D start, double size, int rotationDegrees)
{
    switch (rotationDegrees) {
    case 0:
        return Point2D(start.X() + size, start.Y() - size);
    case 90:
        return Point2D(start.X() + size, start.Y() + size);
    case 180:
        return Point2D(start.X() - size, start.Y() + size);
    case 270:
        return Point2D(start.X() - size, start.Y() - size);
    default:
        return start;
    }
}

// Returns the point moved by the displacement the snapping service reports: (100, 100) with a
// displacement of (2, -1) becomes (102, 99). The result is optional and is wanted only where the
// alignment lines are shown. Without a page the scale is taken as 1.
ToolShapeBase::Point2D ToolShapeBase::SnapEnd(Point2D end, SnapResult* result) const
{
    auto page = Page();
    const SnapPoint point{end.X(), end.Y(), SnapPointType::Vertex};
    const SnapResult snapped =
        _snappingService->SnapToPoint(std::span<const SnapPoint>(&point, 1), KeyModifiers(), page ? page->Scale() : 1.0);
    if (result)
        *result = snapped;
    return end + snapped.Displacement;
}

void ToolShapeBase::OnDragStarted(Point2D& start)
{
    auto page = Page();
    const auto candidates = page ? page->SnapCandidates() : std::vector<SnapPoint>{};
    _snappingService->RegisterSnapPoints(candidates);
    _lineStartPoint = SnapEnd(start, &_lineStartSnapResult);
    // Registered only after the start has been snapped, so the start cannot snap to itself but the
    // end can align with it.
    _snappingService->RegisterSnapPoint(SnapPoint{_lineStartPoint.X(), _lineStartPoint.Y(), SnapPointType::Vertex});
    _toolIconService->SetState(VisualToolIconState::Annotating);
    // Stays null without a page, and the drawing steps check for that.
    _layerManager = page ? page->CreatePreviewLayer() : nullptr;

    // A new default viewport enters the document with the shape only, so a
    // cancelled gesture leaves the document as it was.
    _viewport = MeasureViewport::At(page ? page->DocumentPage() : nullptr, _lineStartPoint, _useMeasurement,
                                    _canvasSettings->IsMetric());
}

std::pair<QList<ElementPtr>, Shared::Types::Geometry::Rectangle2D> ToolShapeBase::CreatePreview(Line2D& line,
                                                                                                bool constrained,
                                                                                                const Measure& measure)
{
    auto record = CreateData(line, constrained, measure);
    QList<ElementPtr> elements;
    // No record, as when no tool is set, gives an empty preview and not an error.
    if (!record)
        return {elements, {}};
    if (const auto& appearance = record->Appearance()) {
        for (const auto& path : appearance->Paths())
            elements.append(path);
        for (const auto& text : appearance->Text())
            elements.append(text);
    }
    return {elements, record->Bounds()};
}

void ToolShapeBase::Redraw(Line2D& line, bool constrained)
{
    if (!_layerManager)
        return;
    auto [elements, bounds] = CreatePreview(line, constrained, ViewportMeasure());
    _layerManager->Update(elements, bounds);
    _layerManager->Invalidate();
}

void ToolShapeBase::OnDragUpdated(Line2D& line, bool constrained)
{
    auto page = Page();
    if (!page)
        return;
    // The same limit as on completion: a drag of exactly the minimum size is drawn and also kept.
    if (MinimumSize() > line.Length())
        return;
    SnapResult endResult;
    const Point2D end = SnapEnd(line.Point2(), &endResult);
    // A copy of the start's alignment lines, so the end's lines are added for this update alone
    // and do not pile up during the drag.
    std::vector<Shared::Canvas::Services::Snapping::SnapLine> lines = _lineStartSnapResult.AlignmentLines;
    lines.insert(lines.end(), endResult.AlignmentLines.begin(), endResult.AlignmentLines.end());
    line = Line2D(_lineStartPoint, end);
    // Redraw may constrain the line through CreateData, so the labels below must come after it to
    // measure the shape that is shown.
    Redraw(line, constrained);
    if (_layerManager) {
        _layerManager->ShowAlignmentLines(lines, page->Scale());
        // Without a viewport under the start the labels read the new
        // default viewport's measure, as the shape will.
        if (_useMeasurement)
            _layerManager->ShowMeasurementLabels(
                line, MeasurementPreviewTool(), page->Scale(), page->RotationDegrees(),
                _viewport.MeasurementUnder ? _viewport.MeasurementUnder : _viewport.Measurement());
    }
}

void ToolShapeBase::FinishLayer()
{
    if (_layerManager)
        _layerManager->Finish();
    _layerManager.reset();
}

SharedTask<bool> ToolShapeBase::OnDragCompleted(Line2D line, bool constrained)
{
    _toolIconService->SetState(VisualToolIconState::WaitingForInput);
    auto page = Page();
    if (!page) {
        _snappingService->ClearSnapPoints();
        FinishLayer();
        co_return false;
    }
    // The end is snapped again before the snap points are cleared; in the other order it could
    // miss the point shown in the preview.
    line = Line2D(_lineStartPoint, SnapEnd(line.Point2(), nullptr));
    _snappingService->ClearSnapPoints();
    if (line.Length() < MinimumSize()) {
        if (!IsCreateOnTapEnabled()) {
            FinishLayer();
            co_return false;
        }
        // Rounded because DefaultEnd matches whole degrees only: 89.9999 becomes 90, where cutting
        // off the fraction would give 89 and no shape.
        const int rotation = static_cast<int>(std::lround(page->RotationDegrees()));
        line = Line2D(line.Point1(), DefaultEnd(line.Point1(), DefaultSize(), rotation));
        // A tap may have drawn no preview yet, so the default shape is drawn now for the layer to
        // hold it when it is merged.
        Redraw(line, constrained);
    }
    auto record = CreateData(line, constrained, ViewportMeasure());
    if (!record || !record->Bounds().HasDimensions()) {
        FinishLayer();
        co_return false;
    }
    // The layer leaves the member before the coroutine can suspend, so a drag begun during the
    // wait has a layer of its own.
    auto layer = std::move(_layerManager);
    if (layer) {
        layer->Merge();
        layer->Finish();
    }
    record->SetPage(page->DocumentPage());
    auto build = _viewport.AddOnCommit(page->DocumentPage());
    _viewport.IsNew = false;
    // Read before the wait, since the current input may be a different one when the coroutine
    // resumes.
    const bool fromTouch = CurrentInput() && CurrentInput()->Type() == PointerType::Touch;
    auto add = ShapeCommit::AddAsync(page, record, record->Bounds(), std::move(build));
    MarkupPtr markup = co_await std::move(add);
    if (!markup)
        co_return false;
    // The old selection goes once the shape has been added, even if the new shape is not selected
    // automatically.
    _canvasModelUI->ClearSelection();
    if (_canvasSettings->AutoSelectNewShape()) {
        _canvasModelUI->SetIsSelectionTouchMode(fromTouch);
        _canvasModelUI->AddToSelection(markup);
    }
    co_return true;
}

void ToolShapeBase::OnDragCanceled()
{
    _snappingService->ClearSnapPoints();
    FinishLayer();
    // Drops the prepared viewport, so nothing of it carries over into the next drag.
    _viewport = {};
}

// The overrides call this first, so the eraser has its tool before they restrict its target.
void ToolShapeBase::OnEraserCreated(Shared::Canvas::Tools::IEraser& eraser, bool)
{
    if (auto* shaped = dynamic_cast<IShapeEraser*>(&eraser))
        shaped->SetTool(_tool);
}

} // namespace Kestrova::Controls
