/*
 * Builds polylines, polygons and cloud polygons vertex by vertex, with a live preview. OnStarted
 * opens a shape, OnPointAdded adds a vertex or recognises the finishing tap, and OnHovering moves
 * the loose end. The finishing tap calls Submit, which moves the shape's state into a Submission
 * and resets the tool, so a new shape can begin while SubmitAsync still stores the last one. A set
 * _page marks a shape in progress; Submit and OnCancel clear it. The derived tools supply the
 * hover feedback, the eraser target and the record.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/MultiLineTools.h"

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ToolShapeBase.h"

#include "Kv.Shared.Canvas/Services/Snapping/SnapResult.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Annotations/Enums.h"
#include "Kv.Shared.Document/Data/DataPolyLine.h"
#include "Kv.Shared.Document/Data/DataPolygon.h"
#include "Kv.Shared.Document/Geometry/Graphics/FluffyCloud.h"
#include "Kv.Shared.Types/Async/Delay.h"

#include <cmath>
#include <stdexcept>

namespace Kestrova::Controls {

using Shared::Canvas::Services::Snapping::SnapPoint;
using Shared::Canvas::Services::Snapping::SnapPointType;
using Shared::Canvas::Services::Snapping::SnapResult;
using Shared::Canvas::Tools::Services::VisualToolIconState;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::SeverityLevel;
using Shared::Document::Annotations::AnnotationType;
using Shared::Document::Enumerations::LinePattern;
using Shared::Document::Geometry::Graphics::FluffyCloud;
using Shared::Types::Async::SharedTask;
using Shared::Types::Color::ColorComponents;
using Shared::Types::Geometry::Line2D;
using Shared::Types::Geometry::Polygon2D;

namespace {

double Distance(Shared::Types::Geometry::Point2D a, Shared::Types::Geometry::Point2D b)
{
    return std::hypot(a.X() - b.X(), a.Y() - b.Y());
}

} // namespace

// What SubmitAsync needs from a finished shape. It is separate from the tool because the tool's
// members are cleared at once and may already belong to the next shape when the add ends. It also
// takes over the preview layer.
struct MultiLineShapeTool::Submission
{
    std::shared_ptr<IShapeToolPage> Page;
    std::shared_ptr<Shared::Document::IPage> DocumentPage;
    std::vector<Point2D> Vertices;
    float Thickness = 1;
    ColorComponents Stroke;
    ColorComponents Fill;
    Measure Measurement;
    std::function<void(Shared::Document::Data::DataMarkupBase&)> Build;
    bool FromTouch = false;
    bool OverrideBlendMode = false;
    std::shared_ptr<IShapePreviewLayer> Layer;
};

MultiLineShapeTool::MultiLineShapeTool(
    std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
    std::shared_ptr<Shared::Canvas::Services::Snapping::ISnappingService> snappingService,
    std::shared_ptr<IShapeSelection> canvasModelUI, std::shared_ptr<IShapeToolSettings> canvasSettings,
    std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings, EraserFactory eraserFactory)
    : ToolMultiLineBase(std::move(toolIconService), std::move(eraserSettings), std::move(eraserFactory)),
      _canvasModelUI(Required(std::move(canvasModelUI), "canvasModelUI")),
      _canvasSettings(Required(std::move(canvasSettings), "canvasSettings")),
      _snappingService(Required(std::move(snappingService), "snappingService"))
{
}

MultiLineShapeTool::~MultiLineShapeTool()
{
    DetachTool();
}

ColorComponents MultiLineShapeTool::StrokeColor() const
{
    return _tool ? WithOpacity(_tool->Color(), _tool->Opacity()) : ColorComponents();
}

// Tells whether the segment from a to b meets an edge of the open chain. The last edge is left out
// because it shares its end with the new segment and would count as met; skipFirstEdge does the
// same for a closing edge, which ends on the first vertex. Example: A, B, C, D have three edges. A
// new point after D is tested against AB and BC, the closing edge DA against BC only. For a
// triangle the closing edge is tested against nothing.
bool MultiLineShapeTool::CrossesEdges(const std::vector<Point2D>& vertices, Point2D a, Point2D b, bool skipFirstEdge)
{
    if (vertices.size() < 2)
        return false;
    const Line2D edge(a, b);
    const size_t edges = vertices.size() - 1;
    for (size_t i = skipFirstEdge ? 1 : 0; i + 1 < edges; ++i) {
        if (edge.IntersectsWith(Line2D(vertices[i], vertices[i + 1]), 0))
            return true;
    }
    return false;
}

// Each call also replaces the alignment lines shown on the layer, so it is used for hovering as
// well as for placing vertices.
Shared::Types::Geometry::Point2D MultiLineShapeTool::Snap(Point2D point)
{
    const SnapPoint source{point.X(), point.Y(), SnapPointType::Vertex};
    const SnapResult result =
        _snappingService->SnapToPoint(std::span<const SnapPoint>(&source, 1), KeyModifiers(), _pageScale);
    if (_layerManager)
        _layerManager->ShowAlignmentLines(result.AlignmentLines, _pageScale);
    return point + result.Displacement;
}

void MultiLineShapeTool::OnStarted(const std::shared_ptr<IShapeToolPage>& page, Point2D start)
{
    if (!_tool) {
        // Nothing to draw with: the press leaves no shape in progress.
        Logger::Write(SeverityLevel::Warning, QStringLiteral("A multi-line tool has no tool record."));
        Reset();
        return;
    }
    _page = page;
    _pageScale = page->Scale() > 0 ? page->Scale() : 1.0;
    _visualVertices.clear();
    if (ClearsSelectionAtStart())
        _canvasModelUI->ClearSelection();
    // Set here and taken back on both ways out, the finishing tap and OnCancel; a new way out has
    // to do the same.
    _canvasModelUI->SetIsMultiLineToolInProgress(true);
    _viewport = MeasureViewport::At(page->DocumentPage(), start, IsMeasuring(), _canvasSettings->IsMetric());
    // Snap points and layer have to be there before the Snap below, which searches the first and
    // draws its alignment lines on the second.
    _snappingService->RegisterSnapPoints(page->SnapCandidates());
    _layerManager = page->CreatePreviewLayer();
    const Point2D snapped = Snap(start);
    _vertices = {snapped};
    _previewEnd.reset();
    _drawnPreviewEnd.reset();
    // Working copies for the preview, which OnToolPropertyChanged refreshes when the record
    // changes while the shape is being drawn.
    _thickness = _tool->Thickness();
    _strokeColor = StrokeColor();
    _previewManager = std::make_unique<PolygonPolylinePreviewManager>(
        snapped, DashCopy(*_tool).value_or(QList<double>()), PreviewPattern());
    _fillColor = WithOpacity(_tool->FillColor(), _tool->FillOpacity());
    AddHandle(snapped, true);
    AttachTool();
    // Registered after the start was snapped, so that it does not snap to itself but later
    // vertices can snap to it.
    _snappingService->RegisterSnapPoint(SnapPoint{snapped.X(), snapped.Y(), SnapPointType::Vertex});
    Redraw();
}

// A tool that finishes at the start needs three vertices and a tap near the first; the others need
// two and another tap near the last. The comparison is strict, so a tap exactly VertexRadius away
// adds a vertex instead.
bool MultiLineShapeTool::IsFinishing(Point2D point) const
{
    if (FinishesAtStart())
        return _vertices.size() >= 3 && Distance(point, _vertices.front()) < VertexRadius();
    return _vertices.size() >= 2 && Distance(point, _vertices.back()) < VertexRadius();
}

void MultiLineShapeTool::OnPointAdded(Point2D point)
{
    if (!_page)
        return;
    // The snapped point, not the raw one, decides whether the tap finishes the shape. The
    // finishing tap itself adds no vertex.
    const Point2D p = Snap(point);
    _previewEnd.reset();
    if (IsFinishing(p)) {
        // The closing edge must not cross the others either, or a simple
        // polygon's area would be wrong.
        if (ChecksSimple() && CrossesEdges(_vertices, _vertices.back(), _vertices.front(), true)) {
            // The tap is refused and the shape stays open with its vertices unchanged.
            Redraw();
            return;
        }
        Redraw();
        Submit();
        // Submit has already emptied the shape's members. What remains is what it leaves alone:
        // the icon, the snap points and the progress flag.
        CompleteToolOperation();
        IconService()->SetState(VisualToolIconState::WaitingForInput);
        _snappingService->ClearSnapPoints();
        _canvasModelUI->SetIsMultiLineToolInProgress(false);
        return;
    }
    if (ChecksSimple() && CrossesEdges(_vertices, _vertices.back(), p, false)) {
        Redraw();
        return;
    }
    // Has to come before AddHandle, since it treats the last entry of the handle list as the
    // previous vertex.
    BeforeHandleAdded();
    _vertices.push_back(p);
    // The preview manager keeps its own points, so it must receive the same vertices in the same
    // order as _vertices.
    _previewManager->AddPoint(p);
    AddHandle(p, false);
    Redraw();
    _snappingService->RegisterSnapPoint(SnapPoint{p.X(), p.Y(), SnapPointType::Vertex});
}

void MultiLineShapeTool::OnHovering(Point2D point)
{
    if (!_page || _vertices.empty())
        return;
    Point2D p = Snap(point);
    // May move the point, as the cloud tool does near the first vertex, so it runs before the
    // crossing test and before the end is stored.
    OnHoverFeedback(p);
    // An end that would cross an edge is not previewed; only the placed vertices are then drawn.
    if (ChecksSimple() && CrossesEdges(_vertices, _vertices.back(), p, false))
        _previewEnd.reset();
    else
        _previewEnd = p;
    Redraw(true);
}

void MultiLineShapeTool::Redraw(bool hoverOnly)
{
    if (!_layerManager || !_tool)
        return;
    // The end drawn last time is kept before it is overwritten, because the region repainted below
    // must also cover the old band to wipe it out.
    const std::optional<Point2D> drawnBefore = _drawnPreviewEnd;
    _drawnPreviewEnd = _previewEnd;
    if (PreviewsCloud()) {
        std::vector<Point2D> points = _vertices;
        if (_previewEnd)
            points.push_back(*_previewEnd);
        const Polygon2D shape(std::move(points));
        const Shared::Types::Numerics::UFloat thickness(_thickness);
        // The arcs grow with the stroke: a thickness of 2 gives a radius of 10.
        const Shared::Types::Numerics::UFloat radius(_thickness * 5.0f);
        auto cloud = FluffyCloud::CreateFromShape(shape, radius, thickness, DashCopy(*_tool));
        cloud.SetStrokeColor(WithOpacity(_tool->Color(), _tool->Opacity()));
        cloud.SetFillColor(WithOpacity(_tool->FillColor(), _tool->FillOpacity()));
        _layerManager->Update(cloud.Draw(), FluffyCloud::ComputeBounds(shape, radius, thickness));
    } else {
        auto [elements, bounds] = _previewManager->GetDrawables(_previewEnd, _thickness, _strokeColor,
                                                                HasFill() ? _fillColor : ColorComponents(0u));
        _layerManager->Update(elements, bounds);
    }
    // A new vertex, thickness or colour can change the whole shape, so only hovering gets by with
    // a partial repaint.
    if (!hoverOnly || _vertices.empty()) {
        _layerManager->Invalidate();
        return;
    }
    // The band's edges (last vertex to the end, and the fill's closing edge
    // back to the start) before and after, grown by what is drawn round
    // them: the stroke, a cloud's arcs or a pattern's marks.
    std::vector<Point2D> corners{_vertices.back(), _vertices.front()};
    if (drawnBefore)
        corners.push_back(*drawnBefore);
    if (_previewEnd)
        corners.push_back(*_previewEnd);
    // Example: with a thickness of 2 the margin is 10 * 2 + 2 = 22 page units, or 11 * 2 + 2 = 24
    // for a cloud.
    const double grow = (PreviewsCloud() ? 11.0 * _thickness : 10.0 * _thickness) + 2.0;
    const auto box = Shared::Types::Geometry::Rectangle2D::From(std::span<const Point2D>(corners));
    _layerManager->InvalidateRegion(Shared::Types::Geometry::Rectangle2D(box.MinX() - grow, box.MinY() - grow,
                                                                         box.MaxX() + grow, box.MaxY() + grow));
}

void MultiLineShapeTool::AddHandle(Point2D point, bool isStart)
{
    if (!_layerManager)
        return;
    const ColorComponents color = _tool ? _tool->Color() : ColorComponents();
    // Weighs the channels by how bright they look, to make the handle stand out. Yellow (255, 255,
    // 0) gives about 237, above 186, and gets a light ring round a dark core; pure blue gives
    // about 18 and gets the reverse.
    const double luma = 0.2126 * color.Red() + 0.7152 * color.Green() + 0.0722 * color.Blue();
    const ColorComponents dark = ColorComponents::FromHSV(0, 0, 0.1);
    const ColorComponents light(255, 255, 255);
    VertexHandleStyle style;
    style.OuterDiameter = OuterDiameter();
    style.InnerDiameter = VertexDiameter();
    style.StrokeThickness = VertexStrokeThickness();
    style.RingColor = luma > 186 ? light : dark;
    style.CoreColor = luma > 186 ? dark : light;
    style.Opacity = FinishesAtStart() ? 1.0 : HoverOpacity;
    style.TargetScale = NewHandleScale(isStart) * (FinishesAtStart() ? 1.0 : HoverScale);
    auto handle = _layerManager->AddVertexHandle(point, style);
    // The list holds only handles that were made, so it can be shorter than _vertices and must not
    // be indexed in step with it.
    if (!handle)
        return;
    handle->AnimateScale(0, style.TargetScale, 200, HandleEasing::OutBack, 0.15);
    _visualVertices.push_back(std::move(handle));
}

void MultiLineShapeTool::RemoveAllVisualVertices()
{
    for (const auto& handle : _visualVertices)
        if (handle)
            handle->Remove(150);
    _visualVertices.clear();
}

void MultiLineShapeTool::Submit()
{
    auto submission = std::make_shared<Submission>();
    submission->Page = _page;
    submission->DocumentPage = _page ? _page->DocumentPage() : nullptr;
    submission->Vertices = _vertices;
    submission->Thickness = _tool->Thickness();
    submission->Stroke = WithOpacity(_tool->Color(), _tool->Opacity());
    submission->Fill = WithOpacity(_tool->FillColor(), _tool->FillOpacity());
    // Measurement and Build have to be taken before _viewport is reset below.
    submission->Measurement = _viewport.Measurement();
    submission->Build = _viewport.AddOnCommit(submission->DocumentPage);
    // Noted now, because by the time the shape is selected the last input may be that of another
    // press.
    submission->FromTouch = LastInput() && LastInput()->Type() == PointerType::Touch;
    submission->OverrideBlendMode = OverridesBlendMode();
    // From here the member is null, so Redraw and AddHandle do nothing until the next shape has a
    // layer of its own.
    submission->Layer = std::move(_layerManager);

    RemoveAllVisualVertices();
    _page.reset();
    _previewManager.reset();
    _viewport = {};
    _vertices.clear();
    _previewEnd.reset();
    DetachTool();
    // Idle at once: a press while the add runs starts a new shape rather
    // than adding to the cleared one.
    Reset();
    // The task uses the tool after its awaits and therefore gets a strong pointer; this needs the
    // tool to be held by a shared_ptr.
    auto self = std::static_pointer_cast<MultiLineShapeTool>(shared_from_this());
    _lastSubmit = SubmitAsync(std::move(self), std::move(submission));
}

SharedTask<void> MultiLineShapeTool::SubmitAsync(std::shared_ptr<MultiLineShapeTool> self,
                                                 std::shared_ptr<Submission> submission)
{
    try {
        Record record = self->CreateRecord(submission->DocumentPage, submission->Vertices, submission->Thickness,
                                           submission->Stroke, submission->Fill, submission->Measurement);
        MarkupPtr markup;
        if (record) {
            // The preview draws no measurement labels: a measured shape is
            // drawn by the page once added, labels and all.
            const auto shown = submission->Measurement ? ShapeCommit::Shown::NotYet : ShapeCommit::Shown::ByLayer;
            auto add = ShapeCommit::AddAsync(submission->Page, record, record->Bounds(), submission->Build, shown);
            markup = co_await std::move(add);
        }
        if (submission->Layer) {
            // A preview merged for a shape that never reached the document
            // would stay on the page's tiles.
            if (markup) {
                // The override has to be set before the merge, which is when the layer's drawing
                // passes to the page.
                if (submission->OverrideBlendMode)
                    submission->Layer->SetBlendModeOverride(true);
                submission->Layer->Merge();
            }
            submission->Layer->Finish();
        }
        // Also covers a null record, for which no add was started. The current selection is left
        // as it is.
        if (!markup) {
            Logger::Write(std::make_exception_ptr(std::runtime_error("The new shape was not added.")), true,
                          QStringLiteral("SubmitAsync"));
            co_return;
        }
        auto delay = Shared::Types::Async::Delay(SelectDelay);
        co_await std::move(delay);
        // The old selection is cleared even when new shapes are not selected automatically.
        self->_canvasModelUI->ClearSelection();
        if (self->_canvasSettings->AutoSelectNewShape()) {
            self->_canvasModelUI->SetIsSelectionTouchMode(submission->FromTouch);
            self->_canvasModelUI->AddToSelection(markup);
        }
    } catch (...) {
        // Building the record lies inside the try as well, so a failure there is logged and its
        // layer finished like a failed add.
        Logger::Write(std::current_exception(), true, QStringLiteral("SubmitAsync"));
        if (submission->Layer)
            submission->Layer->Finish();
    }
}

void MultiLineShapeTool::OnCancel()
{
    _snappingService->ClearSnapPoints();
    _canvasModelUI->SetIsMultiLineToolInProgress(false);
    RemoveAllVisualVertices();
    // Unlike after a successful submit, the layer is finished without a merge, so nothing of the
    // preview is handed to the page.
    if (_layerManager)
        _layerManager->Finish();
    _layerManager.reset();
    _previewEnd.reset();
    // Read before _page is cleared, since the page is what tells a shape in progress from an idle
    // tool.
    const bool hadShape = _page != nullptr;
    _page.reset();
    _previewManager.reset();
    _viewport = {};
    _vertices.clear();
    if (hadShape)
        DetachTool();
    IconService()->SetState(VisualToolIconState::WaitingForInput);
}

void MultiLineShapeTool::AttachTool()
{
    if (!_tool)
        return;
    // The handler holds the tool weakly: the subscription does not keep it alive, and a change
    // reported after its end does nothing.
    std::weak_ptr<ToolBase> weak = weak_from_this();
    _toolConnection = _tool->PropertyChanged.Subscribe([weak](const QString& name) {
        if (auto self = std::static_pointer_cast<MultiLineShapeTool>(weak.lock()))
            self->OnToolPropertyChanged(name);
    });
}

void MultiLineShapeTool::DetachTool()
{
    _toolConnection.Disconnect();
}

void MultiLineShapeTool::OnToolPropertyChanged(const QString& name)
{
    if (!_tool || !_page)
        return;
    // Only thickness and opacity are followed while a shape is drawn; a change of any other
    // property does not redraw it from here. The names must match those the record reports.
    if (name == QStringLiteral("Thickness")) {
        _thickness = _tool->Thickness();
        Redraw();
    } else if (name == QStringLiteral("Opacity")) {
        _strokeColor = StrokeColor();
        // The fill is refreshed only for tools that finish at the start, that is, those whose
        // shape is closed.
        if (FinishesAtStart())
            _fillColor = WithOpacity(_tool->FillColor(), _tool->FillOpacity());
        Redraw();
    }
}

void MultiLineShapeTool::OnEraserCreated(Shared::Canvas::Tools::IEraser& eraser, bool isEraseAll)
{
    // An eraser that is not an IShapeEraser does without the tool record but still gets the target
    // type below.
    if (auto* shaped = dynamic_cast<IShapeEraser*>(&eraser))
        shaped->SetTool(_tool);
    if (!isEraseAll)
        eraser.SetTargetType(EraserTarget());
}

LinePattern PolyLineTool::PreviewPattern() const
{
    return Tool() ? Tool()->LinePattern() : LinePattern::None;
}

int PolyLineTool::EraserTarget() const
{
    return static_cast<int>(AnnotationType::PolyLine);
}

// The handle's opacity doubles as its state: 1.0 means the pointer is away, HoverOpacity that it
// is near. An animation therefore starts only when the pointer crosses the border, not on each
// move. The border is VertexRadius times HoverScale, while IsFinishing uses the plain radius.
void PolyLineTool::OnHoverFeedback(Point2D& point)
{
    if (_visualVertices.empty() || _vertices.empty())
        return;
    const auto& handle = _visualVertices.back();
    const bool within = Distance(point, _vertices.back()) < VertexRadius() * HoverScale;
    if (within && handle->Opacity() > HoverOpacity) {
        handle->SetOpacity(HoverOpacity);
        handle->AnimateScale(1.0, HoverScale, 200, HandleEasing::Linear);
    } else if (!within && handle->Opacity() < 1.0) {
        handle->SetOpacity(1.0);
        handle->AnimateScale(HoverScale, 1.0, 200, HandleEasing::Linear);
    }
}

void PolyLineTool::BeforeHandleAdded()
{
    // The end handle before this one shrinks; the start handle keeps its size.
    if (_visualVertices.size() >= 2)
        _visualVertices.back()->AnimateScale(1.0, 0.5, 170, HandleEasing::OutBack, 0.1);
}

// The fill argument is left unnamed and a zero colour passed instead, as an open line has no area
// to fill. Pattern and dashes come from the tool record, the other looks from the submission.
MultiLineShapeTool::Record PolyLineTool::CreateRecord(const std::shared_ptr<Shared::Document::IPage>& page,
                                                      const std::vector<Point2D>& vertices, float thickness,
                                                      ColorComponents stroke, ColorComponents, const Measure& measure)
{
    const auto& tool = *Tool();
    return Shared::Document::Data::DataPolyLine::CreateNew(
        page, QList<Point2D>(vertices.begin(), vertices.end()), Shared::Types::Numerics::UFloat(thickness), stroke,
        ColorComponents(0u), measure, _measureTotalLength, _measureSegmentLengths,
        DashCopy(tool).value_or(QList<double>()), tool.LinePattern());
}

// Chooses the cloud branch in Redraw; without a tool record the plain preview is used.
bool PolygonTool::PreviewsCloud() const
{
    return Tool() && Tool()->BorderStyle() == Shared::Types::Geometry::Enumerations::BorderStyle::Cloud;
}

int PolygonTool::EraserTarget() const
{
    return static_cast<int>(AnnotationType::Polygon);
}

MultiLineShapeTool::Record PolygonTool::CreateRecord(const std::shared_ptr<Shared::Document::IPage>& page,
                                                     const std::vector<Point2D>& vertices, float thickness,
                                                     ColorComponents stroke, ColorComponents fill,
                                                     const Measure& measure)
{
    const auto& tool = *Tool();
    return Shared::Document::Data::DataPolygon::CreateNew(page, Polygon2D(vertices), tool.BorderStyle(),
                                                          Shared::Types::Numerics::UFloat(thickness), stroke, fill,
                                                          measure, DashCopy(tool).value_or(QList<double>()), false);
}

int CloudToolPolygon::EraserTarget() const
{
    return static_cast<int>(AnnotationType::Polygon);
}

// Puts the loose end exactly on the first vertex once a tap there would finish the shape, so the
// preview shows it closed. The test repeats the one in IsFinishing for tools that finish at the
// start, and the two have to stay in step.
void CloudToolPolygon::OnHoverFeedback(Point2D& point)
{
    if (_vertices.size() >= 3 && Distance(point, _vertices.front()) < VertexRadius())
        point = _vertices.front();
}

// Differs from the polygon tool's record only in the last argument, true here and false there; the
// border style is still the one of the tool record.
MultiLineShapeTool::Record CloudToolPolygon::CreateRecord(const std::shared_ptr<Shared::Document::IPage>& page,
                                                          const std::vector<Point2D>& vertices, float thickness,
                                                          ColorComponents stroke, ColorComponents fill,
                                                          const Measure& measure)
{
    const auto& tool = *Tool();
    return Shared::Document::Data::DataPolygon::CreateNew(page, Polygon2D(vertices), tool.BorderStyle(),
                                                          Shared::Types::Numerics::UFloat(thickness), stroke, fill,
                                                          measure, DashCopy(tool).value_or(QList<double>()), true);
}

} // namespace Kestrova::Controls
