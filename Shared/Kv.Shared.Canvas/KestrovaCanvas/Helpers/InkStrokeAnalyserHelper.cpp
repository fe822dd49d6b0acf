/*
 * Turns a held pen stroke into a shape or a straight line, previewed while the pen is down and
 * kept as a markup when the stroke ends. StartInk clears the state and starts a hold timer, which
 * larger moves restart until it ticks. The tick only raises a flag; the work is done in later
 * ContinueInk calls where the pen has barely moved, first judging the stroke and then drawing. Pen
 * positions and markups are in page units, while _inkShape holds page units times the scale.
 * EndInk prefers the shape markup to a line.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/InkStrokeAnalyserHelper.h"

#include "Kv.Shared.Canvas/Inking/MicrosoftInk.h"
#include "Kv.Shared.Canvas/Services/Geometry/PainterPathConversion.h"
#include "Kv.Shared.Canvas/Services/Snapping/ISnappingService.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataEllipse.h"
#include "Kv.Shared.Document/Data/DataLine.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Document/Data/DataPolygon.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Types/Geometry/Ellipse2D.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"

#include <cmath>
#include <numbers>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers {

using Diagnostics::Logging::Logger;
using Types::Color::ColorComponents;
using Types::Geometry::Matrix2D;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;

namespace {

constexpr double AnalyserPi = std::numbers::pi;

double VectorAngle(Point2D v)
{
    return std::atan2(v.Y(), v.X());
}

ColorComponents WithoutAlpha(ColorComponents c)
{
    return ColorComponents(c.Value() & 0x00FFFFFFu);
}

// points must not be empty. The rectangle starts on the first point, so the origin is not pulled
// into the bounds.
Rectangle2D BoundsOf(const std::vector<Point2D>& points)
{
    Rectangle2D r(points.front(), points.front());
    for (const auto& p : points)
        r = r.Union(p);
    return r;
}

std::vector<Point2D> Mapped(const std::vector<Point2D>& points, const Matrix2D& m)
{
    std::vector<Point2D> out;
    out.reserve(points.size());
    for (const auto& p : points)
        out.push_back(p.Transform(m));
    return out;
}

} // namespace

InkStrokeAnalyserHelper::InkStrokeAnalyserHelper(std::shared_ptr<Services::Snapping::ISnappingService> snappingService)
    : _snappingService(std::move(snappingService))
{
    if (!_snappingService)
        throw Diagnostics::ArgumentNullException(QStringLiteral("snappingService"));
}

// The timer's callback captures this, so it has to be disconnected before the object goes.
InkStrokeAnalyserHelper::~InkStrokeAnalyserHelper()
{
    StopInkTriggerTimer();
}

// Callers divide by the result, so a missing manager and a zero, negative or non-finite scale all
// give 1.
double InkStrokeAnalyserHelper::Scale() const
{
    const double s = _manager ? _manager->Scale() : 1.0;
    return s > 0 && std::isfinite(s) ? s : 1.0;
}

// Has to run before StartInk stores its points, since it empties _inkPointsForAnalysis. The timer
// and the pen positions are left to the caller.
void InkStrokeAnalyserHelper::ClearState()
{
    _timerTicked = false;
    _shapeAnalysisDone = false;
    _shapeFallThroughOverride = false;
    _forceNoLine = false;
    _showLine = false;
    _inkShape.reset();
    _markup.reset();
    _analysedShapeMarkup.reset();
    _inkPointsForAnalysis.clear();
}

void InkStrokeAnalyserHelper::StartInk(const std::vector<InkPoint>& inkPoints)
{
    if (inkPoints.empty()) {
        Logger::AsWarning(QStringLiteral("A stroke started without points; smart ink ignores it.")).Write();
        return;
    }
    ClearState();
    _firstPoint = _lastPoint = _analysisPoint = inkPoints.front().Position;
    for (const auto& p : inkPoints)
        _inkPointsForAnalysis.push_back(p.Position);
    StartInkTriggerTimer();
}

void InkStrokeAnalyserHelper::StartInkTriggerTimer()
{
    StopInkTriggerTimer();
    _smartInkTriggerTimer = std::make_unique<QTimer>();
    _smartInkTriggerTimer->setSingleShot(true);
    _smartInkTriggerTimer->setInterval(SmartInkHoldTime);
    QObject::connect(_smartInkTriggerTimer.get(), &QTimer::timeout, [this] { OnTimerTick(); });
    _smartInkTriggerTimer->start();
}

void InkStrokeAnalyserHelper::StopInkTriggerTimer()
{
    if (!_smartInkTriggerTimer)
        return;
    // The timer object is kept: OnTimerTick gets here from inside its timeout signal, and
    // destroying it then would remove the sender during its own call.
    _smartInkTriggerTimer->disconnect();
    _smartInkTriggerTimer->stop();
}

void InkStrokeAnalyserHelper::OnTimerTick()
{
    _timerTicked = true;
    StopInkTriggerTimer();
}

// Each call is a rest or a move, judged by the first point of the batch against that of the
// previous one. After the tick the first rest analyses the shape and settles whether a line is
// allowed; the following rests draw.
void InkStrokeAnalyserHelper::ContinueInk(const std::vector<InkPoint>& inkPoints, const IInkProvider* provider)
{
    if (inkPoints.empty()) {
        Logger::AsWarning(QStringLiteral("A stroke update came without points; smart ink ignores it.")).Write();
        return;
    }
    const Point2D p = inkPoints.front().Position;
    const double dLast = static_cast<float>((p - _lastPoint).Length());
    _lastPoint = p;
    const double dFirst = static_cast<float>((p - _firstPoint).Length());
    if (!provider || !_manager)
        return;
    const double scale = Scale();
    // The limit is in screen units: at scale 2 the pen may move only half as far in page units and
    // still count as resting.
    if (dLast < MinimumDeltaForTimeReset / scale) {
        if (!_timerTicked)
            return;
        if (provider->IsInkToShape()) {
            if (!_shapeAnalysisDone) {
                AnalyseShape();
            } else if (_inkShape) {
                DrawShapeOverlay(*provider);
                _showLine = true;
            }
        }
        // Without a shape, the first pass only records whether a line is allowed, and the line is
        // drawn from the next pass on. A pen still close to its first point gets none.
        if (!_inkShape) {
            if (_shapeFallThroughOverride) {
                if (provider->IsInkToLine() && !_forceNoLine) {
                    DrawInkOverlay(*provider);
                    _showLine = true;
                } else {
                    _showLine = false;
                }
            } else {
                _shapeFallThroughOverride = true;
                _forceNoLine = dFirst < MinimumDistanceForLineTrigger / scale || !provider->IsInkToLine();
            }
        }
        return;
    }
    // Moving before the tick collects the whole batch and restarts the hold. After the tick the
    // points are frozen, so later movement adjusts the recognised shape and does not alter what is
    // recognised.
    if (!_timerTicked) {
        for (const auto& point : inkPoints)
            _inkPointsForAnalysis.push_back(point.Position);
        StartInkTriggerTimer();
    }
}

void InkStrokeAnalyserHelper::AnalyseShape()
{
    // Set ahead of the size check, so the analysis runs once per stroke whatever its outcome.
    _shapeAnalysisDone = true;
    if (_inkPointsForAnalysis.size() < 2)
        return;
    // The recogniser sees the stroke at screen size.
    const double s = Scale();
    InkDrawing drawing = InkShapeRecognizer::Recognize(Mapped(_inkPointsForAnalysis, Matrix2D::CreateScale(s, s, {})));
    if (InkShapeRecognizer::IsAccepted(drawing.DrawingKind)) {
        Logger::AsVerbose(QStringLiteral("Ink recognizer recognized: ") + ToString(drawing.DrawingKind)).Write();
        _inkShape = std::move(drawing);
        // Pen position at recognition, in page units. DrawShapeOverlay measures later scaling and
        // rotation from it.
        _analysisPoint = _lastPoint;
        if (_manager)
            _manager->Invalidate();
    } else {
        _inkShape.reset();
    }
    StopInkTriggerTimer();
}

// Rebuilds the record from the recognised points and the current pen position on each call, so
// scaling and rotation do not add up from one preview to the next.
void InkStrokeAnalyserHelper::DrawShapeOverlay(const IInkProvider& provider)
{
    if (!_inkShape || !_manager || _inkShape->Points.empty())
        return;
    _forceNoLine = false;
    _shapeFallThroughOverride = true;
    const InkDrawingAttributes attributes = provider.GetDrawingAttributes({});
    const double s = Scale();
    const Matrix2D toPage = Matrix2D::CreateScale(1 / s, 1 / s, {});
    const std::vector<Point2D> P = Mapped(_inkShape->Points, toPage);
    const Point2D C = BoundsOf(P).Center();
    // The size follows the pen's distance from the centre: 50 at recognition and 75 now give k =
    // 1.5.
    const double r = (C - _lastPoint).Length();
    const double fromCentre = (C - _analysisPoint).Length();
    // A pen resting on the centre keeps the size.
    double k = fromCentre > 0 ? r / fromCentre : 1.0;
    if (std::abs(k - 1) < ScaleSnappingOffset)
        k = 1;
    const double a = VectorAngle(C - _lastPoint) - VectorAngle(C - _analysisPoint);

    const auto page = _manager->DocumentPage();
    const Types::Numerics::UFloat thickness(static_cast<float>(std::max(0.0, attributes.Size.width())));
    const ColorComponents stroke = attributes.Color;
    const ColorComponents fill = WithoutAlpha(stroke);
    std::shared_ptr<Document::Data::DataMarkupBase> record;
    const auto polygon = [&](std::vector<Point2D> corners) {
        return Document::Data::DataPolygon::CreateNew(page, Types::Geometry::Polygon2D(std::move(corners)),
                                                      Types::Geometry::Enumerations::BorderStyle::None, thickness,
                                                      stroke, fill, std::nullopt, {}, false);
    };
    switch (_inkShape->DrawingKind) {
    case InkDrawingKind::Circle:
        // The radius is the pen's distance itself, so the outline passes through the pen and k is
        // not needed.
        record = Document::Data::DataEllipse::CreateFromEllipse(
            page, Types::Geometry::Ellipse2D(C, Types::Numerics::UDouble(r), Types::Numerics::UDouble(r)), thickness,
            stroke, fill, {});
        break;
    case InkDrawingKind::Ellipse: {
        std::vector<Point2D> q(_inkShape->RotatedBounds.begin(), _inkShape->RotatedBounds.end());
        q = Mapped(q, toPage);
        // Direction in degrees from box corner 0 to the centre, which tells whether u lies across
        // or upright. Half axes of 40 and 30 give about 37 with u horizontal, so rx is 40. With u
        // vertical they give about 127, and the sides swap so that rx is 30.
        const double K = VectorAngle(C - q[0]) * 180 / AnalyserPi;
        const double q01 = (q[1] - q[0]).Length() / 2, q12 = (q[2] - q[1]).Length() / 2;
        const bool turned = K > 80 || K < -20;
        const double rx = (turned ? q12 : q01) * k, ry = (turned ? q01 : q12) * k;
        record = Document::Data::DataEllipse::CreateFromEllipse(
            page, Types::Geometry::Ellipse2D(C, Types::Numerics::UDouble(rx), Types::Numerics::UDouble(ry)),
            thickness, stroke, fill, {});
        break;
    }
    case InkDrawingKind::Triangle:
    case InkDrawingKind::IsoscelesTriangle:
    case InkDrawingKind::RightTriangle:
    case InkDrawingKind::Quadrilateral:
    case InkDrawingKind::Rectangle: {
        // Irregular shapes keep their drawn corners, scaled about the centre and then turned by
        // the angle the pen has swept.
        std::vector<Point2D> scaled = Mapped(P, Matrix2D::CreateScale(k, C));
        const Point2D centre = BoundsOf(scaled).Center();
        record = polygon(Mapped(scaled, Matrix2D::CreateRotation(a, centre)));
        break;
    }
    case InkDrawingKind::EquilateralTriangle:
    case InkDrawingKind::Square:
    case InkDrawingKind::Pentagon:
    case InkDrawingKind::Hexagon: {
        const int n = static_cast<int>(P.size());
        const double step = 2 * AnalyserPi / n;
        // Regular shapes are rebuilt with even corners on a circle of radius r; the drawn corners
        // supply only their number and the centre. V shifts the phase for each corner count. For a
        // square it is 0, and the corner at i = 3 lands on the pen.
        const double V = n == 3 ? AnalyserPi / 6 : n == 5 ? 52.5 * AnalyserPi / 180 : n == 6 ? AnalyserPi / 6 : 0;
        const double theta = VectorAngle(C - _lastPoint);
        std::vector<Point2D> corners;
        for (int i = 0; i < n; ++i)
            corners.emplace_back(C.X() + r * std::sin(i * step - theta + V), C.Y() + r * std::cos(i * step - theta + V));
        record = polygon(std::move(corners));
        break;
    }
    // The kinds that IsAccepted lets through all have a case above. A kind added there needs one
    // here too, or no markup is made.
    default:
        break;
    }
    _analysedShapeMarkup = record;
    if (record)
        ShowRecord(*record);
}

void InkStrokeAnalyserHelper::ShowRecord(const Document::Data::DataMarkupBase& record)
{
    if (!_manager)
        return;
    QList<IInkShapeOverlay::ElementPtr> elements;
    if (const auto& appearance = record.Appearance()) {
        for (const auto& path : appearance->Paths())
            elements.append(path);
        for (const auto& text : appearance->Text())
            elements.append(text);
    }
    _manager->Update(elements, record.Bounds());
    _manager->Invalidate();
}

// _manager is used unchecked, because ContinueInk has already returned when it is null.
void InkStrokeAnalyserHelper::DrawInkOverlay(const IInkProvider& provider)
{
    const InkDrawingAttributes attributes = provider.GetDrawingAttributes({});
    const Point2D end = _snappingService->SnapPointToAngle(_firstPoint, _lastPoint);
    auto line = Document::Data::DataLine::CreateNew(
        _manager->DocumentPage(), Types::Geometry::Line2D(_firstPoint, end),
        Types::Geometry::Enumerations::LineEndStyle::None, Types::Geometry::Enumerations::LineEndStyle::None,
        Document::Enumerations::LinePattern::None, QList<double>{},
        Types::Numerics::UFloat(static_cast<float>(std::max(0.0, attributes.Size.width()))), attributes.Color,
        WithoutAlpha(attributes.Color), std::nullopt);
    if (!line)
        return;
    if (const auto& appearance = line->Appearance())
        for (const auto& path : appearance->Paths())
            path->SetBlendMode(attributes.DrawAsHighlighter ? Types::Geometry::Enumerations::BlendMode2D::Overlay
                                                            : Types::Geometry::Enumerations::BlendMode2D::Normal);
    ShowRecord(*line);
    StopInkTriggerTimer();
}

// Without a provider or a manager only the timer is stopped, and _markup keeps the value it had.
void InkStrokeAnalyserHelper::EndInk(const IInkProvider* provider)
{
    if (provider && _manager) {
        const InkDrawingAttributes attributes = provider->GetDrawingAttributes({});
        const Point2D end = _snappingService->SnapPointToAngle(_firstPoint, _lastPoint);
        if (provider->IsInkToShape() && _analysedShapeMarkup) {
            _markup = _analysedShapeMarkup;
        } else if (provider->IsInkToLine() && !_forceNoLine) {
            const auto page = _manager->DocumentPage();
            const float width = static_cast<float>(std::max(0.0, attributes.Size.width()));
            if (attributes.DrawAsHighlighter) {
                // A highlighter line becomes a two-point ink path, where a plain pen gives a line
                // record. The same geometry serves the bounds and the path, so the two agree.
                Inking::InkStroke stroke;
                stroke.Positions = {QPointF(_firstPoint.X(), _firstPoint.Y()), QPointF(end.X(), end.Y())};
                stroke.PenSize = QSizeF(width, width);
                stroke.Color = attributes.Color;
                stroke.DrawAsHighlighter = true;
                auto geometry = std::make_shared<Types::Geometry::PathGeometry2D>(
                    Types::Geometry::PathFigure2D::CreateLine(Types::Geometry::Line2D(_firstPoint, end)));
                const auto bounds = Inking::MicrosoftInk::Bounds(
                    Canvas::Services::Geometry::PainterPathConversion::ToPainterPath(*geometry), stroke.PenSize, true);
                _markup = Inking::MicrosoftInk::CreateDataPath(page, stroke, geometry, true, bounds);
            } else {
                _markup = Document::Data::DataLine::CreateNew(
                    page, Types::Geometry::Line2D(_firstPoint, end), Types::Geometry::Enumerations::LineEndStyle::None,
                    Types::Geometry::Enumerations::LineEndStyle::None, Document::Enumerations::LinePattern::None,
                    QList<double>{}, Types::Numerics::UFloat(width), attributes.Color, WithoutAlpha(attributes.Color),
                    std::nullopt);
            }
        } else {
            _markup.reset();
        }
    }
    // Runs on every path, so a hold still pending cannot tick after the stroke has ended.
    StopInkTriggerTimer();
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers
