#include "kv_ink_envelope.h"

#include "kv_bezier.h"
#include "kv_error.h"
#include "kv_geometry.h"
#include "kv_nearest_point.h"
#include "kv_outliner.h"
#include "kv_utils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace KvInkLib::InkEnvelope {
namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;
using Outliner::kScale;

__extension__ typedef __int128 Int128;

// Circles whose radius is below this many integer units are points: their
// vertices may coincide, and which way round an arc of them runs is moot.
constexpr double kPointRadius = 4;
// How far a vertex of a circle's polygon may lie from the circle: the
// quarter arcs' own error, the flattening's and the truncation.
constexpr double kRoundness = 1e-3;

// A circle path with its segments' ends as integer points: end[0] is the
// move, end[s] where segment s ends, the last equal to the first.  The
// circle's polygon is the ends with every curve's flattening between them;
// arcs are walked over whole segments, flattened only where walked.
struct Circle {
    const CKvPath* path = nullptr;
    // The curves, where they are no longer the path's own (curves[s] ends
    // at end s).
    std::vector<Bezier::Points> curves;
    Path ends;
    double x = 0;
    double y = 0;
    double radius = 0;
    // (x, y) rounded to the nearest integer point, halves away from zero.
    IntPoint centre;
    bool joinedBack = false;

    std::size_t Count() const { return ends.size() - 1; }
    const Bezier::Points& Curve(std::size_t s) const { return curves.empty() ? (*path)[s].Points() : curves[s]; }
};

// The circles read so far; the slots past the count keep their buffers
// for the next stroke.
class CircleList {
public:
    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    const Circle& operator[](std::size_t i) const { return m_slots[i]; }
    Circle& operator[](std::size_t i) { return m_slots[i]; }
    Circle& back() { return m_slots[m_count - 1]; }
    void clear() { m_count = 0; }
    void pop_back() { --m_count; }
    Circle& emplace_back()
    {
        if (m_count == m_slots.size())
            m_slots.emplace_back();
        Circle& circle = m_slots[m_count++];
        circle.path = nullptr;
        circle.curves.clear();
        circle.x = circle.y = circle.radius = 0;
        circle.joinedBack = false;
        return circle;
    }
    // Forgets every buffer once they hold more than bytes.
    void Trim(std::size_t bytes)
    {
        std::size_t held = m_slots.capacity() * sizeof(Circle);
        for (const Circle& circle : m_slots)
            held += circle.ends.capacity() * sizeof(IntPoint) + circle.curves.capacity() * sizeof(Bezier::Points);
        if (held > bytes)
            std::vector<Circle>().swap(m_slots);
        m_count = 0;
    }

private:
    std::vector<Circle> m_slots;
    std::size_t m_count = 0;
};

// The middle of low and high, given as middle in double, rounded as
// llround rounds it; in integers while the double is exact.
cInt Midpoint(cInt low, cInt high, double middle)
{
    constexpr cInt exact = cInt{1} << 52;
    if (low < -exact || low > exact || high < -exact || high > exact)
        return static_cast<cInt>(std::llround(middle));
    const cInt sum = low + high;
    return (sum + (sum % 2 == 0 ? 0 : sum > 0 ? 1 : -1)) / 2;
}

bool ToInt(const CKvPoint& point, IntPoint& out)
{
    const double x = point.x * kScale;
    const double y = point.y * kScale;
    // Out of the polygon library's range: the plain union refuses it.
    if (!(std::abs(x) <= static_cast<double>(ClipperLib::hiRange)) || !(std::abs(y) <= static_cast<double>(ClipperLib::hiRange)))
        return false;
    out = {static_cast<cInt>(x), static_cast<cInt>(y)};
    return true;
}

Int128 Cross(const IntPoint& o, const IntPoint& a, const IntPoint& b)
{
    return static_cast<Int128>(a.X - o.X) * (b.Y - o.Y) - static_cast<Int128>(a.Y - o.Y) * (b.X - o.X);
}

// Cross for points within 2^30 + 1 of o in each coordinate: no product
// passes 2^61.
cInt NarrowCross(const IntPoint& o, const IntPoint& a, const IntPoint& b)
{
    return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X);
}

// A closed circle path of curves: ends going once round the centre,
// positively, each curve's control points near the circle.  A circle of
// no radius is one point, repeated.
bool MakeCircle(const CKvPath& path, Circle& circle)
{
    if (!path.Close())
        return false;
    circle.path = &path;
    circle.ends.resize(path.Size());
    if (!ToInt(path[0].Point(0), circle.ends[0]))
        return false;
    const CKvPoint* previous = &path[0].Point(0);
    // The bounds of the ends, taken as they are made.
    cInt minX = circle.ends[0].X, maxX = minX, minY = circle.ends[0].Y, maxY = minY;
    for (std::size_t s = 1; s < path.Size(); ++s) {
        const CKvSegment& segment = path[s];
        IntPoint& end = circle.ends[s];
        if (segment.Type() != kBezier || !ToInt(segment.Point(3), end))
            return false;
        minX = std::min(minX, end.X);
        maxX = std::max(maxX, end.X);
        minY = std::min(minY, end.Y);
        maxY = std::max(maxY, end.Y);
        // A start equal to the previous end makes the same integer point.
        const CKvPoint& from = segment.Point(0);
        if (from.x != previous->x || from.y != previous->y) {
            IntPoint start;
            if (!ToInt(from, start) || start != circle.ends[s - 1])
                return false;
        }
        previous = &segment.Point(3);
    }
    const Path& ends = circle.ends;
    if (ends.back() != ends.front())
        return false;
    circle.x = (static_cast<double>(minX) + static_cast<double>(maxX)) / 2;
    circle.y = (static_cast<double>(minY) + static_cast<double>(maxY)) / 2;
    circle.centre = {Midpoint(minX, maxX, circle.x), Midpoint(minY, maxY, circle.y)};
    circle.radius = std::max(static_cast<double>(maxX - minX), static_cast<double>(maxY - minY)) / 2;
    if (circle.radius == 0)
        return true;
    const double slack = circle.radius * kRoundness + 2;
    const double low = std::max(0.0, circle.radius - slack);
    const double high = circle.radius + slack;
    const IntPoint& centre = circle.centre;
    // A piece of a quarter arc keeps its controls within this of the
    // centre; anything else is not ink's circle.
    const double reach = circle.radius * 1.2 + 2;
    // Every end lies in the box of half-width radius round the centre: a
    // radius below 2^30 keeps their turns exact in 64 bits.
    const bool narrow = circle.radius < 0x1p30;
    int rounds = 0;
    for (std::size_t s = 1; s < ends.size(); ++s) {
        const double dx = static_cast<double>(ends[s].X) - circle.x;
        const double dy = static_cast<double>(ends[s].Y) - circle.y;
        const double squared = dx * dx + dy * dy;
        if (squared < low * low || squared > high * high)
            return false;
        if (narrow ? NarrowCross(centre, ends[s - 1], ends[s]) < 0 : Cross(centre, ends[s - 1], ends[s]) < 0)
            return false;
        if (ends[s - 1].Y < centre.Y && ends[s].Y >= centre.Y)
            ++rounds;
        for (int i = 1; i < 3; ++i) {
            const CKvPoint& c = path[s].Point(i);
            const double cx = c.x * kScale - circle.x;
            const double cy = c.y * kScale - circle.y;
            if (!(cx * cx + cy * cy <= reach * reach))
                return false;
        }
    }
    return rounds == 1;
}

// Where a quadrilateral touches its two circles: indices of ends of the
// earlier circle (start) and of the later one (end), on the left and on the
// right of the stroke running from the earlier to the later.
struct Joint {
    bool present = false;
    std::size_t leftStart = 0;
    std::size_t rightStart = 0;
    std::size_t leftEnd = 0;
    std::size_t rightEnd = 0;
};

// Where two points are ends of a circle, in one pass over its ends; the
// first end equal to each, as Find gives it.
bool FindBoth(const Circle& circle, const IntPoint& p, const IntPoint& q, std::size_t& pIndex, std::size_t& qIndex)
{
    const std::size_t count = circle.ends.size() - 1;
    std::size_t foundP = count;
    std::size_t foundQ = count;
    for (std::size_t i = count; i-- > 0;) {
        const IntPoint& end = circle.ends[i];
        if (end == p)
            foundP = i;
        if (end == q)
            foundQ = i;
    }
    if (foundP == count || foundQ == count)
        return false;
    pIndex = foundP;
    qIndex = foundQ;
    return true;
}

bool Find(const Circle& circle, const IntPoint& p, std::size_t& index)
{
    const auto found = std::find(circle.ends.begin(), circle.ends.end() - 1, p);
    if (found == circle.ends.end() - 1)
        return false;
    index = static_cast<std::size_t>(found - circle.ends.begin());
    return true;
}

// Steps forward (positively) round a circle from one end to another.
std::size_t Ahead(std::size_t from, std::size_t to, std::size_t n)
{
    return (to + n - from) % n;
}

// The arc of a circle running positively from one end to another goes
// round the side pointing along (dx, dy), or against it when sign is
// negative: that direction lies within the arc.  Point-like circles have
// no side to check.
bool ArcFaces(const Circle& circle, std::size_t from, std::size_t to, double dx, double dy, int sign)
{
    if (circle.radius < kPointRadius)
        return true;
    if (from == to)
        return false;
    const double ax = static_cast<double>(circle.ends[from].X) - circle.x;
    const double ay = static_cast<double>(circle.ends[from].Y) - circle.y;
    const double bx = static_cast<double>(circle.ends[to].X) - circle.x;
    const double by = static_cast<double>(circle.ends[to].Y) - circle.y;
    const double ux = sign * dx;
    const double uy = sign * dy;
    const double ab = ax * by - ay * bx;
    const double au = ax * uy - ay * ux;
    const double ub = ux * by - uy * bx;
    // Less than half round: u lies between a and b.  More: u does not lie
    // in the rest, which is less than half round.  Half: u lies left of a.
    if (ab > 0)
        return au > 0 && ub > 0;
    if (ab < 0)
        return au > 0 || ub > 0;
    return au > 0;
}

// The quadrilateral's corners as ends of the two circles, sorted into the
// stroke's sides; false where the quadrilateral is not such a connector.
// A quadrilateral without area joins nothing.
bool MakeJoint(const IntPoint* quad, const Circle& earlier, const Circle& later, Joint& joint)
{
    const Int128 area = Cross(quad[0], quad[1], quad[2]) + Cross(quad[0], quad[2], quad[3]);
    if (area == 0)
        return true;
    std::size_t c0 = 0, c1 = 0, c2 = 0, c3 = 0;
    if (!FindBoth(earlier, quad[0], quad[1], c0, c1) || !FindBoth(later, quad[2], quad[3], c2, c3))
        return false;
    // Wound positively the quadrilateral runs from the earlier circle's
    // left corner to its right one.
    if (area > 0) {
        joint = {true, c0, c1, c3, c2};
    } else {
        joint = {true, c1, c0, c2, c3};
    }
    const double dx = later.x - earlier.x;
    const double dy = later.y - earlier.y;
    if (dx == 0 && dy == 0)
        return false;
    // The hull of the two circles takes the later circle's front and the
    // earlier one's back; corners on the wrong sides would make it fold.
    return ArcFaces(later, joint.rightEnd, joint.leftEnd, dx, dy, 1)
        && ArcFaces(earlier, joint.leftStart, joint.rightStart, dx, dy, -1);
}

class Walker {
public:
    void SetTolerance(double tolerance) { m_tolerance = tolerance; }

    // Appends the vertices met going steps segments round the circle from
    // end from, backwards for a negative count, from itself not included.
    void Walk(const Circle& circle, std::size_t from, long steps, Path& out)
    {
        const auto n = static_cast<long>(circle.Count());
        long index = static_cast<long>(from);
        for (long k = 0; k < steps; ++k) {
            index = index + 1 == n ? 0 : index + 1;
            Flatten(circle, static_cast<std::size_t>(index == 0 ? n : index), out);
        }
        for (long k = 0; k > steps; --k) {
            m_points.clear();
            Flatten(circle, static_cast<std::size_t>(index == 0 ? n : index), m_points);
            for (std::size_t i = m_points.size() - 1; i-- > 0;)
                out.push_back(m_points[i]);
            index = index == 0 ? n - 1 : index - 1;
            out.push_back(circle.ends[static_cast<std::size_t>(index)]);
        }
    }

    // The circle's whole polygon.
    void Whole(const Circle& circle, Path& out)
    {
        out.push_back(circle.ends[0]);
        Walk(circle, 0, static_cast<long>(circle.Count()), out);
    }

private:
    // The flattening of segment s as the outliner makes it appended to
    // points, its start left out, its end the circle's end s.
    void Flatten(const Circle& circle, std::size_t s, Path& points)
    {
        if (!(m_tolerance > 0))
            throw KvError(KvErrorType::InvalidNumber, "flattening tolerance must be above zero");
        const Bezier::Points& curve = circle.Curve(s);
        FlattenPart({{{curve[0].x, curve[0].y}, {curve[1].x, curve[1].y}, {curve[2].x, curve[2].y}, {curve[3].x, curve[3].y}}}, points);
        points.back() = circle.ends[s];
    }

    // The Bezier flattening's halving in x and y alone, its ends made
    // integer points as they come: the same ends, without the pressures
    // and the list of points between.
    struct Xy {
        double x;
        double y;
    };

    void FlattenPart(const std::array<Xy, 4>& c, Path& points)
    {
        const auto mid = [](const Xy& a, const Xy& b) { return Xy{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
        const auto end = [&points](const Xy& point) {
            IntPoint p;
            if (!ToInt({point.x, point.y, 0}, p))
                throw KvError(KvErrorType::InvalidNumber, "coordinate outside the polygon range");
            points.push_back(p);
        };
        Bezier::FlattenHalving(c, m_tolerance, 0, mid, end);
    }

    double m_tolerance = 0;
    Path m_points;
};

int Side(const IntPoint& a, const IntPoint& b, const IntPoint& c)
{
    const Int128 cross = static_cast<Int128>(b.X - a.X) * (c.Y - a.Y) - static_cast<Int128>(b.Y - a.Y) * (c.X - a.X);
    return cross > 0 ? 1 : cross < 0 ? -1 : 0;
}

// std::llround without the call: the truncation and its remainder are
// exact below 2^52, past which the library rounds.
cInt Round(double value)
{
    if (!(std::abs(value) < 0x1p52))
        return static_cast<cInt>(std::llround(value));
    cInt rounded = static_cast<cInt>(value);
    const double rest = value - static_cast<double>(rounded);
    if (rest >= 0.5)
        ++rounded;
    else if (rest <= -0.5)
        --rounded;
    return rounded;
}

// Where segments a-b and c-d cross each other strictly inside both.
bool Crossing(const IntPoint& a, const IntPoint& b, const IntPoint& c, const IntPoint& d, IntPoint& at)
{
    if (Side(a, b, c) * Side(a, b, d) >= 0 || Side(c, d, a) * Side(c, d, b) >= 0)
        return false;
    const double abx = static_cast<double>(b.X - a.X);
    const double aby = static_cast<double>(b.Y - a.Y);
    const double cdx = static_cast<double>(d.X - c.X);
    const double cdy = static_cast<double>(d.Y - c.Y);
    const double t = (static_cast<double>(c.X - a.X) * cdy - static_cast<double>(c.Y - a.Y) * cdx) / (abx * cdy - aby * cdx);
    at = {a.X + Round(t * abx), a.Y + Round(t * aby)};
    return true;
}

// On the inside of a turn the side comes back along the shared circle from
// the end of one tangent to the start of the next, and the two tangents
// cross before it: a small loop wound like the stroke, lying where both
// hulls cover, so leaving it out loses nothing.  Returns true, having moved
// out's last vertex to the crossing, when steps go back less than half the
// circle and next (the next tangent) crosses the tangent just added.
bool CutInside(Path& out, long steps, std::size_t n, const IntPoint& nextFrom, const IntPoint& nextTo)
{
    if (steps >= 0 || -2 * steps > static_cast<long>(n) || out.size() < 2)
        return false;
    IntPoint at;
    if (!Crossing(out[out.size() - 2], out.back(), nextFrom, nextTo, at))
        return false;
    out.back() = at;
    return true;
}

// Circles a few ahead of the one walked: their curves are read again, long
// after the circles were made, and no longer in the cache.
constexpr std::size_t kCirclesAhead = 4;

// Asks for the curves of the two segments a walk from end from would
// flatten first, forwards or backwards.
[[gnu::always_inline]] inline void PrefetchWalk(const Circle& circle, std::size_t from, bool forwards)
{
    if (!circle.curves.empty())
        return;
    const std::size_t n = circle.Count();
    const std::size_t first = forwards ? from + 1 : (from == 0 ? n : from);
    const std::size_t second = forwards ? first % n + 1 : (first == 1 ? n : first - 1);
    for (const std::size_t s : {first, second}) {
        if (s > n)
            continue;
        const char* points = reinterpret_cast<const char*>(&(*circle.path)[s].Points());
        __builtin_prefetch(points);
        __builtin_prefetch(points + sizeof(Bezier::Points) - 1);
    }
}

// One closed polygon for circles first..last, each joined to the next.
//
// Each pair of joined circles with its quadrilateral is their convex hull
// H.  Summing the hulls' boundaries and taking away the boundary of every
// circle shared by two hulls winds a point once per run of consecutive
// hulls holding it, so its nonzero fill is the union of them all.  On a
// shared circle that sum is the later hull's back arc plus the earlier
// one's front arc less the whole circle: an arc between the right corners
// and one between the left corners, whose lengths only have to add up.
void ChainPolygon(const CircleList& circles, const std::vector<Joint>& joints, std::size_t first, std::size_t last,
    Walker& walker, Path& out, std::vector<std::size_t>& owners, std::vector<long>& leftSteps)
{
    leftSteps.assign(last - first + 1, 0);
    owners.clear();
    out.push_back(circles[first].ends[joints[first].rightStart]);
    owners.push_back(first);
    for (std::size_t i = first; i < last; ++i) {
        if (i + kCirclesAhead < last)
            PrefetchWalk(circles[i + kCirclesAhead + 1], joints[i + kCirclesAhead].rightEnd, true);
        const Circle& next = circles[i + 1];
        const std::size_t n = next.Count();
        const Joint& in = joints[i];
        out.push_back(next.ends[in.rightEnd]);
        if (i + 1 == last) {
            walker.Walk(next, in.rightEnd, static_cast<long>(Ahead(in.rightEnd, in.leftEnd, n)), out);
            owners.resize(out.size(), i + 1);
            break;
        }
        const Joint& onward = joints[i + 1];
        const auto total = static_cast<long>(Ahead(in.rightEnd, in.leftEnd, n) + Ahead(onward.leftStart, onward.rightStart, n))
            - static_cast<long>(n);
        auto right = static_cast<long>(Ahead(in.rightEnd, onward.rightStart, n));
        if (2 * right > static_cast<long>(n))
            right -= static_cast<long>(n);
        leftSteps[i + 1 - first] = total - right;
        if (!CutInside(out, right, n, next.ends[onward.rightStart], circles[i + 2].ends[onward.rightEnd]))
            walker.Walk(next, in.rightEnd, right, out);
        owners.resize(out.size(), i + 1);
    }
    for (std::size_t i = last; i-- > first;) {
        if (i >= first + kCirclesAhead)
            PrefetchWalk(circles[i - kCirclesAhead], joints[i - kCirclesAhead].leftStart, false);
        const Circle& here = circles[i];
        const Joint& back = joints[i];
        out.push_back(here.ends[back.leftStart]);
        if (i > first) {
            const Joint& onward = joints[i - 1];
            if (!CutInside(out, leftSteps[i - first], here.Count(), here.ends[onward.leftEnd], circles[i - 1].ends[onward.leftStart]))
                walker.Walk(here, back.leftStart, leftSteps[i - first], out);
        } else {
            walker.Walk(here, back.leftStart, static_cast<long>(Ahead(back.leftStart, back.rightStart, here.Count())), out);
        }
        owners.resize(out.size(), i);
    }
    out.pop_back(); // back where it started
    owners.pop_back();
}

// Twice the signed area of a small closed polygon, or 0 where two of its
// edges meet but neighbours at their vertex.
Int128 SimpleLoopArea(const Path& loop)
{
    const std::size_t n = loop.size();
    if (n < 3)
        return 0;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1)
                continue;
            const IntPoint& a = loop[i];
            const IntPoint& b = loop[i + 1];
            const IntPoint& c = loop[j];
            const IntPoint& d = loop[(j + 1) % n];
            if (Side(a, b, c) * Side(a, b, d) <= 0 && Side(c, d, a) * Side(c, d, b) <= 0)
                return 0; // crossing, touching or lying along each other
        }
    Int128 area = 0;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++)
        area += static_cast<Int128>(loop[j].X) * loop[i].Y - static_cast<Int128>(loop[i].X) * loop[j].Y;
    return area;
}

// Whether p lies strictly inside a simple polygon.
bool StrictlyInside(const Path& loop, double x, double y)
{
    bool inside = false;
    for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
        const double xi = static_cast<double>(loop[i].X), yi = static_cast<double>(loop[i].Y);
        const double xj = static_cast<double>(loop[j].X), yj = static_cast<double>(loop[j].Y);
        if ((yi > y) != (yj > y) && x < xj + (y - yj) * (xi - xj) / (yi - yj))
            inside = !inside;
    }
    return inside;
}

// A point strictly inside a simple polygon: beside its leftmost (convex)
// vertex, between its neighbours or towards the nearest vertex that lies
// between them.
void InsidePoint(const Path& loop, double& x, double& y)
{
    const std::size_t n = loop.size();
    std::size_t i = 0;
    for (std::size_t k = 1; k < n; ++k)
        if (loop[k].X < loop[i].X || (loop[k].X == loop[i].X && loop[k].Y < loop[i].Y))
            i = k;
    const IntPoint& v = loop[i];
    const IntPoint& a = loop[(i + n - 1) % n];
    const IntPoint& b = loop[(i + 1) % n];
    const int turn = Side(a, v, b);
    const IntPoint* nearest = nullptr;
    double best = INFINITY;
    for (std::size_t k = 0; k < n; ++k) {
        const IntPoint& q = loop[k];
        if (k == i || q == a || q == b)
            continue;
        if (Side(a, v, q) == turn && Side(v, b, q) == turn && Side(b, a, q) == turn) {
            const double dx = static_cast<double>(q.X - v.X);
            const double dy = static_cast<double>(q.Y - v.Y);
            if (dx * dx + dy * dy < best) {
                best = dx * dx + dy * dy;
                nearest = &q;
            }
        }
    }
    if (nearest) {
        x = (static_cast<double>(v.X) + static_cast<double>(nearest->X)) / 2;
        y = (static_cast<double>(v.Y) + static_cast<double>(nearest->Y)) / 2;
    } else {
        x = (static_cast<double>(a.X) + static_cast<double>(v.X) + static_cast<double>(b.X)) / 3;
        y = (static_cast<double>(a.Y) + static_cast<double>(v.Y) + static_cast<double>(b.Y)) / 3;
    }
}

// The rest of the polygon, the chain given by part, with the loop left out
// where it went from at: whether it keeps out of the loop, touching it
// only at at, and winds round the loop's inside so that the loop turns
// no point in or out of the nonzero fill.
template <class Chain>
bool LoopChangesNothing(const Path& loop, int loopSign, const IntPoint& at, const Chain& chain, std::size_t size)
{
    cInt minX = loop[0].X, maxX = minX, minY = loop[0].Y, maxY = minY;
    for (const IntPoint& p : loop) {
        minX = std::min(minX, p.X);
        maxX = std::max(maxX, p.X);
        minY = std::min(minY, p.Y);
        maxY = std::max(maxY, p.Y);
    }
    double x = 0, y = 0;
    InsidePoint(loop, x, y);
    int winding = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const IntPoint& p = chain(i);
        const IntPoint& q = chain(i + 1 == size ? 0 : i + 1);
        if (!(std::max(p.X, q.X) < minX || std::min(p.X, q.X) > maxX || std::max(p.Y, q.Y) < minY
                || std::min(p.Y, q.Y) > maxY)) {
            // The two pieces of the crossing edges meet the loop at at alone.
            if (p != at && q != at) {
                for (std::size_t k = 0, j = loop.size() - 1; k < loop.size(); j = k++)
                    if (Side(p, q, loop[j]) * Side(p, q, loop[k]) <= 0 && Side(loop[j], loop[k], p) * Side(loop[j], loop[k], q) <= 0)
                        return false;
            }
            if (p != at && StrictlyInside(loop, static_cast<double>(p.X), static_cast<double>(p.Y)))
                return false;
        }
        const double py = static_cast<double>(p.Y) - y, qy = static_cast<double>(q.Y) - y;
        if ((py <= 0) == (qy <= 0))
            continue;
        const double px = static_cast<double>(p.X) - x, qx = static_cast<double>(q.X) - x;
        const double left = px * qy - qx * py;
        winding += py <= 0 ? (left > 0 ? 1 : 0) : (left < 0 ? -1 : 0);
    }
    return winding != 0 && winding + loopSign != 0;
}

constexpr double kHalfRound = 3.141592653589793;

// At least the angle the chain a-b-c turns through at b: the tangent of an
// angle below a right one is at least the angle, and a right one or more is
// taken as half a round.
double TurnBound(const IntPoint& a, const IntPoint& b, const IntPoint& c)
{
    const double ux = static_cast<double>(b.X - a.X), uy = static_cast<double>(b.Y - a.Y);
    const double vx = static_cast<double>(c.X - b.X), vy = static_cast<double>(c.Y - b.Y);
    const double along = ux * vx + uy * vy;
    const double across = std::abs(ux * vy - uy * vx);
    return along > 0 && across < along * kHalfRound ? across / along : kHalfRound;
}

// The vertices the longer checks may visit in all (each visits the whole
// polygon): far less than the union of a stroke of a few hundred samples.
constexpr std::size_t kCheckWork = 24000;

// Edges looked back at for a loop.
constexpr std::size_t kLoopReach = 8;

// Where a side of the stroke runs back over itself (the inside of a turn
// sharper than the pen's radius, a radius changing fast, a tangent meeting
// the arc of the circle before it) it crosses itself in small loops, most
// of them slivers far thinner than the flattening's error.  Leaving out a
// simple loop changes the nonzero fill only inside it: one smaller than
// the flattening's own error bound goes, unless it holds the centre of a
// circle nearby, while all that go stay within that bound per unit of
// the outline's length.
//
// Telling whether a larger loop changes nothing takes a pass over the whole
// polygon: only with exact set, else such loops are counted in larger;
// crossings that make loops that cannot go are counted in stuck.
//
// A simple loop turns a whole round, less than half of it where it closes:
// while the turns since an edge add up to less than half a round, no
// crossing with it can close a simple loop, and it is not tried.
// The buffers the loop cutting works in, kept from one stroke to the next.
struct LoopBuffers {
    Path kept;
    std::vector<std::size_t> keptOwners;
    std::vector<double> keptTurns;
    Path loop;
};

void CutBackLoops(const CircleList& circles, double tolerance, bool exact, Path& out, std::vector<std::size_t>& owners,
    std::size_t& larger, std::size_t& stuck, LoopBuffers& buffers)
{
    larger = 0;
    stuck = 0;
    const double scale = kScale * kScale;
    const double largest = 2 * tolerance * scale;
    double budget = 0;
    for (std::size_t i = 0, j = out.size() - 1; i < out.size(); j = i++) {
        const double dx = static_cast<double>(out[i].X - out[j].X);
        const double dy = static_cast<double>(out[i].Y - out[j].Y);
        budget += std::sqrt(dx * dx + dy * dy);
    }
    // Twice the area, as the loops' areas are measured.
    budget *= tolerance * kScale / 2;
    Path& kept = buffers.kept;
    std::vector<std::size_t>& keptOwners = buffers.keptOwners;
    kept.clear();
    keptOwners.clear();
    kept.reserve(out.size());
    keptOwners.reserve(out.size());
    // keptTurns[i]: a bound on the turn at kept[i], once kept[i + 1] is in.
    std::vector<double>& keptTurns = buffers.keptTurns;
    keptTurns.clear();
    keptTurns.reserve(out.size());
    const auto keep = [&](const IntPoint& p, std::size_t owner) {
        if (kept.size() >= 2)
            keptTurns.back() = TurnBound(kept[kept.size() - 2], kept.back(), p);
        kept.push_back(p);
        keptOwners.push_back(owner);
        keptTurns.push_back(kHalfRound);
    };
    Path& loop = buffers.loop;
    bool giveUp = false;
    for (std::size_t v = 0; v < out.size(); ++v) {
        const IntPoint& p = out[v];
        for (bool cut = true; cut && !giveUp && kept.size() >= 3;) {
            cut = false;
            const IntPoint& q = kept.back();
            const cInt minX = std::min(p.X, q.X), maxX = std::max(p.X, q.X);
            const cInt minY = std::min(p.Y, q.Y), maxY = std::max(p.Y, q.Y);
            const std::size_t stop = kept.size() > kLoopReach + 2 ? kept.size() - kLoopReach - 2 : 0;
            double turned = TurnBound(kept[kept.size() - 2], q, p);
            for (std::size_t a = kept.size() - 2; a-- > stop;) {
                turned += keptTurns[a + 1];
                if (turned < kHalfRound)
                    continue;
                const IntPoint& u = kept[a];
                const IntPoint& w = kept[a + 1];
                if (std::max(u.X, w.X) < minX || std::min(u.X, w.X) > maxX || std::max(u.Y, w.Y) < minY
                    || std::min(u.Y, w.Y) > maxY)
                    continue;
                IntPoint at;
                if (!Crossing(u, w, q, p, at))
                    continue;
                loop.assign(kept.begin() + static_cast<std::ptrdiff_t>(a) + 1, kept.end());
                loop.push_back(at);
                const Int128 twice = SimpleLoopArea(loop);
                const double area = std::abs(static_cast<double>(twice));
                if (twice == 0) {
                    ++stuck;
                    break;
                }
                if (area > largest || area > budget) {
                    ++larger;
                    // Past what the longer checks may cost no more loops go.
                    if (!exact && larger * out.size() > kCheckWork)
                        giveUp = true;
                    if (!exact)
                        break;
                    // The rest: kept up to a, at, then what is still to come.
                    const std::size_t head = a + 1;
                    const auto chain = [&](std::size_t i) -> const IntPoint& {
                        return i < head ? kept[i] : i == head ? at : out[v + i - head - 1];
                    };
                    if (!LoopChangesNothing(loop, twice > 0 ? 1 : -1, at, chain, head + 1 + out.size() - v))
                        break;
                } else {
                    std::size_t low = keptOwners[a];
                    std::size_t high = low;
                    for (std::size_t k = a; k < keptOwners.size(); ++k) {
                        low = std::min(low, keptOwners[k]);
                        high = std::max(high, keptOwners[k]);
                    }
                    bool holds = false;
                    for (std::size_t k = low > 0 ? low - 1 : 0; k <= high + 1 && k < circles.size() && !holds; ++k)
                        holds = StrictlyInside(loop, circles[k].x, circles[k].y);
                    if (holds) {
                        ++stuck;
                        break;
                    }
                    budget -= area;
                }
                const std::size_t owner = keptOwners[a + 1];
                kept.resize(a + 1);
                keptOwners.resize(a + 1);
                keptTurns.resize(a + 1);
                keep(at, owner);
                cut = true;
                break;
            }
        }
        if (kept.empty() || kept.back() != p)
            keep(p, owners[v]);
    }
    out.swap(kept);
    owners.swap(keptOwners);
}

bool Contains(const Circle& outer, const Circle& inner)
{
    const double room = outer.radius - inner.radius;
    const double dx = outer.x - inner.x;
    const double dy = outer.y - inner.y;
    return room >= 0 && room * room >= dx * dx + dy * dy;
}

// Whether the line through the centres of circles first..last crosses
// itself: then so does the envelope, whatever loops it loses, and the
// union has to be taken anyway.  Its segments in order of their left end,
// each tried against those still reaching it.
struct CentreSegment {
    double from;
    double to;
    std::size_t index;
};

bool CentreLineCrosses(const CircleList& circles, std::size_t first, std::size_t last, std::vector<CentreSegment>& segments,
    std::vector<const CentreSegment*>& active)
{
    using Segment = CentreSegment;
    segments.clear();
    segments.reserve(last - first);
    for (std::size_t i = first; i < last; ++i)
        segments.push_back({std::min(circles[i].x, circles[i + 1].x), std::max(circles[i].x, circles[i + 1].x), i});
    std::sort(segments.begin(), segments.end(), [](const Segment& a, const Segment& b) { return a.from < b.from; });
    const auto side = [&](std::size_t o, std::size_t a, std::size_t b) {
        const double cross = (circles[a].x - circles[o].x) * (circles[b].y - circles[o].y)
            - (circles[a].y - circles[o].y) * (circles[b].x - circles[o].x);
        return cross > 0 ? 1 : cross < 0 ? -1 : 0;
    };
    active.clear();
    std::size_t tried = 0;
    for (const Segment& segment : segments) {
        for (std::size_t k = 0; k < active.size();) {
            if (active[k]->to < segment.from) {
                active[k] = active.back();
                active.pop_back();
                continue;
            }
            const std::size_t i = segment.index;
            const std::size_t j = active[k++]->index;
            if (i + 1 == j || j + 1 == i)
                continue;
            // Not worth more than the union's own scan.
            if (++tried > 64 * segments.size())
                return true;
            if (side(i, i + 1, j) * side(i, i + 1, j + 1) < 0 && side(j, j + 1, i) * side(j, j + 1, i + 1) < 0)
                return true;
        }
        active.push_back(&segment);
    }
    return false;
}

constexpr std::size_t kMostVerticesPerCircle = 12;

// A sample repeating the one before gives the same circle again, joined to
// nothing before it, its curves split where its own connector onwards
// meets it.  Taking those ends into the earlier circle (its curves split
// there too) lets one run of joined circles go on through it.  False
// where the circle is not the same one or an end cannot be placed.
bool TakeEnds(Circle& into, const Circle& same)
{
    if (into.radius < kPointRadius || into.x != same.x || into.y != same.y || into.radius != same.radius)
        return false;
    const IntPoint& centre = into.centre;
    for (std::size_t k = 1; k < same.ends.size(); ++k) {
        const IntPoint& p = same.ends[k];
        if (std::find(into.ends.begin(), into.ends.end(), p) != into.ends.end())
            continue;
        if (into.curves.empty()) {
            into.curves.resize(into.ends.size());
            for (std::size_t s = 1; s < into.ends.size(); ++s)
                into.curves[s] = (*into.path)[s].Points();
        }
        std::size_t at = 0;
        for (std::size_t s = 1; s < into.ends.size() && at == 0; ++s)
            if (Cross(centre, into.ends[s - 1], p) > 0 && Cross(centre, p, into.ends[s]) > 0)
                at = s;
        if (at == 0)
            return false;
        const CKvPoint& exact = same.Curve(k)[3];
        Bezier::Points first;
        Bezier::Points second;
        const double t = NearestPoint::NearestParameter(into.curves[at], exact);
        if (!(t > 0 && t < 1))
            return false;
        Bezier::Split(into.curves[at], t, first, second);
        first[3] = exact;
        second[0] = exact;
        into.curves[at] = second;
        into.curves.insert(into.curves.begin() + static_cast<std::ptrdiff_t>(at), first);
        into.ends.insert(into.ends.begin() + static_cast<std::ptrdiff_t>(at), p);
    }
    return true;
}

// What one stroke's envelope is worked out in, kept per thread so that the
// next stroke finds its memory ready (a long stroke's buffers are past
// the size the allocator hands back to the system at every free).
struct Scratch {
    CircleList circles;
    // joints[i] joins circle i to circle i + 1.
    std::vector<Joint> joints;
    std::vector<char> kept;
    // The circle each vertex of a chain's polygon comes from.
    std::vector<std::size_t> owners;
    std::vector<long> leftSteps;
    LoopBuffers loops;
    std::vector<CentreSegment> segments;
    std::vector<const CentreSegment*> active;
    Walker walker;
    // Polygons of earlier envelopes, emptied, for their buffers.
    Paths spare;
};

// Above this a thread's buffers are let go after the stroke.
constexpr std::size_t kMostKeptBytes = std::size_t{4} << 20;

template <class T>
void TrimVector(std::vector<T>& buffer)
{
    if (buffer.capacity() * sizeof(T) > kMostKeptBytes)
        std::vector<T>().swap(buffer);
    buffer.clear();
}

void TrimScratch(Scratch& scratch)
{
    scratch.circles.Trim(kMostKeptBytes);
    TrimVector(scratch.joints);
    TrimVector(scratch.kept);
    TrimVector(scratch.owners);
    TrimVector(scratch.leftSteps);
    TrimVector(scratch.loops.kept);
    TrimVector(scratch.loops.keptOwners);
    TrimVector(scratch.loops.keptTurns);
    TrimVector(scratch.loops.loop);
    TrimVector(scratch.segments);
    TrimVector(scratch.active);
    std::size_t held = 0;
    for (const Path& path : scratch.spare)
        held += path.capacity() * sizeof(IntPoint);
    if (held > kMostKeptBytes)
        Paths().swap(scratch.spare);
}

// A new empty polygon at the end of polygons, on a spare buffer if any.
Path& NewPolygon(Paths& polygons, Paths& spare)
{
    polygons.emplace_back();
    if (!spare.empty()) {
        polygons.back().swap(spare.back());
        spare.pop_back();
    }
    return polygons.back();
}

// A long stroke's segments are past the cache and read in order, one
// circle at a time, too little per circle for the hardware to run ahead:
// the paths a few ahead are asked for while this one is read.  Inlined:
// the compiler drops calls of a function that only prefetches.
constexpr std::size_t kPathsAhead = 8;
constexpr std::size_t kSegmentsAhead = 3;

[[gnu::always_inline]] inline void PrefetchAhead(const CKvGeometry& ink, std::size_t p)
{
    if (p + kPathsAhead < ink.Size())
        __builtin_prefetch(&ink[p + kPathsAhead]);
    if (p + kSegmentsAhead >= ink.Size())
        return;
    const CKvPath& ahead = ink[p + kSegmentsAhead];
    for (std::size_t s = 0; s < ahead.Size(); ++s) {
        const char* segment = reinterpret_cast<const char*>(&ahead[s]);
        __builtin_prefetch(segment);
        __builtin_prefetch(segment + sizeof(CKvSegment) - 1);
    }
}

// Kept out of line: inlined, every use of a member would look up the
// thread's copy again in a shared library.
[[gnu::noinline]] Scratch& ThreadScratch()
{
    thread_local Scratch scratch;
    return scratch;
}

} // namespace

bool Envelope(const CKvGeometry& ink, double tolerance, Paths& envelope, bool* maybeSimple)
{
    Scratch& scratch = ThreadScratch();
    for (Path& polygon : envelope) {
        polygon.clear();
        scratch.spare.push_back(std::move(polygon));
    }
    envelope.clear();
    TrimScratch(scratch);
    if (maybeSimple)
        *maybeSimple = true;
    CircleList& circles = scratch.circles;
    std::vector<Joint>& joints = scratch.joints;
    joints.reserve(ink.Size() / 2 + 2);
    IntPoint quad[4];
    for (std::size_t p = 0; p < ink.Size(); ++p) {
        const CKvPath& path = ink[p];
        PrefetchAhead(ink, p);
        // Checked here, where it is read anyway, instead of in a pass of
        // its own over a stroke that does not fit the cache.
        if (!ink.KnownFinite())
            RequireFinite(path);
        if (path.Empty() || path[0].Type() != kMove)
            return false;
        if (path.Size() >= 5 && path[1].Type() == kBezier) {
            circles.emplace_back();
            joints.emplace_back();
            if (!MakeCircle(path, circles.back()))
                return false;
            // The same circle again, nothing joining it to the one before.
            const std::size_t count = circles.size();
            if (count >= 2 && !circles[count - 1].joinedBack && circles[count - 2].x == circles[count - 1].x
                && circles[count - 2].y == circles[count - 1].y && circles[count - 2].radius == circles[count - 1].radius) {
                Circle& earlier = circles[count - 2];
                // The ends the joint into the earlier circle starts from.
                IntPoint left{}, right{};
                const bool joined = count >= 3 && joints[count - 3].present;
                if (joined) {
                    left = earlier.ends[joints[count - 3].leftEnd];
                    right = earlier.ends[joints[count - 3].rightEnd];
                }
                Circle merged = earlier;
                if (TakeEnds(merged, circles.back())) {
                    earlier = std::move(merged);
                    if (joined && !(Find(earlier, left, joints[count - 3].leftEnd) && Find(earlier, right, joints[count - 3].rightEnd)))
                        return false;
                    circles.pop_back();
                    joints.pop_back();
                }
            }
            continue;
        }
        if (path.Size() != 4 || !path.Close() || path[1].Type() != kLine || path[2].Type() != kLine || path[3].Type() != kLine)
            return false;
        // A connector follows the two circles it joins, once.
        if (circles.size() < 2 || circles.back().joinedBack)
            return false;
        circles.back().joinedBack = true;
        if (!ToInt(path[0].Point(0), quad[0]) || !ToInt(path[1].Point(1), quad[1]) || !ToInt(path[2].Point(1), quad[2])
            || !ToInt(path[3].Point(1), quad[3]))
            return false;
        const std::size_t earlier = circles.size() - 2;
        if (!MakeJoint(quad, circles[earlier], circles.back(), joints[earlier]))
            return false;
    }
    if (circles.empty())
        return false;
    Walker& walker = scratch.walker;
    walker.SetTolerance(tolerance);
    std::vector<char>& kept = scratch.kept;
    kept.assign(circles.size(), 1);
    std::vector<std::size_t>& owners = scratch.owners;
    const bool oneRun = std::all_of(joints.begin(), joints.end() - 1, [](const Joint& joint) { return joint.present; });
    for (std::size_t first = 0; first < circles.size();) {
        std::size_t last = first;
        while (joints[last].present)
            ++last;
        if (last > first) {
            ChainPolygon(circles, joints, first, last, walker, NewPolygon(envelope, scratch.spare), owners, scratch.leftSteps);
            // Loops are worth leaving out only where that may leave the
            // envelope one simple polygon: one run of circles that does not
            // cross itself, not a run of turns so sharp that most of each
            // circle shows.
            if (!oneRun || envelope.back().size() > kMostVerticesPerCircle * (last - first + 1)
                || CentreLineCrosses(circles, first, last, scratch.segments, scratch.active)) {
                if (maybeSimple)
                    *maybeSimple = false;
                first = last + 1;
                continue;
            }
            std::size_t larger = 0;
            std::size_t stuck = 0;
            CutBackLoops(circles, tolerance, false, envelope.back(), owners, larger, stuck, scratch.loops);
            // The longer pass is worth it only where it could leave no
            // crossing behind; else one surely stays.
            if (stuck == 0 && larger > 0 && larger * envelope.back().size() <= kCheckWork)
                CutBackLoops(circles, tolerance, true, envelope.back(), owners, larger, stuck, scratch.loops);
            else if ((stuck > 0 || larger > 0) && maybeSimple)
                *maybeSimple = false;
        } else {
            // A circle joining nothing lies in a neighbour, or it would have
            // a connector; it only adds where it pokes out of that.
            const bool inBefore = first > 0 && kept[first - 1] && Contains(circles[first - 1], circles[first]);
            const bool inAfter = first + 1 < circles.size() && joints[first + 1].present
                && Contains(circles[first + 1], circles[first]);
            kept[first] = !(inBefore || inAfter);
            if (kept[first]) {
                walker.Whole(circles[first], NewPolygon(envelope, scratch.spare));
            }
        }
        first = last + 1;
    }
    return true;
}

} // namespace KvInkLib::InkEnvelope
