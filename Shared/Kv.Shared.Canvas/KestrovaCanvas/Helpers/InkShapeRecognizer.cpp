/*
 * Decides whether one pen stroke is a circle, an ellipse or a polygon of three to six corners, and
 * returns the fitted shape. Recognize drives it: it drops unusable points, requires the ends to
 * meet, and turns the stroke into an evenly stepped loop on which all later measures are taken.
 * The centroid, mean radius and perimeter of that loop feed the fits, whose errors are shares of
 * the shape's size, so one set of limits serves small and large strokes. No state is kept between
 * calls, and a stroke that fails a test comes back as a default InkDrawing.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/InkShapeRecognizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers {

using Types::Geometry::Point2D;

namespace {

constexpr double Pi = std::numbers::pi;
// A stroke closes when its ends are nearer than this share of its length.
constexpr double ClosingGap = 0.2;
// Corner finding: how far the loop may stray from the polygon, as a share
// of its perimeter, and the least turn that still counts as a corner.
constexpr double CornerTolerance = 0.025;
constexpr double StraightTurnDegrees = 25;
// Mean distance from the fit, as a share of the shape's mean radius.
constexpr double PolygonFit = 0.06;
constexpr double CurveFit = 0.08;
constexpr double CircleFit = 0.05;
constexpr double CircleAxisRatio = 0.85;
// Class tolerances.
constexpr double RightAngleDegrees = 12;
constexpr double ParallelDegrees = 10;
constexpr double EqualSides = 1.15;

double Distance(Point2D a, Point2D b)
{
    return (a - b).Length();
}

double Degrees(double radians)
{
    return radians * 180 / Pi;
}

// The loop (first point appended) at count even steps.
std::vector<Point2D> ResampleClosed(const std::vector<Point2D>& points, int count)
{
    std::vector<Point2D> loop = points;
    loop.push_back(points.front());
    double length = 0;
    for (size_t i = 1; i < loop.size(); ++i)
        length += Distance(loop[i - 1], loop[i]);
    std::vector<Point2D> out;
    if (!(length > 0))
        return out;
    // The start is not repeated at the end, so there are as many steps as points: a length of 960
    // at 96 steps gives points at 0, 10 and so on up to 950.
    const double step = length / count;
    out.push_back(loop.front());
    // Length walked since the last emitted point. It stays below step between segments, which
    // keeps step - carried, and with it the divisor segment, above zero.
    double carried = 0;
    for (size_t i = 1; i < loop.size() && static_cast<int>(out.size()) < count; ++i) {
        Point2D a = loop[i - 1];
        const Point2D b = loop[i];
        double segment = Distance(a, b);
        // One long segment can yield several points: with step 10, carried 4 and a segment of 27,
        // points fall at 6, 16 and 26 along it, and 1 is carried on.
        while (carried + segment >= step && static_cast<int>(out.size()) < count) {
            const double t = (step - carried) / segment;
            a = Point2D::Interpolate(a, b, t);
            out.push_back(a);
            segment = Distance(a, b);
            carried = 0;
        }
        carried += segment;
    }
    return out;
}

double SegmentDistance(Point2D p, Point2D a, Point2D b)
{
    const Point2D ab = b - a;
    const double l2 = ab.LengthSquared();
    if (!(l2 > 0))
        return Distance(p, a);
    const double t = std::clamp((p - a).Dot(ab) / l2, 0.0, 1.0);
    return Distance(p, a + Point2D(ab.X() * t, ab.Y() * t));
}

// Douglas-Peucker step: keeps the point farthest from the chord when it lies beyond tolerance, and
// splits there. Only interior points are pushed, so the caller adds the ends. Pushing between the
// two recursive calls keeps the indices in loop order.
void Simplify(const std::vector<Point2D>& loop, size_t from, size_t to, double tolerance, std::vector<size_t>& kept)
{
    // from and to index the loop modulo its size; to > from.
    const size_t n = loop.size();
    double farthest = -1;
    size_t index = from;
    for (size_t i = from + 1; i < to; ++i) {
        const double d = SegmentDistance(loop[i % n], loop[from % n], loop[to % n]);
        if (d > farthest) {
            farthest = d;
            index = i;
        }
    }
    if (farthest > tolerance) {
        Simplify(loop, from, index, tolerance, kept);
        kept.push_back(index % n);
        Simplify(loop, index, to, tolerance, kept);
    }
}

// Change of direction, 0 for straight on and 180 for a full reversal. The sign is dropped, so left
// and right turns look alike.
double TurnDegrees(Point2D previous, Point2D at, Point2D next)
{
    const Point2D a = at - previous;
    const Point2D b = next - at;
    return std::abs(Degrees(std::atan2(a.Cross(b), a.Dot(b))));
}

// The loop's corners, in loop order.
std::vector<Point2D> Corners(const std::vector<Point2D>& loop, Point2D centroid, double perimeter)
{
    // Splitting at the pen-down point would force a corner there even in the middle of a side. The
    // split uses the point farthest from the centroid and the point farthest from that one.
    const size_t n = loop.size();
    size_t start = 0;
    for (size_t i = 1; i < n; ++i)
        if (Distance(loop[i], centroid) > Distance(loop[start], centroid))
            start = i;
    size_t opposite = start;
    for (size_t i = 0; i < n; ++i)
        if (Distance(loop[i], loop[start]) > Distance(loop[opposite], loop[start]))
            opposite = i;
    // Unwrapped so that mid is never below start: with 96 points, start 90 and opposite 40 give
    // mid 136, and the halves run from 90 to 136 and from 136 to 186.
    const size_t mid = opposite >= start ? opposite : opposite + n;
    std::vector<size_t> kept{start};
    const double tolerance = CornerTolerance * perimeter;
    Simplify(loop, start, mid, tolerance, kept);
    if (mid != start)
        kept.push_back(mid % n);
    Simplify(loop, mid, start + n, tolerance, kept);

    std::vector<Point2D> corners;
    for (size_t i : kept)
        corners.push_back(loop[i]);
    // Corners on a nearly straight run are not corners.
    bool merged = true;
    // Each removal changes the turn at both neighbours, so the scan begins again after it. Three
    // corners are left alone, being the fewest that make a polygon.
    while (merged && corners.size() > 3) {
        merged = false;
        for (size_t i = 0; i < corners.size(); ++i) {
            const size_t m = corners.size();
            if (TurnDegrees(corners[(i + m - 1) % m], corners[i], corners[(i + 1) % m]) < StraightTurnDegrees) {
                corners.erase(corners.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
        }
    }
    return corners;
}

// Half axes a and b along the unit vectors u and v. The residual of 1e9 marks a failed fit and
// exceeds the fit limits.
struct Ellipse
{
    Point2D centre;
    Point2D u;
    Point2D v;
    double a = 0;
    double b = 0;
    double residual = 1e9;
};

// Takes the axes from the spread about the centroid, then solves for the half axes. When that
// fails u and v are still set, and Recognize needs them for a polygon's box.
Ellipse FitEllipse(const std::vector<Point2D>& loop, Point2D centroid, double meanRadius)
{
    double cxx = 0, cyy = 0, cxy = 0;
    for (const auto& p : loop) {
        const Point2D d = p - centroid;
        cxx += d.X() * d.X();
        cyy += d.Y() * d.Y();
        cxy += d.X() * d.Y();
    }
    Ellipse e;
    e.centre = centroid;
    // Main axis of the second moments, so u runs along the longer spread. With equal spreads and
    // no cross term theta is 0.
    const double theta = 0.5 * std::atan2(2 * cxy, cxx - cyy);
    e.u = Point2D(std::cos(theta), std::sin(theta));
    e.v = Point2D(-std::sin(theta), std::cos(theta));
    // Least squares of A x² + B y² = 1 in the axes' frame.
    double sxx = 0, syy = 0, sxy = 0, sx = 0, sy = 0;
    for (const auto& p : loop) {
        const Point2D d = p - centroid;
        const double x2 = std::pow(d.Dot(e.u), 2);
        const double y2 = std::pow(d.Dot(e.v), 2);
        sxx += x2 * x2;
        syy += y2 * y2;
        sxy += x2 * y2;
        sx += x2;
        sy += y2;
    }
    const double det = sxx * syy - sxy * sxy;
    if (!(std::abs(det) > 0))
        return e;
    const double A = (sx * syy - sy * sxy) / det;
    const double B = (sy * sxx - sx * sxy) / det;
    if (!(A > 0) || !(B > 0))
        return e;
    e.a = 1 / std::sqrt(A);
    e.b = 1 / std::sqrt(B);
    double error = 0;
    for (const auto& p : loop) {
        const Point2D d = p - centroid;
        // The ray from the centre through p meets the ellipse at d / rho, and the gap is measured
        // along that ray: a point 10 out with rho 1.25 meets it at 8 and adds 2.
        const double rho = std::sqrt(A * std::pow(d.Dot(e.u), 2) + B * std::pow(d.Dot(e.v), 2));
        if (rho > 0)
            error += d.Length() * std::abs(1 - 1 / rho);
    }
    e.residual = error / double(loop.size()) / meanRadius;
    return e;
}

// Kåsa's algebraic fit: x² + y² + Dx + Ey + F = 0.
std::optional<std::pair<Point2D, double>> FitCircle(const std::vector<Point2D>& loop, Point2D origin)
{
    double m[3][4] = {};
    for (const auto& p : loop) {
        const double x = p.X() - origin.X(), y = p.Y() - origin.Y();
        const double row[3] = {x, y, 1};
        const double rhs = -(x * x + y * y);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j)
                m[i][j] += row[i] * row[j];
            m[i][3] += row[i] * rhs;
        }
    }
    // Gauss-Jordan elimination with row pivoting leaves only the diagonal, so each unknown is one
    // division. A vanishing pivot means the points fix no circle, as when they lie on one line.
    for (int c = 0; c < 3; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 3; ++r)
            if (std::abs(m[r][c]) > std::abs(m[pivot][c]))
                pivot = r;
        if (!(std::abs(m[pivot][c]) > 1e-12))
            return std::nullopt;
        std::swap(m[c], m[pivot]);
        for (int r = 0; r < 3; ++r) {
            if (r == c)
                continue;
            const double f = m[r][c] / m[c][c];
            for (int k = c; k < 4; ++k)
                m[r][k] -= f * m[c][k];
        }
    }
    const double D = m[0][3] / m[0][0], E = m[1][3] / m[1][1], F = m[2][3] / m[2][2];
    // Completing the square gives the centre (-D/2, -E/2) and this squared radius. D = -6, E = 0
    // and F = -16 put the centre at x = 3 from origin with a radius of 5.
    const double r2 = D * D / 4 + E * E / 4 - F;
    if (!(r2 > 0))
        return std::nullopt;
    return std::make_pair(Point2D(origin.X() - D / 2, origin.Y() - E / 2), std::sqrt(r2));
}

double PolygonResidual(const std::vector<Point2D>& loop, const std::vector<Point2D>& corners, double meanRadius)
{
    double error = 0;
    for (const auto& p : loop) {
        double best = 1e300;
        for (size_t i = 0; i < corners.size(); ++i)
            best = std::min(best, SegmentDistance(p, corners[i], corners[(i + 1) % corners.size()]));
        error += best;
    }
    return error / double(loop.size()) / meanRadius;
}

// Callers depend on the corner order: side 0 to 1 runs along u with length 2a, side 1 to 2 along v
// with length 2b. InkStrokeAnalyserHelper reads an ellipse's radii from these two sides.
std::array<Point2D, 4> OrientedBox(Point2D centre, Point2D u, Point2D v, double a, double b)
{
    const auto at = [&](double su, double sv) {
        return Point2D(centre.X() + su * a * u.X() + sv * b * v.X(), centre.Y() + su * a * u.Y() + sv * b * v.Y());
    };
    return {at(-1, -1), at(1, -1), at(1, 1), at(-1, 1)};
}

// Box around the extent of the points' projections. u and v must be perpendicular unit vectors, or
// mapping the middle back would give the wrong centre.
std::array<Point2D, 4> OrientedBoxOf(const std::vector<Point2D>& points, Point2D u, Point2D v)
{
    double minU = 1e300, maxU = -1e300, minV = 1e300, maxV = -1e300;
    for (const auto& p : points) {
        minU = std::min(minU, p.Dot(u));
        maxU = std::max(maxU, p.Dot(u));
        minV = std::min(minV, p.Dot(v));
        maxV = std::max(maxV, p.Dot(v));
    }
    const double cu = (minU + maxU) / 2, cv = (minV + maxV) / 2;
    const Point2D centre(cu * u.X() + cv * v.X(), cu * u.Y() + cv * v.Y());
    return OrientedBox(centre, u, v, (maxU - minU) / 2, (maxV - minV) / 2);
}

bool Parallel(Point2D a, Point2D b)
{
    const double turn = std::abs(Degrees(std::atan2(a.Cross(b), a.Dot(b))));
    return turn < ParallelDegrees || turn > 180 - ParallelDegrees;
}

double Ratio(double a, double b)
{
    const double lo = std::min(a, b), hi = std::max(a, b);
    return lo > 0 ? hi / lo : 1e9;
}

// Within a corner count the first matching class wins. c must hold the corners in order around the
// shape and must not be empty.
InkDrawingKind ClassifyPolygon(const std::vector<Point2D>& c)
{
    const size_t n = c.size();
    std::vector<double> sides, angles;
    for (size_t i = 0; i < n; ++i) {
        sides.push_back(Distance(c[i], c[(i + 1) % n]));
        // Interior angle from the unsigned turn: a turn of 120 gives 60. A corner bending inwards
        // by 30 reads as 150, not 210.
        angles.push_back(180 - TurnDegrees(c[(i + n - 1) % n], c[i], c[(i + 1) % n]));
    }
    const double shortest = *std::min_element(sides.begin(), sides.end());
    const double longest = *std::max_element(sides.begin(), sides.end());
    const bool equalSides = Ratio(shortest, longest) < EqualSides;
    if (n == 3) {
        if (equalSides)
            return InkDrawingKind::EquilateralTriangle;
        // Tested ahead of the isosceles check, so sides of 10, 10 and 14.1 give a right triangle.
        for (double a : angles)
            if (std::abs(a - 90) < RightAngleDegrees)
                return InkDrawingKind::RightTriangle;
        for (size_t i = 0; i < 3; ++i)
            if (Ratio(sides[i], sides[(i + 1) % 3]) < 1.1)
                return InkDrawingKind::IsoscelesTriangle;
        return InkDrawingKind::Triangle;
    }
    if (n == 4) {
        const bool right = std::all_of(angles.begin(), angles.end(),
                                       [](double a) { return std::abs(a - 90) < RightAngleDegrees; });
        if (right)
            return equalSides ? InkDrawingKind::Square : InkDrawingKind::Rectangle;
        const bool first = Parallel(c[1] - c[0], c[2] - c[3]);
        const bool second = Parallel(c[2] - c[1], c[3] - c[0]);
        if (first && second)
            return equalSides ? InkDrawingKind::Diamond : InkDrawingKind::Parallelogram;
        if (first || second)
            return InkDrawingKind::Trapezoid;
        return InkDrawingKind::Quadrilateral;
    }
    if (n == 5)
        return InkDrawingKind::Pentagon;
    if (n == 6)
        return InkDrawingKind::Hexagon;
    return InkDrawingKind::Drawing;
}

} // namespace

QString ToString(InkDrawingKind kind)
{
    switch (kind) {
    case InkDrawingKind::Drawing: return QStringLiteral("Drawing");
    case InkDrawingKind::Circle: return QStringLiteral("Circle");
    case InkDrawingKind::Ellipse: return QStringLiteral("Ellipse");
    case InkDrawingKind::Triangle: return QStringLiteral("Triangle");
    case InkDrawingKind::IsoscelesTriangle: return QStringLiteral("IsoscelesTriangle");
    case InkDrawingKind::EquilateralTriangle: return QStringLiteral("EquilateralTriangle");
    case InkDrawingKind::RightTriangle: return QStringLiteral("RightTriangle");
    case InkDrawingKind::Quadrilateral: return QStringLiteral("Quadrilateral");
    case InkDrawingKind::Rectangle: return QStringLiteral("Rectangle");
    case InkDrawingKind::Square: return QStringLiteral("Square");
    case InkDrawingKind::Diamond: return QStringLiteral("Diamond");
    case InkDrawingKind::Trapezoid: return QStringLiteral("Trapezoid");
    case InkDrawingKind::Parallelogram: return QStringLiteral("Parallelogram");
    case InkDrawingKind::Pentagon: return QStringLiteral("Pentagon");
    case InkDrawingKind::Hexagon: return QStringLiteral("Hexagon");
    }
    return QStringLiteral("Drawing");
}

// Works on the enumerators' numbers, so renumbering InkDrawingKind changes the answer. Left out
// are Drawing, Diamond, Trapezoid and Parallelogram, for which DrawShapeOverlay has no case
// either.
bool InkShapeRecognizer::IsAccepted(InkDrawingKind kind)
{
    const int k = static_cast<int>(kind);
    return (k >= 1 && k <= 9) || k == 13 || k == 14;
}

InkDrawing InkShapeRecognizer::Recognize(const std::vector<Point2D>& stroke)
{
    InkDrawing drawing;
    std::vector<Point2D> points;
    // Repeats of the previous point are dropped, so a resting pen does not help to reach the eight
    // points needed below. A NaN or infinite coordinate would spoil the sums that follow.
    for (const auto& p : stroke)
        if (std::isfinite(p.X()) && std::isfinite(p.Y()) && (points.empty() || Distance(points.back(), p) > 0))
            points.push_back(p);
    if (points.size() < 8)
        return drawing;
    double length = 0;
    for (size_t i = 1; i < points.size(); ++i)
        length += Distance(points[i - 1], points[i]);
    // The length leaves out the closing gap: a stroke of 500 may end up to 100 from its start.
    if (!(length > 0) || Distance(points.front(), points.back()) > ClosingGap * length)
        return drawing;

    const std::vector<Point2D> loop = ResampleClosed(points, ResampleCount);
    if (loop.size() < 8)
        return drawing;
    Point2D centroid;
    for (const auto& p : loop)
        centroid = centroid + p;
    centroid = Point2D(centroid.X() / double(loop.size()), centroid.Y() / double(loop.size()));
    double meanRadius = 0;
    for (const auto& p : loop)
        meanRadius += Distance(p, centroid);
    meanRadius /= double(loop.size());
    if (!(meanRadius > 0))
        return drawing;
    double perimeter = 0;
    for (size_t i = 0; i < loop.size(); ++i)
        perimeter += Distance(loop[i], loop[(i + 1) % loop.size()]);

    const Ellipse ellipse = FitEllipse(loop, centroid, meanRadius);
    double circleResidual = 1e9;
    Point2D circleCentre = centroid;
    double circleRadius = meanRadius;
    if (auto circle = FitCircle(loop, centroid)) {
        circleCentre = circle->first;
        circleRadius = circle->second;
        double error = 0;
        for (const auto& p : loop)
            error += std::abs(Distance(p, circleCentre) - circleRadius);
        circleResidual = error / double(loop.size()) / circleRadius;
    }
    const double curveResidual = std::min(ellipse.residual, circleResidual);

    const std::vector<Point2D> corners = Corners(loop, centroid, perimeter);
    const double polygonResidual =
        corners.size() >= 3 ? PolygonResidual(loop, corners, meanRadius) : 1e9;

    // A polygon must pass its own limit and also beat the better curve. A round stroke can yield
    // three to six corners too, and there the curve's smaller error keeps it from becoming a
    // polygon.
    if (corners.size() >= 3 && corners.size() <= 6 && polygonResidual < PolygonFit && polygonResidual < curveResidual) {
        drawing.DrawingKind = ClassifyPolygon(corners);
        drawing.Points = corners;
        drawing.RotatedBounds = OrientedBoxOf(corners, ellipse.u, ellipse.v);
        return drawing;
    }
    if (curveResidual < CurveFit) {
        // If the ellipse fit failed its axes are 0, so round is false and the check below returns
        // a plain drawing, however well the circle fits.
        const bool round = circleResidual < CircleFit && ellipse.a > 0 && ellipse.b > 0 &&
                           std::min(ellipse.a, ellipse.b) / std::max(ellipse.a, ellipse.b) > CircleAxisRatio;
        const Point2D centre = round ? circleCentre : ellipse.centre;
        const double a = round ? circleRadius : ellipse.a;
        const double b = round ? circleRadius : ellipse.b;
        if (!(a > 0) || !(b > 0))
            return drawing;
        drawing.DrawingKind = round ? InkDrawingKind::Circle : InkDrawingKind::Ellipse;
        constexpr int Samples = 32;
        for (int i = 0; i < Samples; ++i) {
            const double t = 2 * Pi * i / Samples;
            const double x = a * std::cos(t), y = b * std::sin(t);
            drawing.Points.emplace_back(centre.X() + x * ellipse.u.X() + y * ellipse.v.X(),
                                        centre.Y() + x * ellipse.u.Y() + y * ellipse.v.Y());
        }
        drawing.RotatedBounds = OrientedBox(centre, ellipse.u, ellipse.v, a, b);
    }
    return drawing;
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers
