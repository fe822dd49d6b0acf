/*
 * Builds wavy underlines as Bézier figures, one wave per text quad. Draw() picks a direction for
 * each quad's base line and passes it to the static Draw, which fits the number of periods, places
 * alternating peaks along the line and joins them with cubics. The peaks deliberately overshoot
 * both ends, and the outer curves are then cut back to the line's extent. All positions along the
 * line are fractions of its length, from 0 at the start to 1 at the end.
 */
#include "Kv.Shared.Document/Geometry/Graphics/TextSquiggles.h"

#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"

#include "Kv.Shared.Types/Geometry/BezierSegment2D.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"

#include <cmath>

namespace Kestrova::Shared::Document::Geometry::Graphics {

using Elements::IVectorElement2D;
using Types::Geometry::Line2D;
using Types::Geometry::PathFigure2D;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
using Types::Geometry::TextQuad2D;

namespace {

// A cubic curve with ends p0 and p3 and handles p1 and p2, used to cut the outermost curves of a
// wave. The member order matters, as curves are built by position.
struct Cubic
{
    Point2D p0, p1, p2, p3;

    Point2D At(double t) const
    {
        const double s = 1 - t;
        const double a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
        return Point2D(a * p0.X() + b * p1.X() + c * p2.X() + d * p3.X(), a * p0.Y() + b * p1.Y() + c * p2.Y() + d * p3.Y());
    }

    static Point2D Lerp(Point2D a, Point2D b, double t)
    {
        return Point2D(a.X() + (b.X() - a.X()) * t, a.Y() + (b.Y() - a.Y()) * t);
    }

    // de Casteljau: the parts before and after t.
    std::pair<Cubic, Cubic> Split(double t) const
    {
        const auto a = Lerp(p0, p1, t), b = Lerp(p1, p2, t), c = Lerp(p2, p3, t);
        const auto d = Lerp(a, b, t), e = Lerp(b, c, t);
        const auto m = Lerp(d, e, t);
        // Both halves share m, the point at t, so either one follows the original curve exactly up
        // to the cut.
        return {Cubic{p0, a, d, m}, Cubic{m, e, c, p3}};
    }
};

// The curve's parameter where its projection onto the line reaches the
// target; the handles lie along the line, so the projection only grows.
double ParameterAt(const Cubic& curve, Point2D origin, Point2D unit, double length, double target)
{
    // Dividing by the length gives a fraction of the line, the same measure as the stations, so
    // targets 0 and 1 are its ends.
    const auto project = [&](Point2D p) {
        return ((p.X() - origin.X()) * unit.X() + (p.Y() - origin.Y()) * unit.Y()) / length;
    };
    double low = 0, high = 1;
    // Bisection: 60 halvings narrow the range to 2^-60, finer than a double resolves near 1. It
    // relies on the projection not turning back, which holds for a roundness from 0 to 1.
    for (int i = 0; i < 60; ++i) {
        const double mid = (low + high) / 2;
        if (project(curve.At(mid)) < target)
            low = mid;
        else
            high = mid;
    }
    return (low + high) / 2;
}

} // namespace

// With autoFit the count snaps to a half or whole period, so the wave meets the base line at both
// ends. For a period of 3.5, a length of 8 gives 2.29 and becomes 2.5, while 10 gives 2.86 and
// becomes 3. Anything below one period becomes 1.
double TextSquiggles::CalculateNumberOfPeriods(double requestedPeriod, double length, bool autoFit)
{
    const double n = length / requestedPeriod;
    if (!autoFit)
        return n;
    if (n < 1)
        return 1;
    const double whole = std::trunc(n);
    const double fraction = n - whole;
    if (fraction <= 0.25)
        return whole;
    if (fraction <= 0.75)
        return whole + 0.5;
    return std::ceil(n);
}

QList<double> TextSquiggles::CalculateIntervals(double numPeriods, double& intervalLengthAsPercent)
{
    const double x = 1 / (2 * numPeriods);
    intervalLengthAsPercent = x;
    QList<double> stations;
    // Rejects zero, negative and NaN steps, with which the loop below would never reach 1. A
    // requested period of 0 ends up here, as its infinite count makes the step 0.
    if (!(x > 0) || !std::isfinite(x))
        return stations;
    stations.reserve(static_cast<qsizetype>(std::ceil(1 / x)) + 2);
    for (int i = 0;; ++i) {
        // Two periods give a step of 0.25 and stations -0.125, 0.125, 0.375, 0.625, 0.875 and
        // 1.125. The offset of half a step puts 0 midway between two opposite peaks, where the
        // wave crosses the line.
        const double station = -x / 2 + i * x;
        stations.append(station);
        if (station >= 1)
            break;
    }
    return stations;
}

std::shared_ptr<PathFigure2D> TextSquiggles::Draw(const Line2D& line, double amplitude, double requestedPeriod,
                                                  double roundness, bool autoFit, bool flip)
{
    const double length = static_cast<float>(line.Length());
    // Has to come before the divisions by length below, which a line of no length would break.
    if (length < MinLength)
        return nullptr;
    double step = 0;
    const auto stations = CalculateIntervals(CalculateNumberOfPeriods(requestedPeriod, length, autoFit), step);
    const Point2D start = line.Point1();
    const Point2D end = line.Point2();
    const Point2D unit((end.X() - start.X()) / length, (end.Y() - start.Y()) / length);
    const Point2D normal(-unit.Y(), unit.X());
    QList<Point2D> points;
    for (qsizetype i = 0; i < stations.size(); ++i) {
        const double f = stations[i];
        const bool odd = i % 2 == 1;
        // Neighbouring stations lie on opposite sides of the line, the first against the normal;
        // flip swaps the sides.
        const double side = (odd && !flip) || (!odd && flip) ? 1.0 : -1.0;
        points.append(Point2D(start.X() + (end.X() - start.X()) * f + normal.X() * side * amplitude,
                              start.Y() + (end.Y() - start.Y()) * f + normal.Y() * side * amplitude));
    }
    auto figure = std::make_shared<PathFigure2D>();
    figure->SetIsFilled(false);
    figure->SetIsClosed(false);
    // Without stations the result is a figure with no segments, not null, so callers still add it
    // to their path.
    if (points.isEmpty())
        return figure;
    // A fraction of the distance between stations: 0 gives straight zigzags, and larger values
    // flatten the peaks.
    const double handleLength = step * roundness * length;
    const Point2D handle(unit.X() * handleLength, unit.Y() * handleLength);
    figure->SetStartPoint(points.front());
    for (qsizetype i = 0; i + 1 < points.size(); ++i) {
        const Point2D p = points[i];
        const Point2D q = points[i + 1];
        Cubic curve{p, Point2D(p.X() + handle.X(), p.Y() + handle.Y()), Point2D(q.X() - handle.X(), q.Y() - handle.Y()), q};
        if (stations[i] < 0) {
            // Keeps the part from the line's start onwards. The figure's start point must move to
            // the cut, or the wave would begin before the line.
            curve = curve.Split(ParameterAt(curve, start, unit, length, 0)).second;
            if (i == 0)
                figure->SetStartPoint(curve.p0);
        }
        if (stations[i + 1] > 1)
            curve = curve.Split(ParameterAt(curve, start, unit, length, 1)).first;
        // The end point goes first, then the two handles.
        figure->AppendBezier(curve.p3, curve.p1, curve.p2);
    }
    return figure;
}

QList<std::shared_ptr<IVectorElement2D>> TextSquiggles::Draw() const
{
    auto path = NewPath();
    const auto regions = RegionList();
    const bool asSingular = regions.size() == 1;
    for (const auto& quad : regions) {
        // The base line runs one way or the other depending on the selection drag. Reversing it
        // also reverses the normal, and so the side on which the wave starts.
        const Line2D line = quad.IsOpposing(_selectionLine, asSingular) ? Line2D(quad.Point1(), quad.Point2())
                                                                        : Line2D(quad.Point2(), quad.Point1());
        // A line that is too short yields null and adds no figure, so figures can be fewer than
        // quads.
        if (auto figure = Draw(line, _amplitude, _period, _roundness, _autoFit, false))
            path->Data()->Figures().push_back(std::move(figure));
    }
    path->SetStrokeThickness(_thickness);
    path->SetStroke(_color);
    path->SetTransform(Matrix());
    return {path};
}

Rectangle2D TextSquiggles::ComputeBounds(const QList<TextQuad2D>& regions) const
{
    auto bounds = TextGraphicBase::ComputeBounds(regions);
    for (const auto& element : Draw()) {
        const auto own = element->ComputeBounds();
        // An empty box is replaced instead of united, so it adds nothing to the result.
        bounds = bounds.IsEmpty() ? own : bounds.Union(own);
    }
    return bounds;
}

} // namespace Kestrova::Shared::Document::Geometry::Graphics
