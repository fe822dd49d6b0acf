#include "kv_ink_updater.h"

#include "kv_bezier.h"
#include "kv_circle_arcs.h"
#include "kv_error.h"
#include "kv_geometry.h"
#include "kv_nearest_point.h"
#include "kv_side_triangles.h"
#include "kv_utils.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

namespace KvInkLib::InkUpdater {
namespace {

double Squared(double x, double y)
{
    return x * x + y * y;
}

// No point of a curve lies outside its control points' box.
double SquaredBoxDistance(const Bezier::Points& curve, const CKvPoint& p)
{
    double minX = curve[0].x, maxX = curve[0].x, minY = curve[0].y, maxY = curve[0].y;
    for (const CKvPoint& c : curve) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Squared(std::max({minX - p.x, 0.0, p.x - maxX}), std::max({minY - p.y, 0.0, p.y - maxY}));
}

struct Nearest {
    double distance = 200000.0;
    std::size_t segment = 0;
    double t = 0;
    CKvPoint point{};
};

// The first curve (from the second segment on) whose nearest point is
// nearest to p, skipping curves whose box lies farther than reach.
Nearest Search(const CKvPath& circle, const CKvPoint& p, double reachSquared)
{
    Nearest best;
    for (std::size_t s = 1; s < circle.Size(); ++s) {
        const Bezier::Points& curve = circle[s].Points();
        if (SquaredBoxDistance(curve, p) > reachSquared)
            continue;
        const double t = NearestPoint::NearestParameter(curve, p);
        const CKvPoint q = Bezier::Evaluate(curve, t);
        const double distance = std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y));
        if (distance < best.distance) {
            best.distance = distance;
            best.segment = s;
            best.t = t;
            best.point = q;
        }
    }
    return best;
}

// Moves p's x and y onto the nearest point of the circle's curves, splitting
// the curve it lands inside so that the circle passes exactly through it.
// The split made is told to arcs.
void SearchAndSnap(CKvPoint& p, CKvPath& circle, CircleArcs& arcs, bool& finite)
{
    // The nearest-point search is costly.  A few points on each curve give
    // a distance that the nearest point must match; curves whose box lies
    // beyond it cannot be taken and are skipped.  Should the search not
    // come that near after all, every curve is searched.
    double reachSquared = INFINITY;
    for (std::size_t s = 1; s < circle.Size(); ++s) {
        const Bezier::Points& curve = circle[s].Points();
        for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            const CKvPoint q = Bezier::Evaluate(curve, t);
            reachSquared = std::min(reachSquared, Squared(p.x - q.x, p.y - q.y));
        }
    }
    const double reach = std::sqrt(reachSquared) * (1 + 1e-9) + 1e-12;
    Nearest nearest = Search(circle, p, reach * reach);
    if (!(nearest.distance <= reach))
        nearest = Search(circle, p, INFINITY);
    const std::size_t bestSegment = nearest.segment;
    const double bestT = nearest.t;
    const CKvPoint bestPoint = nearest.point;
    CKvSegment& best = circle[bestSegment];
    if (bestT != 0 && bestT != 1) {
        const Bezier::Halves halves = Bezier::SplitAt(best.Points(), bestT);
        circle.InsertBezier(bestSegment + 1, halves.q, halves.p123, halves.p23, best.Point(3));
        best.SetType(kBezier);
        best.Point(1) = halves.p01;
        best.Point(2) = halves.p012;
        best.Point(3) = halves.q;
        finite = finite && Bezier::HalvesAreFinite(halves);
        arcs.Split(bestSegment, bestT);
        SetPlanar(p, bestPoint);
    } else {
        SetPlanar(p, best.Point(bestT == 1 ? 3 : 0));
    }
}

struct Circle {
    CKvPath* path = nullptr;
    CircleArcs arcs;
    // Whether every split the search made was finite.
    bool searchFinite = true;
};

// A circle drawn by ink creation has its nearest point found from the
// point's angle; any other curve, or a point it is unsure of, is searched.
void SnapPoint(CKvPoint& p, Circle& circle, bool search)
{
    if (search || !circle.arcs.Snap(p, *circle.path))
        SearchAndSnap(p, *circle.path, circle.arcs, circle.searchFinite);
}

// T0 and T2 go onto the earlier circle, T3 and T1 onto the later one; the
// lines' shared ends follow.
void SnapQuadrilateral(CKvPath& quad, Circle& previous, Circle& latest, bool search)
{
    SnapPoint(quad[1].Point(0), previous, search);
    quad[0].Point(0) = quad[1].Point(0);
    SnapPoint(quad[1].Point(1), previous, search);
    quad[2].Point(0) = quad[1].Point(1);
    SnapPoint(quad[3].Point(0), latest, search);
    quad[2].Point(1) = quad[3].Point(0);
    SnapPoint(quad[3].Point(1), latest, search);
}

std::unique_ptr<CKvGeometry> Snap(const CKvGeometry& input, bool search)
{
    if (input.Size() < 3)
        return input.FiniteCopy();
    auto result = input.MakeEmpty();
    const bool checked = input.KnownFinite();
    const bool drawn = input.InkLayout();
    // Each connector's four corners may split an arc each.  Ink as
    // creation drew it has at most five segments a path: no need to walk
    // every path to count them.
    const std::size_t segments = drawn ? 5 * input.Size() : input.SegmentCount();
    result->Reserve(input.Size(), segments + 2 * input.Size());
    // Each circle is snapped onto by the quadrilaterals on both sides of it.
    Circle circles[2];
    Circle* previous = nullptr;
    Circle* latest = nullptr;
    for (std::size_t p = 0; p < input.Size(); ++p) {
        const CKvPath& source = input[p];
        if (!checked)
            RequireFinite(source);
        CKvPath& path = result->AppendCopy(source);
        switch (Classify(path)) {
        case PathKind::Circle: {
            Circle* next = previous ? previous : latest ? &circles[1] : &circles[0];
            next->path = &path;
            if (!search) {
                if (drawn)
                    next->arcs.RecogniseDrawn(path);
                else
                    next->arcs.Recognise(path);
            }
            previous = latest;
            latest = next;
            break;
        }
        case PathKind::Quadrilateral:
            if (p >= 2 && previous && latest)
                SnapQuadrilateral(path, *previous, *latest, search);
            break;
        case PathKind::Other:
            throw KvError(KvErrorType::WrongShape, "path is neither a circle nor a quadrilateral");
        }
    }
    // The input's numbers were checked; snapping only moved corners to ends
    // of the splits, so those alone can have left a number that is not
    // finite.
    if (std::all_of(std::begin(circles), std::end(circles),
            [](const Circle& circle) { return circle.searchFinite && circle.arcs.SplitsFinite(); }))
        result->SetKnownFinite();
    return result;
}

} // namespace

PathKind Classify(const CKvPath& path)
{
    if (path.Empty() || path[0].Type() != kMove)
        throw KvError(KvErrorType::WrongShape, "path does not start with a move");
    if (path.Size() >= 5 && path[1].Type() == kBezier)
        return PathKind::Circle;
    if (path.Size() == 4 && path[1].Type() == kLine)
        return PathKind::Quadrilateral;
    return PathKind::Other;
}

std::unique_ptr<CKvGeometry> Snap(const CKvGeometry& input)
{
    return Snap(input, false);
}

std::unique_ptr<CKvGeometry> SnapBySearch(const CKvGeometry& input)
{
    return Snap(input, true);
}

std::unique_ptr<CKvGeometry> Envelope(const CKvGeometry& input)
{
    if (input.Size() < 3)
        return input.Copy();
    auto result = input.MakeEmpty();
    // Back along one side at the front, forward along the other at the end.
    std::deque<std::pair<CKvPoint, CKvPoint>> lines;
    const CKvPath* before = nullptr;
    for (std::size_t p = 0; p < input.Size(); ++p) {
        const CKvPath& path = input[p];
        if (Classify(path) != PathKind::Quadrilateral) {
            result->AppendCopy(path);
            continue;
        }
        const CKvPoint& q0 = path[1].Point(0);
        const CKvPoint& q2 = path[1].Point(1);
        const CKvPoint& q1 = path[3].Point(1);
        if (!before) {
            lines.emplace_back(q0, q2);
        } else {
            lines.emplace_back((*before)[3].Point(0), q2);
            lines.emplace_front(q0, (*before)[3].Point(1));
        }
        lines.emplace_back(path[2].Point(0), path[2].Point(1));
        lines.emplace_front(q1, q0);
        before = &path;
    }
    // Without quadrilaterals there is nothing to join: the copies alone.
    if (lines.empty())
        return result;
    CKvPath& envelope = result->NewPath();
    envelope.Reserve(lines.size() + 1);
    envelope.AppendMove(lines.front().first);
    for (const auto& [from, to] : lines)
        envelope.AppendLine(from, to);
    return result;
}

std::unique_ptr<CKvGeometry> UpdateInk(const CKvGeometry& input, double tolerance)
{
    // Snapping checks the numbers as it copies them.
    if (tolerance == -1 || tolerance < 0)
        RequireFinite(input);
    if (tolerance == -1)
        return Envelope(input);
    if (tolerance < 0)
        return SideTriangles::Triangulate(input, -tolerance);
    return Snap(input);
}

} // namespace KvInkLib::InkUpdater
