/*
 * Records a freehand stroke of constant width, previews it on a live layer and commits it as a
 * path annotation. Start fixes the style and opens the layer, Apply extends both the point list
 * and the preview, and End smooths the points if the settings ask for it, merges the preview and
 * hands a record to ToolCommit. Reset drops a stroke without committing it. The analytics snapshot
 * has a mutex because CreateAnalyticsTask may read it while another stroke starts; the rest of the
 * stroke state has none.
 */
#include "Kv.Shared.Canvas.Tools/PenTool.h"

#include "Kv.Shared.Canvas.Tools/ToolCommit.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Types/Geometry/CatmullRomSplineUtils.h"
#include "Kv.Shared.Types/Geometry/PathReduction.h"

#include <algorithm>

namespace Kestrova::Shared::Canvas::Tools {

using Document::Data::DataAppearance;
using Document::Data::DataPath;
using Document::Geometry::Elements::Path2D;
using Types::Geometry::Matrix2D;
using Types::Geometry::PathFigure2D;
using Types::Geometry::PathGeometry2D;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
using namespace Types::Geometry::Enumerations;

QColor ToQColor(Types::Color::ColorComponents color)
{
    return QColor(color.Red(), color.Green(), color.Blue(), color.Alpha());
}

namespace {

// Thins a polyline by the keep flags of Douglas–Peucker. Fewer than three points leave nothing
// between the ends to drop, and an empty list would make the last index negative.
std::vector<Point2D> Reduced(const std::vector<Point2D>& points, float tolerance)
{
    if (points.size() < 3)
        return points;
    const auto keep = Types::Geometry::PathReduction::DouglasPeucker(points, 0, static_cast<int32_t>(points.size() - 1),
                                                                     tolerance);
    std::vector<Point2D> result;
    for (size_t i = 0; i < points.size() && i < keep.size(); ++i)
        if (keep[i])
            result.push_back(points[i]);
    return result;
}

// The list must not be empty, since front() seeds the extremes.
Rectangle2D RoundStrokeBounds(const std::vector<Point2D>& points, double thickness)
{
    double minX = points.front().X(), maxX = minX, minY = points.front().Y(), maxY = minY;
    for (const Point2D& p : points) {
        minX = std::min(minX, p.X());
        maxX = std::max(maxX, p.X());
        minY = std::min(minY, p.Y());
        maxY = std::max(maxY, p.Y());
    }
    // Not Union: a rectangle at the origin would count as no bounds.
    const Rectangle2D bounds(minX, minY, maxX, maxY);
    // Round caps and joins reach half the width past every point.
    return bounds.Inflate(thickness);
}

QPainterPath Polyline(const std::vector<Point2D>& points)
{
    QPainterPath path;
    if (points.empty())
        return path;
    path.moveTo(points.front().X(), points.front().Y());
    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i].X(), points[i].Y());
    return path;
}

} // namespace

PenTool::PenTool(std::shared_ptr<Services::ICanvasVisualToolIconService> toolIconService,
                 std::shared_ptr<Services::IInkToolSettings> inkToolSettings,
                 std::shared_ptr<Canvas::Services::Input::IInputTransformerService> inputTransformer,
                 std::shared_ptr<Services::IToolAnalytics> toolAnalytics, std::shared_ptr<Model::KvPdfTool> tool,
                 bool isHighlightMode, EraserFactory eraserFactory)
    : ToolPathBase(std::move(toolIconService), inkToolSettings, std::move(inputTransformer), std::move(eraserFactory)),
      _inkToolSettings(std::move(inkToolSettings)), _toolAnalytics(std::move(toolAnalytics)), _tool(std::move(tool)),
      _isHighlightMode(isHighlightMode)
{
    // The member is tested because the parameter has been moved from by now.
    if (!_inkToolSettings)
        throw Diagnostics::ArgumentNullException(QStringLiteral("inkToolSettings"));
}

std::function<void()> PenTool::CreateAnalyticsTask() const
{
    PenAnalytics analytics;
    {
        std::lock_guard lock(_analyticsMutex);
        analytics = _analytics;
    }
    // The task carries copies and no pointer to the tool, so it may outlive the tool, and a later
    // stroke cannot change what it reports.
    return [service = _toolAnalytics, type = Type(), analytics] {
        if (service)
            service->TrackPenUsed(type, analytics.Color, analytics.Opacity, analytics.Thickness);
    };
}

void PenTool::OnEraserCreated(IEraser& eraser, bool isEraseAll)
{
    // Unless everything is to be erased, the eraser is confined to path annotations.
    if (!isEraseAll)
        eraser.SetTargetType(static_cast<int>(Document::Annotations::AnnotationType::Path));
}

// Works in viewer space so that the tolerances mean the same on screen at any zoom: at a scale of
// 2, the first one, 2.5, spans 1.25 page units. The first pass drops jitter, the spline rounds the
// corners that remain, and the second pass thins the samples the spline added. The matrix must be
// invertible to bring the points back.
std::vector<Point2D> PenTool::SmoothPoints(const std::vector<Point2D>& pagePoints, const Matrix2D& pageToViewer)
{
    if (pagePoints.size() < 3)
        return pagePoints;
    std::vector<Point2D> viewer;
    viewer.reserve(pagePoints.size());
    for (const Point2D& p : pagePoints)
        viewer.push_back(p.Transform(pageToViewer));
    auto reduced = Reduced(viewer, FirstReductionTolerance);
    auto samples = reduced.size() >= 2 ? Types::Geometry::CatmullRomSplineUtils::SubdividePoints(reduced,
                                                                                               SplineSubdivisions)
                                       : reduced;
    auto result = Reduced(samples, SecondReductionTolerance);
    const Matrix2D back = pageToViewer.Inverse();
    for (Point2D& p : result)
        p = p.Transform(back);
    return result;
}

void PenTool::Start(const PointerInput& first)
{
    if (!Page())
        throw std::runtime_error("A stroke needs a page.");
    const auto color = _tool->Color();
    _actualColor = ToQColor(color.WithAlpha(255));
    _actualOpacity = static_cast<float>(_tool->Opacity());
    _actualThickness = static_cast<float>(_tool->Thickness());
    _actualRadius = _actualThickness * 0.5f;
    {
        std::lock_guard lock(_analyticsMutex);
        _analytics = {color.WithAlpha(255), _actualOpacity, _actualThickness};
    }
    _touch = first.Type == PointerType::Touch;
    // There may be no layer; the stroke is then still gathered and committed, without a preview.
    _layerManager = Page()->CreateLiveLayer(_actualOpacity, _isHighlightMode);
    _points.clear();
    _points.push_back(first.Point);
    if (_layerManager) {
        _layerManager->Clear();
        // A dot of the pen's width shows a tap before any movement arrives.
        QPainterPath dot;
        dot.addEllipse(QPointF(first.Point.X(), first.Point.Y()), _actualRadius, _actualRadius);
        _layerManager->Fill(dot, _actualColor);
    }
}

void PenTool::Apply(const std::vector<PointerInput>& inputs)
{
    // _points is empty outside a stroke, so input that comes before Start or after End is ignored.
    if (_points.empty() || inputs.empty())
        return;
    QPainterPath segment;
    // Begins at the last known point, so the new piece joins the one already painted.
    segment.moveTo(_points.back().X(), _points.back().Y());
    for (const PointerInput& input : inputs) {
        _points.push_back(input.Point);
        segment.lineTo(input.Point.X(), input.Point.Y());
    }
    if (_layerManager)
        _layerManager->Stroke(segment, _actualColor, _actualThickness);
}

void PenTool::End(const PointerInput&)
{
    auto page = Page();
    // Taking the points out ends the stroke for Apply, whichever way this method returns.
    std::vector<Point2D> points = std::move(_points);
    _points.clear();
    if (!page || points.empty()) {
        FinishLayer();
        return;
    }
    const auto strokeColor = _tool->Color().WithOpacity(Types::Numerics::ProportionF(_actualOpacity));
    const float thickness = _actualThickness;
    if (_inkToolSettings->IsInkSmoothing())
        points = SmoothPoints(points, page->PageToViewer());
    // A tap has one point; doubling it makes a zero-length line, which the round caps set below
    // show as a dot.
    if (points.size() == 1)
        points.push_back(points.front());

    const Rectangle2D bounds = RoundStrokeBounds(points, thickness);
    // The negated comparisons reject NaN as well. Such a stroke is dropped, and _lastCommit keeps
    // its earlier value.
    if (!(static_cast<double>(bounds.Width()) > 0) || !(static_cast<double>(bounds.Height()) > 0)) {
        FinishLayer();
        return;
    }
    auto geometry = std::make_shared<PathGeometry2D>(PathFigure2D::CreateAsLines(points, 0));
    geometry->SetFillRule(FillRule2D::Nonzero);

    // Smoothing may have moved the line, so the preview is redrawn from the final points before it
    // is merged.
    if (_layerManager) {
        _layerManager->Clear();
        _layerManager->Stroke(Polyline(points), _actualColor, thickness);
    }
    auto record = std::make_shared<DataPath>();
    record->SetPage(page->DocumentPage());
    record->SetBounds(bounds);
    record->SetStrokeColor(strokeColor);
    record->SetStrokeThickness(Types::Numerics::UFloat(std::max(0.0f, thickness)));
    record->SetInkPaths(geometry);
    record->SetIsHighlightMode(_isHighlightMode);
    if (_layerManager) {
        _layerManager->SetBounds(bounds);
        _layerManager->Merge();
    }
    FinishLayer();

    const bool highlight = _isHighlightMode;
    // The callback captures values and the shared geometry instead of the tool, whose fields the
    // next stroke overwrites.
    _lastCommit = ToolCommit::AddAnnotation(page, record, bounds, [geometry, strokeColor, thickness, bounds,
                                                                   highlight](Document::Data::DataMarkupBase& made) {
        auto path = std::make_shared<Path2D>();
        path->SetData(geometry);
        path->SetStroke(strokeColor);
        path->SetStrokeThickness(Types::Numerics::UFloat(std::max(0.0f, thickness)));
        path->SetStartCap(CapStyle::Round);
        path->SetEndCap(CapStyle::Round);
        path->SetLineJoin(LineJoin::Round);
        path->SetBlendMode(highlight ? BlendMode2D::Multiply : BlendMode2D::Normal);
        made.SetAppearance(std::make_shared<DataAppearance>(bounds, path));
    });
}

void PenTool::Reset()
{
    FinishLayer();
    _points.clear();
}

void PenTool::FinishLayer()
{
    // Moving the pointer out first means that a nested call finds no layer, so Finish is called
    // once per layer.
    if (auto layer = std::move(_layerManager))
        layer->Finish();
    _layerManager.reset();
}

} // namespace Kestrova::Shared::Canvas::Tools
