/*
 * Smooths paths made of lines into chains of cubics. Smooth takes each path in turn, SmoothPath
 * cuts it into runs at its corners, and FitRunIntoPath drops repeated points and hands each run to
 * Fitter, whose points and commands become segments of the new path. Fitter tries one cubic per
 * range of points and splits the range where the cubic is furthest off. Because results are
 * compared bit for bit, even the order of the floating-point operations matters here.
 */
#pragma once

// The smoother and path fitter as they were before their scratch buffers,
// cached chord lengths and column layout: kept to show that the fast code
// gives the same segments, bit for bit.

#include "kv_error.h"
#include "kv_geometry.h"
#include "kv_point.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace KvInkTest::SmoothReference {

using namespace KvInkLib;

using Curve = std::array<CKvPoint, 4>;

// Repeated linear interpolation between neighbouring control points, three rounds down to one
// point; t = 0 gives c[0] and t = 1 gives c[3].
inline CKvPoint Evaluate(const Curve& c, double t)
{
    const CKvPoint p01 = Lerp(c[0], c[1], t);
    const CKvPoint p12 = Lerp(c[1], c[2], t);
    const CKvPoint p23 = Lerp(c[2], c[3], t);
    return Lerp(Lerp(p01, p12, t), Lerp(p12, p23, t), t);
}

// Keeps only a reference to the points, so the caller's vector has to outlive the fitter and stay
// unchanged during a fit.
class Fitter {
public:
    explicit Fitter(const std::vector<CKvPoint>& points) : m_points(points) {}

    // Points and commands (2 for a line, 4 for a cubic).
    void Fit(double error, std::vector<CKvPoint>& points, std::vector<std::uint16_t>& commands) const
    {
        const std::size_t n = m_points.size();
        if (n < 2)
            return;
        std::vector<Range> pending;
        // Both end tangents point into the run: the first from the start to its neighbour, the
        // second from the end back to its neighbour.
        pending.push_back({0, n - 1, Unit(m_points[1] - m_points[0]), Unit(m_points[n - 2] - m_points[n - 1])});
        std::vector<double> u;
        // An explicit stack takes the place of recursion, so a run that splits thousands of times
        // does not use up the call stack.
        while (!pending.empty()) {
            const Range range = pending.back();
            pending.pop_back();
            FitRange(range, error, pending, u, points, commands);
        }
    }

private:
    // Indices into m_points, both ends included, with the unit tangents the fitted piece must
    // follow at its ends.
    struct Range {
        std::size_t first;
        std::size_t last;
        CKvPoint tan1;
        CKvPoint tan2;
    };

    static double Distance(const CKvPoint& a, const CKvPoint& b)
    {
        const double dx = a.x - b.x;
        const double dy = a.y - b.y;
        return std::sqrt(dx * dx + dy * dy);
    }

    // Turns the direction round in x and y but leaves the pressure as it is.
    static CKvPoint Negated(const CKvPoint& v) { return {-v.x, -v.y, v.pressure}; }

    // One Newton step towards the parameter where the curve is nearest to p, that is where the
    // offset from p is at right angles to the first derivative. q1 and q2 are the control points
    // of the first and second derivatives.
    static double NewtonRaphsonStep(const Curve& b, const CKvPoint& p, double u)
    {
        const CKvPoint q1[3] = {(b[1] - b[0]) * 3.0, (b[2] - b[1]) * 3.0, (b[3] - b[2]) * 3.0};
        const CKvPoint q2[2] = {(q1[1] - q1[0]) * 2.0, (q1[2] - q1[1]) * 2.0};
        const CKvPoint point = Evaluate(b, u);
        const CKvPoint first = Lerp(Lerp(q1[0], q1[1], u), Lerp(q1[1], q1[2], u), u);
        const CKvPoint second = Lerp(q2[0], q2[1], u);
        const CKvPoint diff = point - p;
        const double df = Dot(first, first) + Dot(diff, second);
        // A denominator near zero would throw the parameter far off, so it is left as it was.
        if (std::abs(df) < 1e-6)
            return u;
        return u - Dot(diff, first) / df;
    }

    void FitRange(const Range& range, double error, std::vector<Range>& pending, std::vector<double>& u,
        std::vector<CKvPoint>& points, std::vector<std::uint16_t>& commands) const
    {
        const auto [first, last, tan1, tan2] = range;
        KvCheck(std::abs(Length(tan1) - 1) < FLT_EPSILON, "abs(tan1.length() - 1) < FLT_EPSILON");
        KvCheck(std::abs(Length(tan2) - 1) < FLT_EPSILON, "abs(tan2.length() - 1) < FLT_EPSILON");
        if (last - first == 1) {
            points.push_back(m_points[first]);
            points.push_back(m_points[last]);
            commands.push_back(2);
            return;
        }
        ChordLengthParameters(first, last, u);
        // Distances are squared, and so is the error bound. With error 0.01 a first attempt at
        // 0.0101 or more is split at once; one just below gets new parameters and another attempt.
        // From then on each attempt has to beat the one before.
        double bound = error * error + error;
        bool inOrder = true;
        std::size_t split = 0;
        for (int attempt = 0; attempt < 5; ++attempt) {
            const Curve curve = GenerateBezier(first, last, u, tan1, tan2);
            const auto [maxError, index] = FindMaxError(first, last, curve, u);
            split = index;
            // A close fit is still turned down while the parameters are out of order, since the
            // curve would then pass the points in the wrong sequence.
            if (maxError < error && inOrder) {
                points.insert(points.end(), curve.begin(), curve.end());
                commands.push_back(4);
                return;
            }
            if (maxError >= bound)
                break;
            inOrder = Reparameterize(first, last, curve, u);
            bound = maxError;
        }
        // The split needs a neighbour on each side for its tangent. Being strictly inside also
        // makes both halves smaller than the range, so the splitting comes to an end.
        KvCheck(split > first && split < last, "split point inside the range");
        // Points backwards along the run, as the end tangent of the left half must; negated, it
        // starts the right half, so both pieces share one direction at the joint.
        const CKvPoint tanCentre = Unit(m_points[split - 1] - m_points[split + 1]);
        pending.push_back({split, last, Negated(tanCentre), tan2});
        // Pushed last and so taken first, which keeps the output in order from the start of the
        // run to its end.
        pending.push_back({first, split, tan1, tanCentre});
    }

    // Gives each point its share of the length travelled along the run: chords of 2, 3 and 5 give
    // 0, 0.2, 0.5 and 1.
    void ChordLengthParameters(std::size_t first, std::size_t last, std::vector<double>& u) const
    {
        const std::size_t count = last - first + 1;
        u.assign(count, 0.0);
        for (std::size_t i = 1; i < count; ++i)
            u[i] = u[i - 1] + Distance(m_points[first + i], m_points[first + i - 1]);
        const double total = u[count - 1];
        for (std::size_t i = 1; i < count; ++i)
            u[i] /= total;
    }

    // Finds the cubic through both end points whose handles lie along the given tangents. Only the
    // two handle lengths are free, and they come from a least-squares fit to the points at their
    // parameters u.
    Curve GenerateBezier(std::size_t first, std::size_t last, const std::vector<double>& u, const CKvPoint& tan1,
        const CKvPoint& tan2) const
    {
        const CKvPoint& pt1 = m_points[first];
        const CKvPoint& pt2 = m_points[last];
        double c00 = 0, c01 = 0, c11 = 0, x0 = 0, x1 = 0;
        for (std::size_t i = first; i <= last; ++i) {
            const double s = u[i - first];
            const double t = 1 - s;
            const double b = 3 * s * t;
            const double b0 = t * t * t;
            const double b1 = b * t;
            const double b2 = b * s;
            const double b3 = s * s * s;
            const CKvPoint a1 = tan1 * b1;
            const CKvPoint a2 = tan2 * b2;
            // What remains of the point once the part fixed by the two end points is taken away;
            // the handles have to make up for it.
            const CKvPoint tmp = m_points[i] - pt1 * (b0 + b1) - pt2 * (b2 + b3);
            c00 += Dot(a1, a1);
            c01 += Dot(a1, a2);
            c11 += Dot(a2, a2);
            x0 += Dot(a1, tmp);
            x1 += Dot(a2, tmp);
        }
        const double det = c00 * c11 - c01 * c01;
        double alpha1;
        double alpha2;
        // With a determinant near zero the two lengths cannot be told apart, so they are taken as
        // equal and solved from one row of the equations.
        if (std::abs(det) > 1e-6) {
            alpha1 = (c11 * x0 - c01 * x1) / det;
            alpha2 = (c00 * x1 - c01 * x0) / det;
        } else {
            const double c0 = c00 + c01;
            const double c1 = c01 + c11;
            alpha1 = alpha2 = std::abs(c0) > 1e-6 ? x0 / c0 : std::abs(c1) > 1e-6 ? x1 / c1 : 0;
        }
        const double length = Distance(pt1, pt2);
        const double eps = 1e-6 * length;
        CKvPoint handle1;
        CKvPoint handle2;
        // Handles that are negative, tiny or longer than twice the chord would give a kinked or
        // looping curve, so both become a third of the chord. For (0,0), (1,0), (2,0) the
        // determinant and both lengths are 0, and the handles end up 2/3 long.
        if (alpha1 < eps || alpha2 < eps || alpha1 > 2 * length || alpha2 > 2 * length) {
            alpha1 = alpha2 = length / 3;
            handle1 = tan1 * alpha1;
            handle2 = tan2 * alpha2;
        } else {
            handle1 = tan1 * alpha1;
            handle2 = tan2 * alpha2;
            const CKvPoint chord = pt2 - pt1;
            // The second handle points back, hence the minus. Together the handles would reach
            // further along the chord than its length and so pass each other.
            if (Dot(handle1, chord) - Dot(handle2, chord) > length * length) {
                alpha1 = alpha2 = length / 3;
                handle1 = tan1 * alpha1;
                handle2 = tan2 * alpha2;
            }
        }
        return {pt1, pt1 + handle1, pt2 + handle2, pt2};
    }

    std::pair<double, std::size_t> FindMaxError(
        std::size_t first, std::size_t last, const Curve& curve, const std::vector<double>& u) const
    {
        std::size_t index = (last - first + 1) / 2;
        double maxDistance = 0;
        for (std::size_t i = first + 1; i < last; ++i) {
            const CKvPoint p = Evaluate(curve, u[i - first]);
            const double dx = p.x - m_points[i].x;
            const double dy = p.y - m_points[i].y;
            const double distance = dx * dx + dy * dy;
            // The comparison lets the later of two equal distances win, and a distance that is not
            // a number never passes it.
            if (distance >= maxDistance) {
                maxDistance = distance;
                index = i;
            }
        }
        return {maxDistance, index};
    }

    // Moves each parameter by one Newton step and reports whether they still rise strictly. The
    // new values stay in u even when the answer is false.
    bool Reparameterize(std::size_t first, std::size_t last, const Curve& curve, std::vector<double>& u) const
    {
        for (std::size_t i = first; i <= last; ++i)
            u[i - first] = NewtonRaphsonStep(curve, m_points[i], u[i - first]);
        for (std::size_t i = 1; i < u.size(); ++i)
            if (u[i - 1] >= u[i])
                return false;
        return true;
    }

    const std::vector<CKvPoint>& m_points;
};

inline void FitRunIntoPath(std::vector<CKvPoint> points, double tolerance, CKvPath& path)
{
    // Only neighbouring repeats are removed. They have to go because two equal points give a
    // tangent without direction.
    points.erase(std::unique(points.begin(), points.end(), SamePoint), points.end());
    if (points.empty())
        return;
    if (points.size() == 1)
        throw KvError(KvErrorType::WrongShape, "a run of one point cannot be fitted");
    if (points.size() == 2) {
        path.AppendLine(points[0], points[1]);
        return;
    }
    std::vector<CKvPoint> fitted;
    std::vector<std::uint16_t> commands;
    Fitter(points).Fit(tolerance, fitted, commands);
    std::size_t j = 0;
    for (const std::uint16_t command : commands) {
        if (command == 2)
            path.AppendLine(fitted[j], fitted[j + 1]);
        else
            path.Append(CKvSegment(kBezier, {fitted[j], fitted[j + 1], fitted[j + 2], fitted[j + 3]}));
        j += command;
    }
}

// A smaller cosine means a sharper turn: at a limit of 40 degrees, about 0.766, a right angle with
// cosine 0 is a corner and a straight line with cosine 1 is not.
inline bool IsCorner(const CKvPoint& a, const CKvPoint& b, double cosLimit)
{
    return Dot(Unit(a), Unit(b)) < cosLimit;
}

inline CKvPoint Vector(const CKvSegment& line)
{
    return line.Point(1) - line.Point(0);
}

// Expects a leading move and at least two more segments, which Smooth has made sure of.
inline void SmoothPath(const CKvPath& path, double cosLimit, double tolerance, CKvGeometry& result)
{
    using Run = std::vector<CKvPoint>;
    if (path[1].Type() != kLine)
        throw KvError(KvErrorType::WrongShape, "only lines can be smoothed");
    Run run{path[0].Point(0)};
    std::vector<Run> runs;
    for (std::size_t m = 2; m < path.Size(); ++m) {
        const CKvSegment& line = path[m];
        if (line.Type() != kLine)
            throw KvError(KvErrorType::WrongShape, "only lines can be smoothed");
        KvCheck(Length(Vector(line)) > DBL_EPSILON, "line.vector().length() > DBL_EPSILON");
        run.push_back(line.Point(0));
        // The corner point ends one run and starts the next, so the pieces meet there. Lines from
        // (0,0) to (10,0) to (10,10) give the runs (0,0), (10,0) and (10,0), (10,10).
        if (IsCorner(Vector(path[m - 1]), Vector(line), cosLimit)) {
            runs.push_back(run);
            run.assign(1, line.Point(0));
        }
    }
    run.push_back(path.Back().Point(1));
    bool keepRun = true;
    if (path.Close() && !runs.empty()) {
        const CKvPoint first = path[0].Point(0);
        const CKvPoint last = path.Back().Point(1);
        const CKvPoint firstLine = Vector(path[1]);
        const CKvPoint lastLine = Vector(path.Back());
        Run& firstRun = runs.front();
        // The path ends on its start, so that point is a vertex like the others. Without a corner
        // there, the last run goes in front of the first and one curve passes through it; the
        // doubled point is dropped before fitting.
        if (SamePoint(first, last)) {
            if (!IsCorner(lastLine, firstLine, cosLimit)) {
                firstRun.insert(firstRun.begin(), run.begin(), run.end());
                keepRun = false;
            }
        } else {
            // The gap between end and start counts as one more line, with a possible corner at
            // each of its ends. It joins whichever run it continues smoothly, or links both runs
            // if neither end is a corner.
            const CKvPoint closing = first - last;
            const bool c1 = IsCorner(lastLine, closing, cosLimit);
            const bool c2 = IsCorner(closing, firstLine, cosLimit);
            if (!c1 && !c2) {
                firstRun.insert(firstRun.begin(), run.begin(), run.end());
                keepRun = false;
            } else if (c2 && !c1) {
                run.push_back(first);
            } else if (c1 && !c2) {
                firstRun.insert(firstRun.begin(), last);
            }
        }
    }
    if (keepRun)
        runs.push_back(std::move(run));
    CKvPath& smoothed = result.NewPath();
    // After a join, the first run begins at the last corner, so the new path may start at another
    // point than the old one.
    smoothed.AppendMove(runs.front().front());
    for (Run& each : runs)
        SmoothReference::FitRunIntoPath(std::move(each), tolerance, smoothed);
}

inline std::unique_ptr<CKvGeometry> Smooth(const CKvGeometry& input, double tolerance, double sharpness)
{
    if (tolerance == 0)
        tolerance = 0.01;
    if (sharpness == 0)
        sharpness = 40;
    // The shortened pi is part of the result: another value would shift the limit and could change
    // which turns count as corners.
    const double cosLimit = std::cos(sharpness * (3.141592653 / 180));
    auto result = input.MakeEmpty();
    for (std::size_t p = 0; p < input.Size(); ++p) {
        const CKvPath& path = input[p];
        if (path.Empty())
            continue;
        if (path[0].Type() != kMove)
            throw KvError(KvErrorType::WrongShape, "path does not start with a move");
        // A move with at most one segment has no turn to smooth, so it is copied whatever the type
        // of that segment.
        if (path.Size() <= 2)
            result->AppendCopy(path);
        else
            SmoothPath(path, cosLimit, tolerance, *result);
    }
    return result;
}

} // namespace KvInkTest::SmoothReference
