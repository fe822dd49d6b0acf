/*
 * Smooths pen strokes with the ink library and derives the tolerances for it from the pen size.
 * SmoothInk builds a library centre line from raw samples and runs it through ink creation,
 * repair, outlining and smoothing; SmoothOutline starts from a finished outline, which
 * CanvasGeometryPathReader copies into a library geometry. Both hold InkLock for the whole run and
 * end in ReadGeometry, which turns the library's result back into figures. A null result tells the
 * caller to use another outline.
 */
#include "Kv.Shared.Canvas/Inking/Utility.h"

#include "Kv.Shared.Canvas/Interop/KvInk.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Kestrova::Shared::Canvas::Inking {

using Interop::KvGeometry;
using Interop::KvInk;
using Interop::KvPoint;
using Interop::KvSegmentKind;
using Types::Geometry::PathFigure2D;
using Types::Geometry::PathGeometry2D;
using Types::Geometry::Point2D;

// With the default maxStrokeWidth of 64, size 1 gives t = 0, size 33 gives 0.5 and size 65 gives
// 1. Sizes outside that span overshoot the limits and are brought back by the clamp, which needs
// the minimum not to exceed the maximum.
double Utility::CalculateTolerance(QSizeF penSize, double minToleranceValue, double maxToleranceValue,
                                   const InterpolationFunction& interpolate, int maxStrokeWidth)
{
    const double s = std::max(penSize.width(), penSize.height());
    const double t = maxStrokeWidth > 0 ? (s - 1.0) / maxStrokeWidth : 1.0;
    const double value = interpolate(minToleranceValue, maxToleranceValue, t);
    // clamp would hand a NaN straight through, so it is caught first.
    if (std::isnan(value))
        return minToleranceValue;
    return std::clamp(value, minToleranceValue, maxToleranceValue);
}

double Utility::CalculateSmoothTolerance(QSizeF penSize)
{
    return CalculateTolerance(penSize, MinSmoothError, MaxSmoothError, &Lerp);
}

// Sharpness falls as the pen grows: 50 at size 1, 45 at size 33, 40 from size 65 on.
double Utility::CalculateSharpness(QSizeF penSize)
{
    return CalculateTolerance(penSize, MinSharpness, MaxSharpness, &LerpInverse);
}

double Utility::CalculateInkTolerance(QSizeF penSize)
{
    return CalculateTolerance(penSize, MinNorventFlatteningTolerance, MaxNorventFlatteningTolerance, &Lerp);
}

// The area of the triangle between three points of the pen's circle, at angles 0, pi/32 and pi/16,
// with the first point as origin. It grows with the square of the radius: size 20 gives about
// 0.047, while size 2 is raised to the minimum 0.001 and size 60 is cut to 0.4.
double Utility::CalculateOutlineTolerance(QSizeF penSize)
{
    const double r = std::max(penSize.width(), penSize.height()) / 2.0;
    const double a = std::numbers::pi / 32.0;
    const double b = std::numbers::pi / 16.0;
    const double x1 = r * (std::cos(a) - 1.0), y1 = r * std::sin(a);
    const double x2 = r * (std::cos(b) - 1.0), y2 = r * std::sin(b);
    const double area = 0.5 * std::abs(x1 * y2 - x2 * y1);
    if (std::isnan(area))
        return MinOutlineTolerance;
    return std::clamp(area, MinOutlineTolerance, MaxOutlineTolerance);
}

// The reader.

Utility::CanvasGeometryPathReader::CanvasGeometryPathReader()
{
    KvInk ink;
    _kvGeometry = ink.CreateGeometry();
    if (!_kvGeometry)
        throw Interop::KvInkInvalidObject();
}

void Utility::CanvasGeometryPathReader::BeginFigure(QPointF startPoint)
{
    // If the library gives no path, AddLine and AddCubicBezier do nothing until the next figure
    // begins.
    _kvPath = _kvGeometry->AddPath();
    if (!_kvPath)
        return;
    if (auto segment = _kvPath->AddSegment(KvSegmentKind::Start))
        segment->AddPoint(0, KvPoint(startPoint.x(), startPoint.y(), 0));
    lastPoint = startPoint;
}

void Utility::CanvasGeometryPathReader::AddLine(QPointF end)
{
    if (!_kvPath)
        return;
    // Each segment carries its own start as point 0, which is why lastPoint has to be moved on
    // after every segment.
    if (auto segment = _kvPath->AddSegment(KvSegmentKind::Line)) {
        segment->AddPoint(0, KvPoint(lastPoint.x(), lastPoint.y(), 0));
        segment->AddPoint(1, KvPoint(end.x(), end.y(), 0));
    }
    lastPoint = end;
}

void Utility::CanvasGeometryPathReader::AddCubicBezier(QPointF control1, QPointF control2, QPointF end)
{
    if (!_kvPath)
        return;
    if (auto segment = _kvPath->AddSegment(KvSegmentKind::Bezier)) {
        segment->AddPoint(0, KvPoint(lastPoint.x(), lastPoint.y(), 0));
        segment->AddPoint(1, KvPoint(control1.x(), control1.y(), 0));
        segment->AddPoint(2, KvPoint(control2.x(), control2.y(), 0));
        segment->AddPoint(3, KvPoint(end.x(), end.y(), 0));
    }
    lastPoint = end;
}

void Utility::CanvasGeometryPathReader::EndFigure()
{
    _kvPath.reset();
}

void Utility::CanvasGeometryPathReader::Stream(const QPainterPath& path)
{
    const int count = path.elementCount();
    bool open = false;
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            if (open)
                EndFigure();
            BeginFigure(QPointF(e.x, e.y));
            open = true;
            break;
        case QPainterPath::LineToElement:
            AddLine(QPointF(e.x, e.y));
            break;
        case QPainterPath::CurveToElement:
            // Qt stores a cubic as three elements: first control point, second control point, end.
            // A curve at index 1 reads elements 1 to 3, and with the loop's own step the next one
            // is 4.
            if (i + 2 < count) {
                const auto c2 = path.elementAt(i + 1);
                const auto end = path.elementAt(i + 2);
                AddCubicBezier(QPointF(e.x, e.y), QPointF(c2.x, c2.y), QPointF(end.x, end.y));
            }
            i += 2;
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    if (open)
        EndFigure();
}

// Smoothing.

std::shared_ptr<PathGeometry2D> Utility::ReadGeometry(const KvGeometry& geometry)
{
    auto result = std::make_shared<PathGeometry2D>();
    result->SetFillRule(Types::Geometry::Enumerations::FillRule2D::Nonzero);
    const int paths = geometry.GetNumPaths();
    for (int p = 0; p < paths; ++p) {
        const auto path = geometry.GetPath(p);
        if (!path)
            continue;
        std::shared_ptr<PathFigure2D> figure;
        const int segments = path->GetNumSegments();
        for (int s = 0; s < segments; ++s) {
            const auto segment = path->GetSegment(s);
            if (!segment)
                continue;
            const auto point = [&](int i) {
                const KvPoint k = segment->GetPoint(i);
                return Point2D(k.x, k.y);
            };
            // The point numbers match those CanvasGeometryPathReader writes: a line ends at 1, a
            // Bezier has its controls at 1 and 2 and its end at 3. AppendBezier takes the end
            // first.
            switch (segment->GetType()) {
            case static_cast<int>(KvSegmentKind::Start):
                // A further Start in the same path finishes the figure before it; a figure without
                // segments is dropped.
                if (figure && !figure->Segments().empty())
                    result->Figures().push_back(figure);
                figure = std::make_shared<PathFigure2D>(point(0));
                figure->SetIsClosed(true);
                figure->SetIsFilled(true);
                break;
            case static_cast<int>(KvSegmentKind::Line):
                if (figure)
                    figure->AppendLine(point(1));
                break;
            case static_cast<int>(KvSegmentKind::Bezier):
                if (figure)
                    figure->AppendBezier(point(3), point(1), point(2));
                break;
            default:
                break;
            }
        }
        if (figure && !figure->Segments().empty())
            result->Figures().push_back(figure);
    }
    return result;
}

std::shared_ptr<PathGeometry2D> Utility::SmoothInk(const std::vector<QPointF>& centres, QSizeF penSize)
{
    const double radius = penSize.height() / 2.0;
    // The negated comparison also refuses a NaN radius.
    if (centres.empty() || !(radius > 0) || !std::isfinite(radius))
        return nullptr;
    // Taken first and so released last: the geometries below are destroyed while it is held. The
    // wrappers take InkLock again inside, so it must allow nesting on one thread.
    auto lock = Interop::KvInkBase::InkLock();
    KvInk ink;
    // One round tip for the process: the root keeps every attributes object
    // it makes until the library is torn down.
    static const std::optional<Interop::KvInkAttributes> roundTip = ink.CreateInkAttributes();
    auto centreLine = ink.CreateGeometry();
    if (!roundTip || !centreLine)
        return nullptr;
    auto path = centreLine->AddPath();
    auto start = path ? path->AddSegment(KvSegmentKind::Start) : std::nullopt;
    if (!start)
        return nullptr;
    // Ink creation reads each point's pressure as the tip's radius.
    KvPoint previous(centres[0].x(), centres[0].y(), radius);
    start->AddPoint(0, previous);
    // Every line repeats the previous centre, so three centres give one Start and two Lines; a
    // single centre leaves just the Start.
    for (size_t i = 1; i < centres.size(); ++i) {
        const KvPoint point(centres[i].x(), centres[i].y(), radius);
        auto line = path->AddSegment(KvSegmentKind::Line);
        if (!line)
            return nullptr;
        line->AddPoint(0, previous);
        line->AddPoint(1, point);
        previous = point;
    }
    // Each step leaves its input; the optionals destroy all of them in reverse.
    const auto drawn = centreLine->CreateInk(*roundTip, 0.0);
    if (!drawn)
        return nullptr;
    const auto repaired = drawn->UpdateInk(0.0);
    if (!repaired)
        return nullptr;
    const auto outline = repaired->Outline(CalculateOutlineTolerance(penSize));
    if (!outline)
        return nullptr;
    // For a size 20 pen the tolerance is about 0.042 and the sharpness about 47.
    const auto smoothed = outline->Smooth(CalculateSmoothTolerance(penSize), CalculateSharpness(penSize));
    if (!smoothed)
        return nullptr;
    auto result = ReadGeometry(*smoothed);
    // An empty result counts as a failure, so the caller can fall back to its own outline.
    return result->Figures().empty() ? nullptr : result;
}

// The polygons already are an outline, so ink creation is skipped and only Smooth runs. Failed
// steps give null, but a reader that gets no geometry throws from its constructor.
std::shared_ptr<PathGeometry2D> Utility::SmoothOutline(const QPainterPath& polygons, QSizeF penSize)
{
    auto lock = Interop::KvInkBase::InkLock();
    CanvasGeometryPathReader reader;
    reader.Stream(polygons);
    if (reader.Geometry().GetNumPaths() == 0)
        return nullptr;
    const auto smoothed = reader.Geometry().Smooth(CalculateSmoothTolerance(penSize), CalculateSharpness(penSize));
    if (!smoothed)
        return nullptr;
    auto result = ReadGeometry(*smoothed);
    return result->Figures().empty() ? nullptr : result;
}

} // namespace Kestrova::Shared::Canvas::Inking
