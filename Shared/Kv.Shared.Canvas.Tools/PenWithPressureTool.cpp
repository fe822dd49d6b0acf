/*
 * Draws pen and highlighter strokes whose outline can follow pressure, and turns a stroke that
 * ends in a hold into a straight line. DetermineHandler passes touch to a separate pen; for other
 * input Start builds a BlobInk, Apply feeds it and paints the returned pieces, and End commits
 * either a line or the freehand outline. A single-shot timer, restarted by movement, and three
 * flags carry the hold decision between these methods. The analytics snapshot is guarded by a
 * mutex, and the build callback of CommitFreehand, which runs off the UI thread, takes the blob
 * with it.
 */
#include "Kv.Shared.Canvas.Tools/PenWithPressureTool.h"

#include "Kv.Shared.Canvas.Tools/CustomCursorExtensions.h"
#include "Kv.Shared.Canvas/Services/Snapping/SnappingService.h"
#include "Kv.Shared.Canvas.Tools/Inking/CircleInkBrush.h"
#include "Kv.Shared.Canvas.Tools/Inking/QuadInkBrush.h"
#include "Kv.Shared.Canvas.Tools/ToolCommit.h"
#include "Kv.Shared.Canvas/Geometry/PathReceiver.h"
#include "Kv.Shared.Canvas/Inking/Utility.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataLine.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"

#include <numbers>

namespace Kestrova::Shared::Canvas::Tools {

using Diagnostics::ArgumentNullException;
using Diagnostics::Logging::Logger;
using Document::Data::DataAppearance;
using Document::Data::DataLine;
using Document::Data::DataPath;
using Document::Geometry::Elements::Path2D;
using Types::Geometry::Matrix2D;
using Types::Geometry::PathFigure2D;
using Types::Geometry::PathGeometry2D;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
using namespace Types::Geometry::Enumerations;

// A maximum scale that is zero, negative or NaN falls back to 8, which keeps it usable for the
// flattening tolerance that Start derives from it.
PenWithPressureTool::PenWithPressureTool(std::shared_ptr<Services::ICanvasVisualToolIconService> toolIconService,
                                         std::shared_ptr<Services::IInkToolSettings> inkToolSettings,
                                         std::shared_ptr<Canvas::Services::Input::IInputTransformerService> inputTransformer,
                                         std::shared_ptr<Services::IToolAnalytics> toolAnalytics,
                                         std::shared_ptr<Model::KvPdfTool> tool, PenFactory penFactory,
                                         EraserFactory eraserFactory, bool isHighlightMode, double maximumScale)
    : ToolPathBase(std::move(toolIconService), inkToolSettings, std::move(inputTransformer), std::move(eraserFactory)),
      _inkToolSettings(std::move(inkToolSettings)), _toolAnalytics(std::move(toolAnalytics)), _tool(std::move(tool)),
      _penFactory(std::move(penFactory)), _isHighlightMode(isHighlightMode),
      _maximumScale(maximumScale > 0 ? maximumScale : 8.0)
{
    // Checking here lets later code use the settings, the analytics service and the factory
    // without null tests.
    if (!_inkToolSettings)
        throw ArgumentNullException(QStringLiteral("inkToolSettings"));
    if (!_toolAnalytics)
        throw ArgumentNullException(QStringLiteral("toolAnalytics"));
    if (!_penFactory)
        throw ArgumentNullException(QStringLiteral("penFactory"));
}

PenWithPressureTool::~PenWithPressureTool()
{
    if (_inkStrokesGrouper)
        _inkStrokesGrouper->Dispose();
}

// Halves the tip's width and shears it, combined with a turn by the negated page rotation in
// radians, which counters that rotation: 90 degrees becomes -π/2.
Matrix2D PenWithPressureTool::HighlighterBrushTransform(double pageRotationDegrees)
{
    return Matrix2D(0.5, 0.0, 0.1, 1.0, 0.0, 0.0, Types::Geometry::TransformationMode::Scale) * Matrix2D::CreateRotation(-pageRotationDegrees * std::numbers::pi / 180.0);
}

// A quarter of a unit at the greatest zoom, brought back to page units. Start passes 96 and twice
// the maximum scale, so a maximum of 8 gives 0.25 / 16 = 0.015625. A scale that is not positive
// gives plain 0.25 instead of a division by zero.
float PenWithPressureTool::ComputeFlatteningTolerance(double dpi, double maximumZoom)
{
    const double scale = dpi / 96.0 * maximumZoom;
    return static_cast<float>(scale > 0 ? 0.25 / scale : 0.25);
}

int PenWithPressureTool::ToolCursorType() const
{
    return _isHighlightMode ? static_cast<int>(CustomCursorType::Highlight) : ArrowCursor;
}

bool PenWithPressureTool::ProcessPointerMoved(IToolInput& input)
{
    // Replaces nothing but the arrow, so a cursor set for another reason stays.
    if (_isHighlightMode && input.WindowCursor() == ArrowCursor)
        input.SetWindowCursor(ToolCursorType());
    return false;
}

std::function<void()> PenWithPressureTool::CreateAnalyticsTask() const
{
    PenAnalytics analytics;
    {
        std::lock_guard lock(_analyticsMutex);
        analytics = _analytics;
    }
    return [service = _toolAnalytics, type = Type(), analytics] {
        service->TrackPenUsed(type, analytics.Color, analytics.Opacity, analytics.Thickness);
    };
}

void PenWithPressureTool::OnEraserCreated(IEraser& eraser, bool isEraseAll)
{
    eraser.SetUseRelativeRadius(false);
    // Without global partial erase the factor is 1 and the eraser is as thick as the pen.
    const double factor = _inkToolSettings->GlobalPartialErase() ? CalculateScale(_tool->Thickness()) : 1.0;
    eraser.SetThickness(static_cast<float>(_tool->Thickness() * factor));
    eraser.SetIsPartialErase(true);
    if (!isEraseAll)
        eraser.SetTargetType(static_cast<int>(Document::Annotations::AnnotationType::Path));
}

// Null leaves the input with this tool. Touch goes to a pen that the factory makes on first use
// and that _activePenTool keeps owning. Start relies on this diversion and throws on touch.
ToolBase* PenWithPressureTool::DetermineHandler(IToolInput& input)
{
    if (input.Type() != PointerType::Touch)
        return nullptr;
    if (!_activePenTool)
        _activePenTool = _penFactory(_tool, _isHighlightMode);
    return _activePenTool.get();
}

void PenWithPressureTool::Start(const PointerInput& first)
{
    if (first.Type == PointerType::Touch)
        throw Diagnostics::InvalidOperationException(
            QStringLiteral("Do not use PenWithPressureTool when in touch mode."));
    auto page = Page();
    if (!page)
        throw std::runtime_error("A stroke needs a page.");
    _actualOpacity = static_cast<float>(_tool->Opacity());
    _actualColor = ToQColor(_tool->Color().WithAlpha(255));
    _actualThickness = static_cast<float>(_tool->Thickness());
    _firstPoint = _lastPoint = first.Point;
    {
        std::lock_guard lock(_analyticsMutex);
        _analytics = {_tool->Color().WithAlpha(255), _actualOpacity, _actualThickness};
    }

    std::shared_ptr<Inking::IInkBrush> brush;
    if (_isHighlightMode) {
        auto quad = std::make_shared<Inking::QuadInkBrush>();
        quad->SetBrushTransform(HighlighterBrushTransform(page->RotationDegrees()));
        brush = std::move(quad);
    } else {
        brush = std::make_shared<Inking::CircleInkBrush>();
    }
    auto blob = std::make_shared<Inking::BlobInk>();
    blob->SetStrokeThickness(_actualThickness);
    // Pressure needs both a pen type that uses it and a real pen; for a mouse it stays off.
    blob->SetEnablePressure(_tool->PenType() != Model::PenType::Standard && first.Type == PointerType::Pen);
    blob->SetFlatteningTolerance(ComputeFlatteningTolerance(96, 2 * _maximumScale));
    blob->SetInkBrush(std::move(brush));
    blob->SetMinimumPressure(_isHighlightMode ? HighlighterMinimumPressure : PenMinimumPressure);
    // Done before _blobInk is replaced, so a throw here does not leave the member pointing at a
    // half-started stroke.
    const Inking::InkGeometry piece = blob->Start(first);

    _layerManager = page->CreateLiveLayer(_actualOpacity, _isHighlightMode);
    _blobInk = std::move(blob);
    // The reset destroys the timer and clears the flags of the previous stroke, so it has to come
    // before the new timer starts.
    ResetState();
    StartInkTriggerTimer();
    if (_layerManager) {
        _layerManager->Clear();
        _layerManager->Fill(piece.ToPainterPath(), _actualColor);
    }
}

// Keeps exceptions from reaching the caller: a failed batch is logged, and the stroke can go on
// with the next one.
void PenWithPressureTool::Apply(const std::vector<PointerInput>& inputs)
{
    try {
        ApplyPoints(inputs);
    } catch (...) {
        Logger::WithException(std::current_exception())
            .WithProperty(QStringLiteral("AreInputsNull"), false)
            .WithProperty(QStringLiteral("EnablePressure"), _blobInk && _blobInk->EnablePressure())
            .WithProperty(QStringLiteral("StrokeThickness"), _blobInk ? _blobInk->StrokeThickness() : 0.0f)
            .WithProperty(QStringLiteral("IsHighlightMode"), _isHighlightMode)
            .AsError(QStringLiteral("Failed to apply ink"))
            .Write();
    }
}

// Feeds a batch to the blob and runs the hold detection. A batch that moves far enough restarts
// the timer, until the timer has fired. After that the first slow batch settles, in _forceNoLine,
// whether the stroke may become a line, and later slow ones draw the line preview. The distance
// constants are divided by the zoom because points are in page units: at zoom 2, half the page
// distance covers the same way on screen.
void PenWithPressureTool::ApplyPoints(const std::vector<PointerInput>& inputs)
{
    if (!_blobInk) {
        Logger::AsError(QStringLiteral("_blobInk is null when applying points."))
            .WithProperty(QStringLiteral("LayerManagerNull"), _layerManager == nullptr)
            .WithProperty(QStringLiteral("IsHighlightMode"), _isHighlightMode)
            .Write();
        return;
    }
    // back() below needs an element; Apply catches this and logs it.
    if (inputs.empty())
        throw std::invalid_argument("An empty batch of points.");
    _blobInk->SetStrokeThickness(static_cast<float>(_tool->Thickness()));
    const Point2D p = inputs.back().Point;
    const double dMove = static_cast<double>(_lastPoint.DistanceTo(p));
    // Stored after dMove is measured, which needs the previous point; LineEnd reads it later.
    _lastPoint = p;
    const double dStart = static_cast<double>(_firstPoint.DistanceTo(p));
    const double zoom = Page() && Page()->Scale() > 0 ? Page()->Scale() : 1.0;

    if (dMove >= MinimumDeltaForTimeReset / zoom) {
        if (!_timerTicked) {
            StopInkTriggerTimer();
            StartInkTriggerTimer();
        }
    } else if (_timerTicked) {
        if (!_fallThroughFlag) {
            _fallThroughFlag = true;
            // Being too close to the start, or a pen without ink to line, rules the line out for
            // the rest of the stroke.
            _forceNoLine = dStart < MinimumDistanceForLineTrigger / zoom || !_tool->IsInkToLine();
        } else if (!_forceNoLine) {
            PreviewLine();
        }
    }

    // The blob gets the points in line mode as well; what is skipped then is the painting.
    const auto piece = _blobInk->Apply(inputs);
    if (!piece)
        return;
    if (IsLineMode()) {
        // The straight line replaces the freehand preview.
        FinishLayer();
        return;
    }
    if (_layerManager)
        _layerManager->Fill(piece->ToPainterPath(), _actualColor);
}

void PenWithPressureTool::PreviewLine()
{
    const auto page = Page();
    if (!page)
        return;
    // Made at the first preview and reused, so later previews redraw the line on the same layer.
    if (!_linePreview)
        _linePreview = page->CreateLiveLayer(_actualOpacity, _isHighlightMode);
    if (!_linePreview)
        return;
    const double width = _blobInk->StrokeThickness() / (_isHighlightMode ? 2.0 : 1.0);
    const Point2D end = LineEnd();
    QPainterPath line;
    line.moveTo(_firstPoint.X(), _firstPoint.Y());
    line.lineTo(end.X(), end.Y());
    _linePreview->Clear();
    _linePreview->Stroke(line, _actualColor, width);
}

Point2D PenWithPressureTool::LineEnd() const
{
    // Within a few degrees of a principal direction the line takes it.
    return Canvas::Services::Snapping::SnappingService::SnapEndToAngle(_firstPoint, _lastPoint);
}

void PenWithPressureTool::FinishLinePreview()
{
    if (auto layer = std::move(_linePreview))
        layer->Finish();
    _linePreview.reset();
}

void PenWithPressureTool::OnHoldTimerTicked()
{
    // Records the hold and nothing more. ApplyPoints or End decides what it means, because that
    // depends on where the pointer is by then.
    _timerTicked = true;
    if (_timer)
        _timer->stop();
}

void PenWithPressureTool::StartInkTriggerTimer()
{
    if (_timer)
        _timer->stop();
    _timer = std::make_unique<QTimer>();
    _timer->setSingleShot(true);
    _timer->setInterval(SmartInkHoldTimeInMilleseconds);
    QTimer* timer = _timer.get();
    // The timer belongs to the tool and the connection ends with it, so capturing this needs no
    // context object. The pointer test ignores a timeout from a timer that has been replaced.
    QObject::connect(timer, &QTimer::timeout, [this, timer] {
        if (_timer.get() == timer)
            OnHoldTimerTicked();
    });
    _timer->start();
}

// A hold already recorded in _timerTicked survives this; ResetState is what clears it.
void PenWithPressureTool::StopInkTriggerTimer()
{
    if (_timer)
        _timer->stop();
}

// Clears the hold detection alone; the blob and the layers are left to Start, End and Reset.
void PenWithPressureTool::ResetState()
{
    StopInkTriggerTimer();
    _timer.reset();
    _timerTicked = false;
    _forceNoLine = false;
    _fallThroughFlag = false;
}

void PenWithPressureTool::FinishLayer()
{
    if (auto layer = std::move(_layerManager))
        layer->Finish();
    _layerManager.reset();
}

void PenWithPressureTool::End(const PointerInput&)
{
    if (!_blobInk)
        return;
    auto page = Page();
    // A fired timer without a later slow batch: the line is decided now, by
    // the same rule, so a pen with ink to line off or near its start stays
    // freehand.
    if (_timerTicked && !_fallThroughFlag) {
        const double zoom = page && page->Scale() > 0 ? page->Scale() : 1.0;
        _fallThroughFlag = true;
        _forceNoLine = static_cast<double>(_firstPoint.DistanceTo(_lastPoint)) < MinimumDistanceForLineTrigger / zoom
            || !_tool->IsInkToLine();
    }
    // Needs a fired timer and no veto, so a pen lifted before the hold time stays freehand.
    const bool lineMode = _timerTicked && !_forceNoLine;
    StopInkTriggerTimer();
    _timer.reset();
    FinishLinePreview();
    if (!page) {
        // Without a page the stroke cannot be stored; Reset also disposes the blob.
        Reset();
        return;
    }
    if (!_isHighlightMode && page->DataEditor()) {
        // Made on the first pen stroke that has an editor, since it needs one, and kept for later
        // strokes. Highlighter strokes take no part in the grouping.
        if (!_inkStrokesGrouper)
            _inkStrokesGrouper = std::make_shared<InkStrokesGrouper>(_inkToolSettings, page->DataEditor());
        _inkStrokesGrouper->ResetTimer();
    }
    const auto strokeColor = _tool->Color().WithOpacity(Types::Numerics::ProportionF(_actualOpacity));
    if (lineMode) {
        // The freehand preview is finished without a merge, because the line takes its place.
        // CommitLine still reads the blob's thickness, so the blob is released afterwards.
        FinishLayer();
        CommitLine(page, strokeColor);
        _blobInk.reset();
        return;
    }
    const Rectangle2D bounds = _blobInk->Bounds();
    // A stroke without area, or with NaN bounds, is dropped without a commit.
    if (!(static_cast<double>(bounds.Width()) > 0) || !(static_cast<double>(bounds.Height()) > 0)) {
        FinishLayer();
        _blobInk.reset();
        return;
    }
    if (_layerManager) {
        _layerManager->SetBounds(bounds);
        _layerManager->Merge();
    }
    FinishLayer();
    CommitFreehand(page, strokeColor, bounds);
}

// Stores the held stroke as a straight line from the first point to LineEnd(). A highlighter's
// line becomes a path with flat caps and Multiply blending, at half the thickness, so 20 gives 10;
// a pen's line becomes a DataLine at full thickness.
void PenWithPressureTool::CommitLine(const std::shared_ptr<IToolPage>& page, Types::Color::ColorComponents strokeColor)
{
    const Point2D end = LineEnd();
    const float w = _blobInk->StrokeThickness() / (_isHighlightMode ? 2.0f : 1.0f);
    if (_isHighlightMode) {
        auto geometry = std::make_shared<PathGeometry2D>(PathFigure2D::CreateLine(Types::Geometry::Line2D(_firstPoint, end)));
        // Flat caps reach only sideways; the bounds are the segment's grown
        // by half the width all round, which covers them.
        Rectangle2D bounds = Rectangle2D(_firstPoint, end).Inflate(w);
        auto record = std::make_shared<DataPath>();
        record->SetPage(page->DocumentPage());
        record->SetInkPaths(geometry);
        record->SetStrokeColor(strokeColor);
        record->SetStrokeThickness(Types::Numerics::UFloat(w));
        record->SetIsHighlightMode(true);
        record->SetBounds(bounds);
        _lastCommit = ToolCommit::AddAnnotation(page, record, bounds, [geometry, strokeColor, w, bounds](
                                                                          Document::Data::DataMarkupBase& made) {
            auto path = std::make_shared<Path2D>();
            // Zero has no alpha, so the fill is transparent and the stroke alone is painted.
            path->SetFill(Types::Color::ColorComponents(0u));
            path->SetStroke(strokeColor);
            path->SetStrokeThickness(Types::Numerics::UFloat(w));
            path->SetBlendMode(BlendMode2D::Multiply);
            path->SetData(geometry);
            path->SetStartCap(CapStyle::Flat);
            path->SetEndCap(CapStyle::Flat);
            path->SetLineJoin(LineJoin::Round);
            made.SetAppearance(std::make_shared<DataAppearance>(bounds, path));
        });
        return;
    }
    auto line = DataLine::CreateNew(page->DocumentPage(), Types::Geometry::Line2D(_firstPoint, end), LineEndStyle::None,
                                    LineEndStyle::None, Document::Enumerations::LinePattern::None, QList<double>{},
                                    Types::Numerics::UFloat(w), strokeColor, strokeColor, std::nullopt);
    const Rectangle2D bounds = line ? line->Bounds() : Rectangle2D(_firstPoint, end).Inflate(w);
    _lastCommit = ToolCommit::AddAnnotation(page, line, bounds);
}

// Stores the freehand stroke in two steps: the record gets its bounds and style at once, while the
// build callback makes the outline and the centre line. _blobInk is moved into that callback, so
// the tool holds no blob afterwards, and ApplyPoints logs and ignores points that still arrive.
void PenWithPressureTool::CommitFreehand(const std::shared_ptr<IToolPage>& page,
                                         Types::Color::ColorComponents strokeColor, const Rectangle2D& bounds)
{
    auto record = std::make_shared<DataPath>();
    record->SetPage(page->DocumentPage());
    record->SetBounds(bounds);
    record->SetStrokeColor(strokeColor);
    record->SetStrokeThickness(Types::Numerics::UFloat(std::max(0.0f, _actualThickness)));
    record->SetIsHighlightMode(_isHighlightMode);
    const bool highlight = _isHighlightMode;
    const float thickness = _actualThickness;
    // Taken now, so that the added callback needs no access to the tool. It is null when there is
    // no grouper.
    auto collect = _inkStrokesGrouper ? _inkStrokesGrouper->Collector() : nullptr;
    // The union of the pieces runs here, off the UI thread.
    auto build = [blob = std::move(_blobInk), strokeColor, bounds, highlight,
                  thickness](Document::Data::DataMarkupBase& made) {
        // The cast is unchecked: build relies on being given a DataPath, as record is.
        auto& path = static_cast<DataPath&>(made);
        const Inking::InkGeometry outline = blob->End();
        // The ink path is the centre line, not the outline; an empty figure takes its place when
        // the blob has no polyline.
        auto centre = std::make_shared<PathGeometry2D>(blob->Polyline() ? blob->Polyline()->Reduce(OutlineReduction)
                                                                        : std::make_shared<PathFigure2D>());
        centre->SetFillRule(FillRule2D::Nonzero);
        path.SetInkPaths(centre);
        auto element = std::make_shared<Path2D>();
        element->SetBlendMode(highlight ? BlendMode2D::Multiply : BlendMode2D::Normal);
        std::shared_ptr<PathGeometry2D> data;
        if (!outline.IsEmpty()) {
            const QPainterPath polygons = outline.ToPainterPath();
            // A throw and a null result lead to the same fallback, the reduced polygons, so a
            // smoothing failure does not lose the stroke.
            try {
                data = Canvas::Inking::Utility::SmoothOutline(polygons, QSizeF(thickness, thickness));
            } catch (...) {
                Logger::Write(std::current_exception(), true, QStringLiteral("Smoothing a pen outline"));
            }
            if (!data) {
                Logger::AsWarning(QStringLiteral("The ink library could not smooth a pen outline; it keeps its polygons."))
                    .Write();
                data = Geometry::PathReceiver::Receive(polygons)->Reduce(OutlineReduction);
            }
        }
        // The outline already holds the varying width, so it is filled and its stroke width is
        // zero; a wider one would thicken the ink.
        if (data && !data->Figures().empty()) {
            element->SetFill(strokeColor);
            element->SetStroke(strokeColor);
            element->SetStrokeThickness(Types::Numerics::UFloat(0.0f));
            element->SetData(data);
        } else {
            // No outline: the centre line stroked at the nominal width keeps
            // the stroke.
            Logger::AsWarning(QStringLiteral("The stroke's outline is empty; it is stored as its centre line.")).Write();
            element->SetStroke(strokeColor);
            element->SetStrokeThickness(Types::Numerics::UFloat(std::max(0.0f, thickness)));
            element->SetStartCap(CapStyle::Round);
            element->SetEndCap(CapStyle::Round);
            element->SetLineJoin(LineJoin::Round);
            element->SetData(centre);
        }
        made.SetAppearance(std::make_shared<DataAppearance>(bounds, element));
    };
    auto added = [collect, highlight](const ToolCommit::Markup& markup) {
        // Highlighter strokes are kept from the collector, even if a grouper exists.
        if (!highlight && collect)
            collect({markup});
    };
    _lastCommit = ToolCommit::AddAnnotation(page, record, bounds, std::move(build), std::move(added));
}

// Abandons the stroke without a commit. Each part may be absent, so this can be called when no
// stroke is running.
void PenWithPressureTool::Reset()
{
    if (_blobInk)
        _blobInk->Dispose();
    _blobInk.reset();
    FinishLayer();
    FinishLinePreview();
    ResetState();
    // The grouper stays for later strokes; its timer alone is stopped.
    if (_inkStrokesGrouper)
        _inkStrokesGrouper->StopInkTriggerTimer();
}

} // namespace Kestrova::Shared::Canvas::Tools
