#include "kv_polygon_union.h"

#include "kv_error.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace KvInkLib::PolygonUnion {
namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

__extension__ typedef __int128 Int128;

// Within this range the cross products below are exact in 128 bits.
constexpr cInt kExactRange = cInt(1) << 60;
// Below this span differences stay under 2^30 and products fit 64 bits.
constexpr cInt kSmallSpan = cInt(1) << 29;
// How far apart (in input order) two polygons may be and still be tried
// against each other; ink keeps a circle's neighbours within three places.
constexpr std::size_t kReach = 4;
// Polygons of at most this many vertices (ink's connectors) are offered to
// the polygons before them to be absorbed.
constexpr std::size_t kConnectorSize = 8;
// Trimming tests every vertex of one polygon against the edges of another:
// beyond this many pairs (circles of thousands of vertices) it costs more
// than the union it would save.
constexpr std::size_t kTrimPairs = std::size_t{1} << 14;
// Neighbouring polygons united in one go, and group results merged in one go.
constexpr std::size_t kGroupSize = 16;
constexpr std::size_t kMergeFan = 8;

// The smallest box holding every point of a non-empty run.
struct Bounds {
    cInt minX;
    cInt maxX;
    cInt minY;
    cInt maxY;
};

Bounds BoundsOf(const Path& points)
{
    Bounds box{points[0].X, points[0].X, points[0].Y, points[0].Y};
    for (const IntPoint& p : points) {
        box.minX = std::min(box.minX, p.X);
        box.maxX = std::max(box.maxX, p.X);
        box.minY = std::min(box.minY, p.Y);
        box.maxY = std::max(box.maxY, p.Y);
    }
    return box;
}

Int128 Cross(const IntPoint& a, const IntPoint& b, const IntPoint& c)
{
    return static_cast<Int128>(b.X - a.X) * (c.Y - a.Y) - static_cast<Int128>(b.Y - a.Y) * (c.X - a.X);
}

cInt SmallCross(const IntPoint& a, const IntPoint& b, const IntPoint& c)
{
    return (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
}

double Squared(const IntPoint& a, const IntPoint& b)
{
    const double dx = static_cast<double>(a.X - b.X);
    const double dy = static_cast<double>(a.Y - b.Y);
    return dx * dx + dy * dy;
}

int Sign(Int128 value)
{
    return value > 0 ? 1 : value < 0 ? -1 : 0;
}

Int128 TwiceArea(const Path& points)
{
    Int128 area = 0;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
        area += static_cast<Int128>(points[j].X) * points[i].Y - static_cast<Int128>(points[i].X) * points[j].Y;
    return area;
}

IntPoint Mean(const Path& points)
{
    Int128 x = 0;
    Int128 y = 0;
    for (const IntPoint& p : points) {
        x += p.X;
        y += p.Y;
    }
    const auto n = static_cast<Int128>(points.size());
    return {static_cast<cInt>(x / n), static_cast<cInt>(y / n)};
}

// Every edge turns positively round centre and the polygon goes round it
// once: a simple polygon winding once round what it covers.  Circles with
// truncated coordinates are seldom exactly convex, but they pass this.
bool StarShaped(const Path& points, const IntPoint& centre, bool small)
{
    int rounds = 0;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        if (small ? SmallCross(centre, points[j], points[i]) <= 0 : Cross(centre, points[j], points[i]) <= 0)
            return false;
        if (points[j].Y < centre.Y && points[i].Y >= centre.Y)
            ++rounds;
    }
    return rounds == 1;
}

bool Convex(const Path& points)
{
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Cross(points[i], points[(i + 1) % n], points[(i + 2) % n]) < 0)
            return false;
    return true;
}

// A star-shaped polygon, wound positively.
struct Polygon {
    Path points;
    IntPoint centre;
    cInt minX = 0;
    cInt minY = 0;
    cInt maxX = 0;
    cInt maxY = 0;
    // Squared radii of a disc round the centre inside the kernel and of one
    // holding the polygon, with a margin for rounding.
    double innerSquared = -1;
    double outerSquared = 0;
    bool small = false;
    bool alive = true;

    void Box()
    {
        minX = maxX = points[0].X;
        minY = maxY = points[0].Y;
        for (const IntPoint& p : points) {
            minX = std::min(minX, p.X);
            maxX = std::max(maxX, p.X);
            minY = std::min(minY, p.Y);
            maxY = std::max(maxY, p.Y);
        }
        small = maxX - minX < kSmallSpan && maxY - minY < kSmallSpan;
    }

    void Discs()
    {
        double outer = 0;
        for (const IntPoint& p : points)
            outer = std::max(outer, Squared(p, centre));
        const double outerRadius = std::sqrt(outer) * (1 + 1e-9) + 2;
        outerSquared = outerRadius * outerRadius;
        InnerDisc();
    }

    // After losing vertices the polygon lies within its old box and disc,
    // but its kernel may have shrunk.
    void InnerDisc()
    {
        double inner = INFINITY;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const double ex = static_cast<double>(points[i].X - points[j].X);
            const double ey = static_cast<double>(points[i].Y - points[j].Y);
            const double cx = static_cast<double>(points[j].X - centre.X);
            const double cy = static_cast<double>(points[j].Y - centre.Y);
            const double cross = ex * cy - ey * cx;
            inner = std::min(inner, cross * cross / (ex * ex + ey * ey));
        }
        const double innerRadius = std::sqrt(inner) * (1 - 1e-9) - 2;
        innerSquared = innerRadius > 0 ? innerRadius * innerRadius : -1;
    }

    bool Overlaps(const Polygon& other) const
    {
        return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
    }

    // On the inner side of every edge or on it: inside the kernel, a convex
    // part of the polygon (all of it when the polygon is convex).
    bool Contains(const IntPoint& p) const
    {
        if (p.X < minX || p.X > maxX || p.Y < minY || p.Y > maxY)
            return false;
        const double squared = Squared(p, centre);
        if (squared < innerSquared)
            return true;
        if (squared > outerSquared)
            return false;
        const std::size_t n = points.size();
        if (small) {
            for (std::size_t i = 0, j = n - 1; i < n; j = i++)
                if (SmallCross(points[j], points[i], p) < 0)
                    return false;
            return true;
        }
        for (std::size_t i = 0, j = n - 1; i < n; j = i++)
            if (Cross(points[j], points[i], p) < 0)
                return false;
        return true;
    }
};

// A connector of ink starts with an edge u-v between two vertices of the
// circle it leaves.  When the circle's vertices on the connector's side of
// u-v lie in the (convex) connector and the others strictly on the far
// side, the circle takes the connector's other edges in place of that
// part, and the one polygon covers what the two covered.
bool Absorb(Polygon& c, const Polygon& q)
{
    if (!c.Overlaps(q))
        return false;
    const Path& qp = q.points;
    const Path& cp = c.points;
    const std::size_t m = qp.size();
    const std::size_t n = cp.size();
    for (std::size_t e = 0; e < m; ++e) {
        const IntPoint& u = qp[e];
        const IntPoint& v = qp[(e + 1) % m];
        const auto ui = std::find(cp.begin(), cp.end(), u);
        const auto vi = std::find(cp.begin(), cp.end(), v);
        if (ui == cp.end() || vi == cp.end())
            continue;
        const auto from = static_cast<std::size_t>(ui - cp.begin());
        const auto to = static_cast<std::size_t>(vi - cp.begin());
        bool fits = true;
        for (std::size_t i = (to + 1) % n; i != from && fits; i = (i + 1) % n)
            fits = q.Contains(cp[i]);
        for (std::size_t i = (from + 1) % n; i != to && fits; i = (i + 1) % n)
            fits = Cross(u, v, cp[i]) < 0;
        if (!fits)
            continue;
        Path merged;
        merged.reserve(n + m);
        for (std::size_t i = from;; i = (i + 1) % n) {
            merged.push_back(cp[i]);
            if (i == to)
                break;
        }
        for (std::size_t i = (e + 2) % m; i != e; i = (i + 1) % m)
            merged.push_back(qp[i]);
        const bool small = std::max(c.maxX, q.maxX) - std::min(c.minX, q.minX) < kSmallSpan
            && std::max(c.maxY, q.maxY) - std::min(c.minY, q.minY) < kSmallSpan;
        if (!StarShaped(merged, c.centre, small))
            continue;
        c.points.swap(merged);
        c.Box();
        c.Discs();
        return true;
    }
    return false;
}

// Drops the vertices of a that lie in b's kernel between two others there.
// What a loses or gains with them lies in the convex hull of such a run,
// which b covers, so the union of all polygons stays as it was.
void Trim(Polygon& a, const Polygon& b, std::vector<char>& inside)
{
    if (!a.Overlaps(b) || a.points.size() * b.points.size() > kTrimPairs)
        return;
    const Path& points = a.points;
    const std::size_t n = points.size();
    inside.assign(n, 0);
    std::size_t count = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (b.Contains(points[i])) {
            inside[i] = 1;
            ++count;
        }
    if (count == n) {
        a.alive = false; // a lies in b
        return;
    }
    if (count < 3)
        return;
    Path kept;
    kept.reserve(n - count + 2);
    for (std::size_t i = 0; i < n; ++i)
        if (!inside[i] || !inside[i == 0 ? n - 1 : i - 1] || !inside[i + 1 == n ? 0 : i + 1])
            kept.push_back(points[i]);
    // A polygon that was not quite convex might fold; then it stays whole.
    if (kept.size() == n || !StarShaped(kept, a.centre, a.small))
        return;
    a.points.swap(kept);
    a.InnerDisc();
}

Paths Execute(ClipperLib::Clipper& clipper)
{
    Paths solution;
    if (!clipper.Execute(ClipperLib::ctUnion, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero))
        throw KvError(KvErrorType::InvalidNumber, "polygon union failed");
    return solution;
}

// True when the polygon winds negatively nowhere (it may wind twice).
bool NeverNegative(const Path& points)
{
    ClipperLib::Clipper clipper;
    clipper.AddPath(points, ClipperLib::ptSubject, true);
    Paths negative;
    return clipper.Execute(ClipperLib::ctUnion, negative, ClipperLib::pftNegative, ClipperLib::pftNegative)
        && negative.empty();
}

// The polygons wound positively as star-shaped polygons, or false when some
// polygon cannot join them.  Under the nonzero rule the union is then the
// area covered, whatever groups it is formed in.  x and y are exchanged
// when transpose is set.
bool Prepare(const Paths& input, bool transpose, std::vector<Polygon>& polygons, Paths& others)
{
    // The first polygon with an area sets which way round is positive.
    int sign = 0;
    for (const Path& points : input)
        if (points.size() >= 3 && (sign = Sign(TwiceArea(points))) != 0)
            break;
    if (transpose)
        sign = -sign; // the exchange mirrors
    polygons.reserve(input.size());
    for (const Path& points : input) {
        if (points.size() < 3)
            continue; // encloses nothing
        Polygon polygon;
        polygon.points = points;
        if (transpose)
            for (IntPoint& p : polygon.points)
                std::swap(p.X, p.Y);
        if (sign < 0)
            std::reverse(polygon.points.begin(), polygon.points.end());
        polygon.centre = Mean(polygon.points);
        polygon.Box();
        if (StarShaped(polygon.points, polygon.centre, polygon.small)) {
            polygon.Discs();
            polygons.push_back(std::move(polygon));
        } else if (NeverNegative(polygon.points)) {
            others.push_back(std::move(polygon.points));
        } else {
            return false;
        }
    }
    return true;
}

void Reduce(std::vector<Polygon>& polygons)
{
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        Polygon& q = polygons[i];
        if (q.points.size() > kConnectorSize || !Convex(q.points))
            continue;
        for (std::size_t j = i; j-- > 0 && j + kReach >= i && q.alive;)
            if (polygons[j].alive && Absorb(polygons[j], q))
                q.alive = false;
    }
    std::vector<char> inside;
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        const std::size_t last = std::min(polygons.size() - 1, i + kReach);
        for (std::size_t j = i > kReach ? i - kReach : 0; j <= last && polygons[i].alive; ++j)
            if (j != i && polygons[j].alive)
                Trim(polygons[i], polygons[j], inside);
    }
}

Paths UniteInGroups(const std::vector<Polygon>& polygons, Paths others)
{
    if (polygons.empty()) {
        ClipperLib::Clipper clipper;
        clipper.AddPaths(others, ClipperLib::ptSubject, true);
        return Execute(clipper);
    }
    std::vector<Paths> groups;
    for (std::size_t first = 0; first < polygons.size(); first += kGroupSize) {
        ClipperLib::Clipper clipper;
        const std::size_t end = std::min(polygons.size(), first + kGroupSize);
        bool any = false;
        for (std::size_t i = first; i < end; ++i)
            if (polygons[i].alive) {
                clipper.AddPath(polygons[i].points, ClipperLib::ptSubject, true);
                any = true;
            }
        // The library fails a union of nothing.
        if (any)
            groups.push_back(Execute(clipper));
    }
    if (!others.empty())
        groups.push_back(std::move(others));
    // Each group's outline winds once round what it covers (and the others
    // never negatively), so the groups unite as their areas do.
    while (groups.size() > 1) {
        std::vector<Paths> merged;
        for (std::size_t i = 0; i < groups.size(); i += kMergeFan) {
            ClipperLib::Clipper clipper;
            for (std::size_t k = i; k < std::min(groups.size(), i + kMergeFan); ++k)
                clipper.AddPaths(groups[k], ClipperLib::ptSubject, true);
            merged.push_back(Execute(clipper));
        }
        groups.swap(merged);
    }
    return std::move(groups.front());
}

Int128 Dot(const IntPoint& a, const IntPoint& b, const IntPoint& c)
{
    return static_cast<Int128>(b.X - a.X) * (c.X - b.X) + static_cast<Int128>(b.Y - a.Y) * (c.Y - b.Y);
}

bool InExactRange(const Path& points)
{
    for (const IntPoint& p : points)
        if (p.X > kExactRange || p.X < -kExactRange || p.Y > kExactRange || p.Y < -kExactRange)
            return false;
    return true;
}

// The points of a path from base on, taken as a path of their own: rings
// are cleaned straight into the place they are gathered in.
struct Tail {
    Path& path;
    std::size_t base;

    std::size_t size() const { return path.size() - base; }
    bool empty() const { return path.size() == base; }
    IntPoint& operator[](std::size_t k) { return path[base + k]; }
    IntPoint& front() { return path[base]; }
    IntPoint& back() { return path.back(); }
    void clear() { path.resize(base); }
    void push_back(const IntPoint& p) { path.push_back(p); }
    void pop_back() { path.pop_back(); }
    void erase_front() { path.erase(path.begin() + static_cast<std::ptrdiff_t>(base)); }
};

// Drops repeated vertices and those the edges run straight through; false
// where an edge turns straight back along the one before, or with fold
// set drops such a vertex too (an edge there and back along a line winds
// nothing) and is false only where fewer than three vertices are left.
// Coordinates in the exact range; with small set, spanning less than
// kSmallSpan, where crosses and dots fit 64 bits.
template <bool small>
bool Clean(const Path& points, Tail out, bool fold)
{
    const auto Cross = [](const IntPoint& a, const IntPoint& b, const IntPoint& c) {
        if constexpr (small)
            return SmallCross(a, b, c);
        else
            return PolygonUnion::Cross(a, b, c);
    };
    const auto Dot = [](const IntPoint& a, const IntPoint& b, const IntPoint& c) {
        if constexpr (small)
            return (b.X - a.X) * (c.X - b.X) + (b.Y - a.Y) * (c.Y - b.Y);
        else
            return PolygonUnion::Dot(a, b, c);
    };
    out.clear();
    for (const IntPoint& p : points) {
        bool repeated = false;
        while (!out.empty()) {
            if (out.back() == p) {
                repeated = true;
                break;
            }
            if (out.size() < 2 || Cross(out[out.size() - 2], out.back(), p) != 0)
                break;
            if (!fold && Dot(out[out.size() - 2], out.back(), p) < 0)
                return false;
            out.pop_back();
        }
        if (!repeated)
            out.push_back(p);
    }
    // Where the ring closes.
    while (out.size() >= 2) {
        const std::size_t n = out.size();
        if (out.back() == out.front()) {
            out.pop_back();
        } else if (n >= 3 && Cross(out[n - 2], out[n - 1], out[0]) == 0) {
            if (!fold && Dot(out[n - 2], out[n - 1], out[0]) < 0)
                return false;
            out.pop_back();
        } else if (n >= 3 && Cross(out[n - 1], out[0], out[1]) == 0) {
            if (!fold && Dot(out[n - 1], out[0], out[1]) < 0)
                return false;
            out.erase_front();
        } else {
            break;
        }
    }
    return out.size() >= 3;
}

bool Clean(const Path& points, Path& out, bool fold = false)
{
    out.clear();
    out.reserve(points.size());
    return Clean<false>(points, Tail{out, 0}, fold);
}

bool Between(cInt a, cInt b, cInt value)
{
    return std::min(a, b) <= value && value <= std::max(a, b);
}

// On the segment a-b, given that it lies on its line.
bool OnSegment(const IntPoint& a, const IntPoint& b, const IntPoint& p)
{
    return Between(a.X, b.X, p.X) && Between(a.Y, b.Y, p.Y);
}

// Whether the closed segments a-b and c-d have a point in common.
bool Meet(const IntPoint& a, const IntPoint& b, const IntPoint& c, const IntPoint& d)
{
    const int abc = Sign(Cross(a, b, c));
    const int abd = Sign(Cross(a, b, d));
    const int cda = Sign(Cross(c, d, a));
    const int cdb = Sign(Cross(c, d, b));
    if (abc * abd < 0 && cda * cdb < 0)
        return true;
    return (abc == 0 && OnSegment(a, b, c)) || (abd == 0 && OnSegment(a, b, d)) || (cda == 0 && OnSegment(c, d, a))
        || (cdb == 0 && OnSegment(c, d, b));
}

// Edges as spans along the scan's axis and across it.
struct Span {
    cInt from;
    cInt to;
    cInt low;
    cInt high;
    std::size_t index;
};

// Sorts edges by where they start along the scan: into as many buckets
// as edges, a stroke's edges being short and spread along it, then each
// bucket's few by insertion.
void SortByStart(std::vector<Span>& spans)
{
    const std::size_t n = spans.size();
    cInt low = spans[0].from, high = low;
    for (const Span& span : spans) {
        low = std::min(low, span.from);
        high = std::max(high, span.from);
    }
    const double width = (static_cast<double>(high) - static_cast<double>(low)) / static_cast<double>(n) * (1 + 1e-9) + 1;
    const auto bucket = [&](const Span& span) {
        return std::min(n - 1, static_cast<std::size_t>((static_cast<double>(span.from) - static_cast<double>(low)) / width));
    };
    std::vector<std::size_t> starts(n + 1, 0);
    for (const Span& span : spans)
        ++starts[bucket(span) + 1];
    for (std::size_t b = 0; b < n; ++b)
        starts[b + 1] += starts[b];
    std::vector<Span> sorted(n);
    std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
    for (const Span& span : spans)
        sorted[next[bucket(span)]++] = span;
    for (std::size_t b = 0; b < n; ++b)
        for (std::size_t i = starts[b] + 1; i < starts[b + 1]; ++i)
            for (std::size_t j = i; j > starts[b] && sorted[j - 1].from > sorted[j].from; --j)
                std::swap(sorted[j - 1], sorted[j]);
    spans.swap(sorted);
}

// Scans the edges in order along the longer side of their box, each tried
// against those whose span it overlaps: the edges crossing a line across
// the polygon, few for ink.  Counts pairs of edges that meet, other than
// neighbours at their vertex, up to limit; limit + 1 for more, or when the
// scan would cost more than the union.  In the exact range.
std::size_t MeetingEdges(const Path& points, std::size_t limit)
{
    const std::size_t n = points.size();
    std::size_t met = 0;
    const auto [minX, maxX, minY, maxY] = BoundsOf(points);
    const bool alongX = maxX - minX >= maxY - minY;
    std::vector<Span> spans(n);
    for (std::size_t i = 0; i < n; ++i) {
        const IntPoint& a = points[i];
        const IntPoint& b = points[i + 1 == n ? 0 : i + 1];
        const cInt a0 = alongX ? a.X : a.Y;
        const cInt b0 = alongX ? b.X : b.Y;
        const cInt a1 = alongX ? a.Y : a.X;
        const cInt b1 = alongX ? b.Y : b.X;
        spans[i] = {std::min(a0, b0), std::max(a0, b0), std::min(a1, b1), std::max(a1, b1), i};
    }
    SortByStart(spans);
    // Beyond this many pairs tried the union is the cheaper way to know.
    const std::size_t budget = 64 * n + 4096;
    std::size_t tried = 0;
    std::vector<const Span*> active;
    for (const Span& edge : spans) {
        for (std::size_t k = 0; k < active.size();) {
            if (active[k]->to < edge.from) {
                active[k] = active.back();
                active.pop_back();
                continue;
            }
            const Span& other = *active[k++];
            if (other.high < edge.low || edge.high < other.low)
                continue;
            const std::size_t i = edge.index;
            const std::size_t j = other.index;
            // Neighbours share their vertex and, the polygon being clean,
            // nothing else.
            if (j == (i + 1) % n || i == (j + 1) % n)
                continue;
            if (++tried > budget)
                return limit + 1;
            if (Meet(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n]) && ++met > limit)
                return met;
        }
        active.push_back(&edge);
    }
    return met;
}

// Edges of many polygons along x, with their box across.
struct Edge {
    IntPoint a;
    IntPoint b;
    cInt from;
    cInt to;
    cInt low;
    cInt high;
};

// The library's union slows far more than in proportion to the edges that
// cross: thousands of stacked polygons, wound both ways so that they cannot
// be united in groups, would keep it busy for hours.  Refuses such input
// before it is handed over, counting crossings by a scan along x that stops
// once it has tried more pairs than the union would be worth.
void RequireBoundedCrossings(const Paths& polygons)
{
    constexpr std::size_t kPairBudget = std::size_t{1} << 24;
    constexpr std::size_t kCrossingBudget = std::size_t{1} << 18;
    std::vector<Edge> edges;
    bool exact = true;
    for (const Path& points : polygons) {
        exact = exact && InExactRange(points);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const IntPoint& a = points[i];
            const IntPoint& b = points[i + 1 == points.size() ? 0 : i + 1];
            if (a != b)
                edges.push_back({a, b, std::min(a.X, b.X), std::max(a.X, b.X), std::min(a.Y, b.Y), std::max(a.Y, b.Y)});
        }
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.from < b.from; });
    std::size_t pairs = 0;
    std::size_t crossings = 0;
    std::vector<const Edge*> active;
    for (const Edge& edge : edges) {
        pairs += active.size();
        if (pairs > kPairBudget)
            throw KvError(KvErrorType::TooComplex, "too many overlapping edges to unite");
        for (std::size_t k = 0; k < active.size();) {
            if (active[k]->to < edge.from) {
                active[k] = active.back();
                active.pop_back();
                continue;
            }
            const Edge& other = *active[k++];
            if (other.high < edge.low || edge.high < other.low)
                continue;
            // Beyond the exact range an overlap of boxes counts as a crossing.
            if (!exact
                || (Sign(Cross(edge.a, edge.b, other.a)) * Sign(Cross(edge.a, edge.b, other.b)) < 0
                    && Sign(Cross(other.a, other.b, edge.a)) * Sign(Cross(other.a, other.b, edge.b)) < 0))
                if (++crossings > kCrossingBudget)
                    throw KvError(KvErrorType::TooComplex, "too many crossing edges to unite");
        }
        active.push_back(&edge);
    }
}

// Edge pieces of closed rings cut at their crossings, for the fill below.
class CrossingFill {
public:
    bool Run(const Paths& rings, Paths& fill);
    // Lets go of buffers grown past what a long stroke needs.
    void Trim();

private:
    struct Crossing {
        std::size_t edges[2];
        // Where it lies along each edge: num / den of the way, den > 0.
        cInt num[2];
        cInt den[2];
        IntPoint at;
        // Its place in the walk on each edge.
        std::size_t place[2];
    };
    struct Stop {
        cInt num;
        cInt den;
        std::uint32_t crossing;
        int which;
    };
    // Vertex, node and crossing numbers: Load takes fewer vertices than
    // make these overflow.
    using Index = std::uint32_t;

    // The rings cleaned; with fold set, edges run there and back (which
    // wind nothing) are taken out.  Without it the rings are a fill's own,
    // clean already, and taken as they are.
    bool Load(const Paths& rings, bool fold);
    void Flatten(const Paths& rings, std::size_t count);
    void StartRings(std::size_t vertices);
    // The points from begin on are the next ring.
    void EndRing(std::size_t begin);
    // With seams given, pairs of vertices (i, j) where the edge from i
    // runs back along the edge into j are listed there; else they fail.
    bool FindJunctions(std::vector<std::pair<std::size_t, std::size_t>>* seams);
    bool FindCrossings();
    // Tries edges i and j: false where they touch or run along each other,
    // or cross once too often.
    bool TryPair(std::size_t i, std::size_t j, std::size_t mostCrossings);
    // Where passes meet at a shared vertex: whether any two cross there.
    bool JunctionsCross() const;
    // The rays from a vertex along its edges back and on.
    IntPoint RayIn(std::size_t i) const;
    IntPoint RayOut(std::size_t i) const;
    // The change of winding left of the ring past vertex i, where other
    // passes go through it.
    long JunctionTurn(std::size_t i) const;
    bool Walk();
    bool Windings();
    bool Stitch(Paths& fill);
    // The winding of the rings other than ring at p, false where p lies on
    // one of their edges.  p is a vertex; the crossing search's grid is
    // read.
    bool WindingOfOthers(std::size_t ring, const IntPoint& p, long& winding) const;

    std::size_t NextVertex(std::size_t i) const { return m_next[i]; }
    std::size_t NextPlace(std::size_t k) const { return m_nextNode[k]; }

    Path m_points;
    // The corners of the points' box.
    IntPoint m_least;
    IntPoint m_most;
    std::vector<Index> m_ringOf;
    std::vector<std::size_t> m_ringBegin;
    std::vector<std::size_t> m_ringEnd;
    // Each ring's lowest vertex, by x and then y (the first of them).
    std::vector<std::size_t> m_ringLow;
    // The vertex after each round its ring, and the node after each round
    // its walk: looked up far more often than the rings change.
    std::vector<Index> m_next;
    std::vector<Index> m_nextNode;
    // Vertices the rings pass more than once, grouped: m_junction[i] is
    // the group of vertex i (or none), m_junctionStart its range in
    // m_junctionVertices.
    std::vector<Index> m_junction;
    std::vector<std::size_t> m_junctionStart;
    std::vector<std::size_t> m_junctionVertices;
    std::vector<Index> m_vertexNode;
    std::vector<Crossing> m_crossings;
    // The walk round each ring: its vertices with the crossings on the edge
    // after each, in order.  A node is a vertex (crossing npos) or a
    // crossing met on the edge from that vertex.
    std::vector<Index> m_nodeVertex;
    std::vector<Index> m_nodeCrossing;
    std::vector<std::size_t> m_walkBegin;
    std::vector<std::size_t> m_walkEnd;
    // The winding left of the piece from each node to the next.
    std::vector<std::int32_t> m_left;
    // The crossing search's grid.  An edge's box (coordinates from the
    // grid's corner, under 2^29), copied into each of its cells: a cell's
    // pairs are tried from one run of memory.
    struct Member {
        std::int32_t from;
        std::int32_t to;
        std::int32_t low;
        std::int32_t high;
        std::uint32_t edge;
    };
    std::vector<Member> m_boxes;
    std::vector<std::size_t> m_cellStart;
    std::vector<Member> m_cellMembers;
    cInt m_gridX = 0;
    cInt m_gridY = 0;
    int m_gridShift = 0;
    std::size_t m_gridColumns = 0;
    std::vector<std::uint32_t> m_boxCell;
    // Scratch of the steps above, kept from run to run.
    Paths m_rings;
    Path m_clean;
    Path m_ring;
    std::vector<std::pair<std::size_t, std::size_t>> m_seams;
    std::vector<Index> m_seamNext;
    std::vector<Index> m_seamPrevious;
    std::vector<char> m_gone;
    std::vector<char> m_seen;
    std::vector<Index> m_table;
    std::vector<Index> m_same;
    std::vector<std::size_t> m_heads;
    std::vector<std::size_t> m_group;
    std::vector<Index> m_stopStart;
    std::vector<Stop> m_stops;
    std::vector<Index> m_stopNext;
    std::vector<char> m_used;
    Path m_loop;
};

constexpr std::size_t kNone = static_cast<std::size_t>(-1);
constexpr std::uint32_t kNoIndex = ~std::uint32_t{0};
// Past this many vertices the crossings and nodes might not be numbered
// in 32 bits.
constexpr std::size_t kMostVertices = std::size_t{1} << 26;

// count places of every bit set (kNone, kNoIndex) in one memset, where a
// fill of the value goes place by place.
template <class T>
void AssignNone(std::vector<T>& places, std::size_t count)
{
    places.resize(count);
    if (count > 0)
        std::memset(places.data(), 0xff, count * sizeof(T));
}
// Rings whose windings are found by a pass over all others each.
constexpr std::size_t kMostRings = 16;
// Passes through one vertex looked at.
constexpr std::size_t kMostPasses = 4;

// Half of the turn from u: 0 for directions less than half a round on
// from u (u itself included), 1 for the rest.
int HalfFrom(const IntPoint& u, const IntPoint& x)
{
    const cInt cross = u.X * x.Y - u.Y * x.X;
    return cross > 0 || (cross == 0 && u.X * x.X + u.Y * x.Y > 0) ? 0 : 1;
}

// Whether direction r lies strictly within the positive turn from u to w
// (directions from one point, none two alike).
bool Within(const IntPoint& u, const IntPoint& r, const IntPoint& w)
{
    const int hr = HalfFrom(u, r);
    const int hw = HalfFrom(u, w);
    if (hr != hw)
        return hr < hw;
    return r.X * w.Y - r.Y * w.X > 0;
}

bool SameDirection(const IntPoint& a, const IntPoint& b)
{
    return a.X * b.Y - a.Y * b.X == 0 && a.X * b.X + a.Y * b.Y > 0;
}

void CrossingFill::StartRings(std::size_t vertices)
{
    m_points.clear();
    m_points.reserve(vertices);
    m_ringOf.clear();
    m_ringBegin.clear();
    m_ringEnd.clear();
    m_ringLow.clear();
}

void CrossingFill::EndRing(std::size_t begin)
{
    const std::size_t end = m_points.size();
    const auto r = static_cast<Index>(m_ringBegin.size());
    m_ringBegin.push_back(begin);
    m_ringEnd.push_back(end);
    m_ringOf.resize(end, r);
    // Grown only: every place of the ring is written below, and places
    // past the rings are never read.
    if (m_next.size() < end)
        m_next.resize(end);
    m_ringLow.push_back(begin);
    if (end == begin)
        return;
    if (begin == 0)
        m_least = m_most = m_points[0];
    cInt minX = m_least.X, maxX = m_most.X, minY = m_least.Y, maxY = m_most.Y;
    std::size_t low = begin;
    for (std::size_t i = begin; i < end; ++i) {
        const IntPoint& p = m_points[i];
        minX = std::min(minX, p.X);
        maxX = std::max(maxX, p.X);
        minY = std::min(minY, p.Y);
        maxY = std::max(maxY, p.Y);
        m_next[i] = static_cast<Index>(i + 1);
        if (p.X < m_points[low].X || (p.X == m_points[low].X && p.Y < m_points[low].Y))
            low = i;
    }
    m_ringLow.back() = low;
    m_next[end - 1] = static_cast<Index>(begin);
    m_least = {minX, minY};
    m_most = {maxX, maxY};
}

void CrossingFill::Flatten(const Paths& rings, std::size_t count)
{
    std::size_t vertices = 0;
    for (std::size_t r = 0; r < count; ++r)
        vertices += rings[r].size();
    StartRings(vertices);
    for (std::size_t r = 0; r < count; ++r) {
        const std::size_t begin = m_points.size();
        m_points.insert(m_points.end(), rings[r].begin(), rings[r].end());
        EndRing(begin);
    }
}

// Rounds of taking seams out.
constexpr int kSeamRounds = 8;

bool CrossingFill::Load(const Paths& rings, bool fold)
{
    Paths& current = m_rings;
    Path& clean = m_clean;
    std::size_t count = 0;
    const auto take = [&] {
        if (count == current.size())
            current.emplace_back();
        current[count++].swap(clean);
    };
    std::size_t vertices = 0;
    for (const Path& ring : rings)
        vertices += ring.size();
    if (vertices >= kMostVertices)
        return false;
    StartRings(vertices);
    for (const Path& ring : rings) {
        if (ring.size() < 3)
            return false;
        const auto [minX, maxX, minY, maxY] = BoundsOf(ring);
        if (minX < -kExactRange || maxX > kExactRange || minY < -kExactRange || maxY > kExactRange)
            return false;
        const std::size_t begin = m_points.size();
        const bool small = maxX - minX < kSmallSpan && maxY - minY < kSmallSpan;
        // Without fold the rings are the fill's own, each cleaned as it was
        // stitched: cleaning again would leave it as it is.
        if (!fold)
            m_points.insert(m_points.end(), ring.begin(), ring.end());
        else if (!(small ? Clean<true>(ring, Tail{m_points, begin}, fold) : Clean<false>(ring, Tail{m_points, begin}, fold))) {
            m_points.resize(begin);
            continue;
        }
        EndRing(begin);
    }
    if (m_ringBegin.empty())
        return false;
    // Crosses of differences then fit 64 bits, and their products 128.
    if (m_most.X - m_least.X >= kSmallSpan || m_most.Y - m_least.Y >= kSmallSpan)
        return false;
    std::vector<std::pair<std::size_t, std::size_t>>& seams = m_seams;
    for (int round = 0;; ++round) {
        seams.clear();
        if (!FindJunctions(fold ? &seams : nullptr))
            return false;
        if (seams.empty())
            return true;
        if (round == kSeamRounds)
            return false;
        // A seam goes: the ring at i carries on where the edge into j
        // went on, and the edge into the far end of i's edge carries on
        // where that edge went on.
        const std::size_t n = m_points.size();
        std::vector<Index>& next = m_seamNext;
        std::vector<Index>& previous = m_seamPrevious;
        next.resize(n);
        previous.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            next[i] = m_next[i];
            previous[next[i]] = static_cast<Index>(i);
        }
        std::vector<char>& gone = m_gone;
        gone.assign(n, 0);
        for (const auto& [i, j] : seams) {
            const std::size_t far = NextVertex(i);
            const std::size_t before = m_ringBegin[m_ringOf[j]] == j ? m_ringEnd[m_ringOf[j]] - 1 : j - 1;
            // A seam another one changed waits for the next round.
            if (gone[i] || gone[j] || gone[far] || gone[before] || next[i] != far || previous[j] != before)
                continue;
            const std::size_t afterJ = next[j];
            const std::size_t afterFar = next[far];
            next[i] = static_cast<Index>(afterJ);
            previous[afterJ] = static_cast<Index>(i);
            next[before] = static_cast<Index>(afterFar);
            previous[afterFar] = static_cast<Index>(before);
            gone[j] = gone[far] = 1;
        }
        count = 0;
        std::vector<char>& seen = m_seen;
        seen.assign(n, 0);
        Path& ring = m_ring;
        for (std::size_t v = 0; v < n; ++v) {
            if (gone[v] || seen[v])
                continue;
            ring.clear();
            for (std::size_t k = v; !seen[k]; k = next[k]) {
                seen[k] = 1;
                ring.push_back(m_points[k]);
            }
            // Of the loaded points: within the span checked above.
            clean.clear();
            clean.reserve(ring.size());
            if (Clean<true>(ring, Tail{clean, 0}, true))
                take();
        }
        if (count == 0 || count > kMostRings)
            return false;
        Flatten(current, count);
    }
}

IntPoint CrossingFill::RayIn(std::size_t i) const
{
    const std::size_t r = m_ringOf[i];
    const IntPoint& p = m_points[i == m_ringBegin[r] ? m_ringEnd[r] - 1 : i - 1];
    return {p.X - m_points[i].X, p.Y - m_points[i].Y};
}

IntPoint CrossingFill::RayOut(std::size_t i) const
{
    const IntPoint& p = m_points[NextVertex(i)];
    return {p.X - m_points[i].X, p.Y - m_points[i].Y};
}

bool CrossingFill::FindJunctions(std::vector<std::pair<std::size_t, std::size_t>>* seams)
{
    m_junctionStart.clear();
    m_junctionVertices.clear();
    const std::size_t n = m_points.size();
    AssignNone(m_junction, n);
    // Vertices at one point, found by hashing: same[i] is the next vertex
    // at vertex i's point.  The table is far larger than a cache: the slot
    // of a vertex a few on is fetched while this one is looked up.
    std::size_t size = 16;
    while (size < 2 * n)
        size <<= 1;
    std::vector<Index>& table = m_table;
    AssignNone(table, size);
    std::vector<Index>& same = m_same;
    same.resize(n);
    std::vector<std::size_t>& heads = m_heads;
    heads.clear();
    const auto slotOf = [&](const IntPoint& p) {
        std::uint64_t hash = static_cast<std::uint64_t>(p.X) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(p.Y) * 0xC2B2AE3D27D4EB4Full;
        hash ^= hash >> 29;
        return static_cast<std::size_t>(hash) & (size - 1);
    };
    constexpr std::size_t kAhead = 8;
    std::size_t ahead[kAhead];
    for (std::size_t k = 0; k < kAhead && k < n; ++k) {
        ahead[k] = slotOf(m_points[k]);
        __builtin_prefetch(table.data() + ahead[k], 1);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const IntPoint& p = m_points[i];
        std::size_t slot = ahead[i % kAhead];
        if (i + kAhead < n) {
            ahead[i % kAhead] = slotOf(m_points[i + kAhead]);
            __builtin_prefetch(table.data() + ahead[i % kAhead], 1);
        }
        while (table[slot] != kNoIndex && m_points[table[slot]] != p)
            slot = (slot + 1) & (size - 1);
        if (table[slot] == kNoIndex) {
            table[slot] = static_cast<Index>(i);
            same[i] = kNoIndex;
            continue;
        }
        const std::size_t head = table[slot];
        if (same[head] == kNoIndex)
            heads.push_back(head);
        same[i] = same[head];
        same[head] = static_cast<Index>(i);
    }
    std::vector<std::size_t>& group = m_group;
    for (const std::size_t head : heads) {
        group.clear();
        for (std::size_t i = head; i != kNoIndex; i = same[i])
            group.push_back(i);
        if (group.size() > kMostPasses)
            return false;
        m_junctionStart.push_back(m_junctionVertices.size());
        for (const std::size_t i : group) {
            m_junction[i] = static_cast<Index>(m_junctionStart.size() - 1);
            m_junctionVertices.push_back(i);
        }
        // Passes running along each other from there: not for this fill,
        // but where one runs back along the other.
        for (std::size_t g = 0; g < group.size(); ++g)
            for (std::size_t h = g + 1; h < group.size(); ++h) {
                const std::size_t a = group[g];
                const std::size_t b = group[h];
                const IntPoint inA = RayIn(a), outA = RayOut(a), inB = RayIn(b), outB = RayOut(b);
                if (seams && outA == inB)
                    seams->push_back({a, b});
                else if (seams && inA == outB)
                    seams->push_back({b, a});
                else if (SameDirection(inA, inB) || SameDirection(inA, outB) || SameDirection(outA, inB) || SameDirection(outA, outB))
                    return false;
            }
    }
    m_junctionStart.push_back(m_junctionVertices.size());
    return true;
}

long CrossingFill::JunctionTurn(std::size_t i) const
{
    const std::size_t j = m_junction[i];
    // Left of the ring at the vertex: from the ray on round to the ray back.
    const IntPoint out = RayOut(i);
    const IntPoint in = RayIn(i);
    long turn = 0;
    for (std::size_t g = m_junctionStart[j]; g < m_junctionStart[j + 1]; ++g) {
        const std::size_t other = m_junctionVertices[g];
        if (other == i)
            continue;
        turn += (Within(out, RayIn(other), in) ? 1 : 0) - (Within(out, RayOut(other), in) ? 1 : 0);
    }
    return turn;
}

bool CrossingFill::JunctionsCross() const
{
    for (std::size_t j = 0; j + 1 < m_junctionStart.size(); ++j)
        for (std::size_t g = m_junctionStart[j]; g < m_junctionStart[j + 1]; ++g) {
            const std::size_t i = m_junctionVertices[g];
            const IntPoint out = RayOut(i);
            const IntPoint in = RayIn(i);
            for (std::size_t h = m_junctionStart[j]; h < m_junctionStart[j + 1]; ++h) {
                const std::size_t other = m_junctionVertices[h];
                if (other != i && Within(out, RayIn(other), in) != Within(out, RayOut(other), in))
                    return true;
            }
        }
    return false;
}

bool CrossingFill::FindCrossings()
{
    const std::size_t n = m_points.size();
    if (n >= std::size_t{1} << 31)
        return false;
    const auto [minX, maxX, minY, maxY] = BoundsOf(m_points);
    // Edges into a grid of cells two to four times their mean size, each
    // pair of edges tried in the one cell holding the corner of where
    // their boxes overlap: a stroke's edges are short, a few to a cell.
    // Cells are a power of two wide, so that finding one is a shift.
    // Loaded rings span less than 2^29: boxes from the corner fit 32 bits.
    if (maxX - minX >= kSmallSpan || maxY - minY >= kSmallSpan)
        return false;
    std::vector<Member>& boxes = m_boxes;
    boxes.resize(n);
    double sizes = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const IntPoint& a = m_points[i];
        const IntPoint& b = m_points[NextVertex(i)];
        Member& box = boxes[i];
        box.from = static_cast<std::int32_t>(std::min(a.X, b.X) - minX);
        box.to = static_cast<std::int32_t>(std::max(a.X, b.X) - minX);
        box.low = static_cast<std::int32_t>(std::min(a.Y, b.Y) - minY);
        box.high = static_cast<std::int32_t>(std::max(a.Y, b.Y) - minY);
        box.edge = static_cast<std::uint32_t>(i);
        sizes += static_cast<double>(std::max(box.to - box.from, box.high - box.low));
    }
    const double width = static_cast<double>(maxX - minX) + 1;
    const double height = static_cast<double>(maxY - minY) + 1;
    const double cell = std::max(1.0, 2 * sizes / static_cast<double>(n));
    int shift = 0;
    while (static_cast<double>(cInt(1) << shift) < cell)
        ++shift;
    // No more cells than four per edge.
    const double most = 4.0 * static_cast<double>(n) + 16;
    while ((width / static_cast<double>(cInt(1) << shift) + 1) * (height / static_cast<double>(cInt(1) << shift) + 1) > most)
        ++shift;
    const auto columns = static_cast<std::size_t>(((maxX - minX) >> shift) + 1);
    const auto rows = static_cast<std::size_t>(((maxY - minY) >> shift) + 1);
    m_gridX = minX;
    m_gridY = minY;
    m_gridShift = shift;
    m_gridColumns = columns;
    // Cell k's count goes to start[k + 2]: summed, start[k + 1] is where
    // cell k begins, and after filling the cell from there it is where the
    // cell ends, so start[k] and start[k + 1] bound it with no copy.
    std::vector<std::size_t>& start = m_cellStart;
    start.assign(columns * rows + 2, 0);
    // Most edges lie in one cell: that cell is noted on the first pass, and
    // both passes go round the nested loops only for the others.
    std::vector<std::uint32_t>& single = m_boxCell;
    single.resize(n);
    constexpr std::uint32_t kSeveral = ~std::uint32_t{0};
    std::size_t entries = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Member& box = boxes[i];
        const std::size_t column0 = static_cast<std::size_t>(box.from >> shift), column1 = static_cast<std::size_t>(box.to >> shift);
        const std::size_t row0 = static_cast<std::size_t>(box.low >> shift), row1 = static_cast<std::size_t>(box.high >> shift);
        if (column0 == column1 && row0 == row1) {
            const std::size_t k = row0 * columns + column0;
            single[i] = static_cast<std::uint32_t>(k);
            ++start[k + 2];
            ++entries;
            continue;
        }
        single[i] = kSeveral;
        entries += (column1 - column0 + 1) * (row1 - row0 + 1);
        // Past this many cell entries the edges are too long for the grid.
        if (entries > 16 * n + 4096)
            return false;
        for (std::size_t r = row0; r <= row1; ++r)
            for (std::size_t c = column0; c <= column1; ++c)
                ++start[r * columns + c + 2];
    }
    // One past the limit is caught above only where an edge spans cells.
    if (entries > 16 * n + 4096)
        return false;
    for (std::size_t k = 0; k + 1 < start.size(); ++k)
        start[k + 1] += start[k];
    std::vector<Member>& members = m_cellMembers;
    members.resize(entries);
    std::size_t* const fill = start.data() + 1;
    for (std::size_t i = 0; i < n; ++i) {
        const Member& box = boxes[i];
        if (single[i] != kSeveral) {
            members[fill[single[i]]++] = box;
            continue;
        }
        const std::size_t column0 = static_cast<std::size_t>(box.from >> shift), column1 = static_cast<std::size_t>(box.to >> shift);
        const std::size_t row0 = static_cast<std::size_t>(box.low >> shift), row1 = static_cast<std::size_t>(box.high >> shift);
        for (std::size_t r = row0; r <= row1; ++r)
            for (std::size_t c = column0; c <= column1; ++c)
                members[fill[r * columns + c]++] = box;
    }
    const std::size_t budget = 64 * n + 4096;
    const std::size_t mostCrossings = 4 * n + 1024;
    std::size_t tried = 0;
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < columns; ++c) {
            const std::size_t k = r * columns + c;
            const Member* const end = members.data() + start[k + 1];
            for (const Member* edge = members.data() + start[k]; edge < end; ++edge) {
                // Members are in the order of their edges: i before j.
                const std::size_t i = edge->edge;
                for (const Member* other = edge + 1; other < end; ++other) {
                    // One test for the four ways the boxes may miss.
                    if ((other->to < edge->from) | (edge->to < other->from) | (other->high < edge->low) | (edge->high < other->low))
                        continue;
                    // The corner of the boxes' overlap lies in this cell.
                    if (static_cast<std::size_t>(std::max(edge->from, other->from) >> shift) != c
                        || static_cast<std::size_t>(std::max(edge->low, other->low) >> shift) != r)
                        continue;
                    const std::size_t j = other->edge;
                    if (NextVertex(i) == j || NextVertex(j) == i)
                        continue;
                    if (++tried > budget)
                        return false;
                    if (!TryPair(i, j, mostCrossings))
                        return false;
                }
            }
        }
    return true;
}

bool CrossingFill::TryPair(std::size_t i, std::size_t j, std::size_t mostCrossings)
{
    const IntPoint& a = m_points[i];
    const IntPoint& b = m_points[NextVertex(i)];
    const IntPoint& c = m_points[j];
    const IntPoint& d = m_points[NextVertex(j)];
    const cInt abc = SmallCross(a, b, c);
    const cInt abd = SmallCross(a, b, d);
    if ((abc > 0 && abd > 0) || (abc < 0 && abd < 0))
        return true;
    const cInt cda = SmallCross(c, d, a);
    const cInt cdb = SmallCross(c, d, b);
    const bool crossing = ((abc < 0 && abd > 0) || (abc > 0 && abd < 0)) && ((cda < 0 && cdb > 0) || (cda > 0 && cdb < 0));
    if (!crossing) {
        // Edges from a shared vertex meet only there unless they
        // run along each other, which the junctions rule out; else
        // touching or running along each other is not for this fill.
        if (a == c || a == d || b == c || b == d)
            return true;
        return !((abc == 0 && OnSegment(a, b, c)) || (abd == 0 && OnSegment(a, b, d)) || (cda == 0 && OnSegment(c, d, a))
            || (cdb == 0 && OnSegment(c, d, b)));
    }
    if (m_crossings.size() >= mostCrossings)
        return false;
    // Along a-b: (c - a) x (d - c) / (b - a) x (d - c); along c-d
    // likewise from c.
    const cInt ex = b.X - a.X, ey = b.Y - a.Y, fx = d.X - c.X, fy = d.Y - c.Y;
    cInt den = ex * fy - ey * fx;
    cInt numA = (c.X - a.X) * fy - (c.Y - a.Y) * fx;
    cInt numC = (c.X - a.X) * ey - (c.Y - a.Y) * ex;
    const int sign = den < 0 ? -1 : 1;
    den *= sign;
    numA *= sign;
    numC *= sign;
    const long double t = static_cast<long double>(numA) / static_cast<long double>(den);
    const IntPoint at{a.X + static_cast<cInt>(std::llround(t * static_cast<long double>(ex))),
        a.Y + static_cast<cInt>(std::llround(t * static_cast<long double>(ey)))};
    m_crossings.push_back({{i, j}, {numA, numC}, {den, den}, at, {0, 0}});
    return true;
}

bool CrossingFill::Walk()
{
    const std::size_t n = m_points.size();
    // The crossings on each edge, in order along it.
    std::vector<Index>& start = m_stopStart;
    start.assign(n + 1, 0);
    for (const Crossing& crossing : m_crossings) {
        ++start[crossing.edges[0] + 1];
        ++start[crossing.edges[1] + 1];
    }
    for (std::size_t i = 0; i < n; ++i)
        start[i + 1] += start[i];
    std::vector<Stop>& stops = m_stops;
    stops.resize(start[n]);
    std::vector<Index>& next = m_stopNext;
    next.assign(start.begin(), start.end() - 1);
    for (std::size_t c = 0; c < m_crossings.size(); ++c)
        for (int w = 0; w < 2; ++w) {
            const Crossing& crossing = m_crossings[c];
            stops[next[crossing.edges[w]]++] = {crossing.num[w], crossing.den[w], static_cast<std::uint32_t>(c), w};
        }
    const auto before = [](const Stop& a, const Stop& b) {
        return static_cast<Int128>(a.num) * b.den < static_cast<Int128>(b.num) * a.den;
    };
    const auto same = [](const Stop& a, const Stop& b) {
        return static_cast<Int128>(a.num) * b.den == static_cast<Int128>(b.num) * a.den;
    };
    // Every vertex and every stop is a node: the tables are written in
    // place, not grown.
    const std::size_t nodes = n + stops.size();
    m_vertexNode.resize(n);
    m_nodeVertex.resize(nodes);
    m_nodeCrossing.resize(nodes);
    m_nextNode.resize(nodes);
    Index* const nodeVertex = m_nodeVertex.data();
    Index* const nodeCrossing = m_nodeCrossing.data();
    Index* const nextNode = m_nextNode.data();
    std::size_t node = 0;
    for (std::size_t r = 0; r < m_ringBegin.size(); ++r) {
        const std::size_t walkBegin = node;
        m_walkBegin.push_back(walkBegin);
        for (std::size_t i = m_ringBegin[r]; i < m_ringEnd[r]; ++i) {
            m_vertexNode[i] = static_cast<Index>(node);
            nodeVertex[node] = static_cast<Index>(i);
            nodeCrossing[node] = kNoIndex;
            nextNode[node] = static_cast<Index>(node + 1);
            ++node;
            if (start[i] == start[i + 1])
                continue;
            const auto first = stops.begin() + static_cast<std::ptrdiff_t>(start[i]);
            const auto last = stops.begin() + static_cast<std::ptrdiff_t>(start[i + 1]);
            if (last - first > 1)
                std::sort(first, last, before);
            for (auto s = first; s != last; ++s) {
                // Two crossings at one place along an edge: three edges
                // through one point.
                if (s != first && same(*(s - 1), *s))
                    return false;
                m_crossings[s->crossing].place[s->which] = node;
                nodeVertex[node] = static_cast<Index>(i);
                nodeCrossing[node] = s->crossing;
                nextNode[node] = static_cast<Index>(node + 1);
                ++node;
            }
        }
        m_walkEnd.push_back(node);
        if (node > walkBegin)
            nextNode[node - 1] = static_cast<Index>(walkBegin);
    }
    return true;
}

bool CrossingFill::WindingOfOthers(std::size_t ring, const IntPoint& p, long& winding) const
{
    winding = 0;
    // Only edges reaching the ray from p along x, up to the box's edge, can
    // wind round p or hold it: those in the crossing search's cells of p's
    // row from p's column on, each taken in the first of them it meets.
    const auto x = static_cast<std::int32_t>(p.X - m_gridX);
    const auto y = static_cast<std::int32_t>(p.Y - m_gridY);
    const auto row = static_cast<std::size_t>(y >> m_gridShift);
    for (auto column = static_cast<std::size_t>(x >> m_gridShift); column < m_gridColumns; ++column) {
        const std::size_t k = row * m_gridColumns + column;
        const Member* const end = m_cellMembers.data() + m_cellStart[k + 1];
        for (const Member* member = m_cellMembers.data() + m_cellStart[k]; member < end; ++member) {
            // An edge wholly above or below p, or behind it, neither winds
            // round it nor holds it.
            if (member->low > y || member->high < y || member->to < x
                || static_cast<std::size_t>(std::max(member->from, x) >> m_gridShift) != column)
                continue;
            const std::size_t e = member->edge;
            if (m_ringOf[e] == ring)
                continue;
            const IntPoint& a = m_points[e];
            const IntPoint& b = m_points[NextVertex(e)];
            const Int128 side = Cross(a, b, p);
            if (side == 0 && OnSegment(a, b, p))
                return false;
            if (a.Y <= p.Y) {
                if (b.Y > p.Y && side > 0)
                    ++winding;
            } else if (b.Y <= p.Y && side < 0) {
                --winding;
            }
        }
    }
    return true;
}

bool CrossingFill::Windings()
{
    // Each ring's walk sets every node's winding before any is read.
    m_left.resize(m_nodeVertex.size());
    for (std::size_t r = 0; r < m_ringBegin.size(); ++r) {
        // Left of the ring's lowest vertex (by x, then y) nothing of the
        // ring lies: the side of the edge from it facing that way winds as
        // the other rings do there.
        const std::size_t low = m_ringLow[r];
        const IntPoint& v = m_points[low];
        if (m_junction[low] != kNoIndex)
            return false;
        const IntPoint& before = m_points[low == m_ringBegin[r] ? m_ringEnd[r] - 1 : low - 1];
        const IntPoint& after = m_points[NextVertex(low)];
        long winding = 0;
        if (!WindingOfOthers(r, v, winding))
            return false;
        const bool outsideLeft = SmallCross(v, before, after) > 0;
        const std::size_t place = m_vertexNode[low];
        // Windings stay far inside 32 bits: Load takes few enough vertices.
        const auto start = static_cast<std::int32_t>(winding + (outsideLeft ? 0 : 1));
        std::int32_t left = start;
        for (std::size_t k = place, count = m_walkEnd[r] - m_walkBegin[r]; count-- > 0;) {
            m_left[k] = left;
            // Never wound negatively, the fill's edge is where 1 meets 0.
            if (left < 1)
                return false;
            k = NextPlace(k);
            const std::size_t c = m_nodeCrossing[k];
            if (c == kNoIndex) {
                if (m_junction[m_nodeVertex[k]] != kNoIndex)
                    left += static_cast<std::int32_t>(JunctionTurn(m_nodeVertex[k]));
                continue;
            }
            const Crossing& crossing = m_crossings[c];
            const std::size_t mine = crossing.place[0] == k ? 0 : 1;
            const std::size_t e = crossing.edges[mine];
            const std::size_t f = crossing.edges[1 - mine];
            const IntPoint& ea = m_points[e];
            const IntPoint& eb = m_points[NextVertex(e)];
            const IntPoint& fa = m_points[f];
            const IntPoint& fb = m_points[NextVertex(f)];
            // Past an edge crossing from right to left the left loses its
            // winding, and gains it past one crossing the other way.
            const cInt turn = (fb.X - fa.X) * (eb.Y - ea.Y) - (fb.Y - fa.Y) * (eb.X - ea.X);
            left += turn > 0 ? 1 : -1;
        }
        if (left != start)
            return false;
    }
    return true;
}

bool CrossingFill::Stitch(Paths& fill)
{
    const std::size_t count = m_nodeVertex.size();
    std::vector<char>& used = m_used;
    used.assign(count, 0);
    const auto point = [&](std::size_t k) -> const IntPoint& {
        return m_nodeCrossing[k] == kNoIndex ? m_points[m_nodeVertex[k]] : m_crossings[m_nodeCrossing[k]].at;
    };
    Path& loop = m_loop;
    for (std::size_t first = 0; first < count; ++first) {
        if (m_left[first] != 1 || used[first])
            continue;
        loop.clear();
        for (std::size_t k = first;;) {
            used[k] = 1;
            loop.push_back(point(k));
            std::size_t next = NextPlace(k);
            const std::size_t c = m_nodeCrossing[next];
            if (c != kNoIndex) {
                // At a crossing the fill's edge turns onto the other edge
                // where that one's piece is the fill's.
                const Crossing& crossing = m_crossings[c];
                const std::size_t other = crossing.place[0] == next ? crossing.place[1] : crossing.place[0];
                const bool here = m_left[next] == 1;
                const bool there = m_left[other] == 1;
                if (here == there)
                    return false;
                if (there)
                    next = other;
            } else if (const std::size_t i = m_nodeVertex[next]; m_junction[i] != kNoIndex) {
                // Where passes meet at a vertex the fill's edge goes on along
                // the ray first met turning from the one it came in on.
                const IntPoint in = RayIn(i);
                const std::size_t j = m_junction[i];
                IntPoint best{};
                bool bestOut = false;
                std::size_t bestVertex = kNone;
                for (std::size_t g = m_junctionStart[j]; g < m_junctionStart[j + 1]; ++g) {
                    const std::size_t other = m_junctionVertices[g];
                    for (int w = 0; w < 2; ++w) {
                        if (other == i && w == 0)
                            continue;
                        const IntPoint ray = w == 0 ? RayIn(other) : RayOut(other);
                        if (bestVertex == kNone || Within(in, ray, best)) {
                            best = ray;
                            bestOut = w == 1;
                            bestVertex = other;
                        }
                    }
                }
                if (!bestOut || m_left[m_vertexNode[bestVertex]] != 1)
                    return false;
                next = m_vertexNode[bestVertex];
            } else if (m_left[next] != 1) {
                return false;
            }
            if (next == first)
                break;
            if (used[next])
                return false;
            k = next;
        }
        // The loop's points lie in the loaded rings' box: crossings are
        // rounded within their edges' boxes.
        Path clean;
        clean.reserve(loop.size());
        if (!Clean<true>(loop, Tail{clean, 0}, false))
            return false;
        fill.push_back(std::move(clean));
    }
    return true;
}

// A fill and its check for each thread, their buffers kept from stroke to
// stroke: freeing and growing them again each time costs page faults.
// Kept out of line: inlined, every use of a member would look up the
// thread's copy again in a shared library.
[[gnu::noinline]] CrossingFill& Reused(std::size_t which)
{
    thread_local CrossingFill fills[2];
    return fills[which];
}

// What the buffers may hold on to between runs: a few times what a long
// stroke needs.
constexpr std::size_t kKeptBytes = std::size_t{8} << 20;

template <class T>
std::size_t Held(const std::vector<T>& buffer)
{
    return buffer.capacity() * sizeof(T);
}

void CrossingFill::Trim()
{
    std::size_t held = Held(m_points) + Held(m_ringOf) + Held(m_ringBegin) + Held(m_ringEnd) + Held(m_ringLow) + Held(m_next) + Held(m_nextNode) + Held(m_junction)
        + Held(m_junctionStart) + Held(m_junctionVertices) + Held(m_vertexNode) + Held(m_crossings) + Held(m_nodeVertex)
        + Held(m_nodeCrossing) + Held(m_walkBegin) + Held(m_walkEnd) + Held(m_left) + Held(m_boxes) + Held(m_cellStart)
        + Held(m_cellMembers) + Held(m_boxCell) + Held(m_rings) + Held(m_clean) + Held(m_ring) + Held(m_seams)
        + Held(m_seamNext) + Held(m_seamPrevious) + Held(m_gone) + Held(m_seen) + Held(m_table) + Held(m_same) + Held(m_heads)
        + Held(m_group) + Held(m_stopStart) + Held(m_stops) + Held(m_stopNext) + Held(m_used) + Held(m_loop);
    for (const Path& ring : m_rings)
        held += Held(ring);
    if (held > kKeptBytes)
        *this = CrossingFill{};
}

bool CrossingFill::Run(const Paths& rings, Paths& fill)
{
    fill.clear();
    m_crossings.clear();
    m_walkBegin.clear();
    m_walkEnd.clear();
    if (rings.size() > kMostRings || !Load(rings, true) || !FindCrossings() || !Walk() || !Windings() || !Stitch(fill))
        return false;
    if (m_crossings.empty() && fill.size() == rings.size())
        return true;
    // The crossings were rounded to whole units: the fill's edges must
    // still keep apart.
    CrossingFill& check = Reused(1);
    check.m_crossings.clear();
    const bool apart = check.Load(fill, false) && check.FindCrossings() && check.m_crossings.empty() && !check.JunctionsCross();
    check.Trim();
    return apart;
}

} // namespace

bool SimplePolygon(const Path& polygon, Path& simple)
{
    if (polygon.size() < 3 || !InExactRange(polygon) || !Clean(polygon, simple) || MeetingEdges(simple, 0) != 0)
        return false;
    const int sign = Sign(TwiceArea(simple));
    if (sign == 0)
        return false;
    if (sign < 0)
        std::reverse(simple.begin(), simple.end());
    return true;
}

bool NonzeroFill(const Paths& rings, Paths& fill)
{
    CrossingFill& crossings = Reused(0);
    const bool done = crossings.Run(rings, fill);
    crossings.Trim();
    return done;
}

Paths UnionAtOnce(const Paths& polygons)
{
    ClipperLib::Clipper clipper;
    clipper.AddPaths(polygons, ClipperLib::ptSubject, true);
    return Execute(clipper);
}

Paths UnionAcross(Paths polygons)
{
    if (polygons.empty())
        return {};
    bool any = false;
    cInt minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const Path& points : polygons)
        for (const IntPoint& p : points) {
            if (!any) {
                minX = maxX = p.X;
                minY = maxY = p.Y;
                any = true;
            }
            minX = std::min(minX, p.X);
            maxX = std::max(maxX, p.X);
            minY = std::min(minY, p.Y);
            maxY = std::max(maxY, p.Y);
        }
    // Differences of coordinates in range might not fit; such input is not
    // worth turning.
    if (!any || maxX / 2 - minX / 2 <= maxY / 2 - minY / 2)
        return UnionAtOnce(polygons);
    for (Path& points : polygons)
        for (IntPoint& p : points)
            std::swap(p.X, p.Y);
    Paths solution = UnionAtOnce(polygons);
    for (Path& path : solution) {
        for (IntPoint& p : path)
            std::swap(p.X, p.Y);
        std::reverse(path.begin(), path.end());
    }
    return solution;
}

Paths Union(Paths input)
{
    bool any = false;
    cInt minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (Path& points : input) {
        points.erase(std::unique(points.begin(), points.end()), points.end());
        while (points.size() > 1 && points.back() == points.front())
            points.pop_back();
        for (const IntPoint& p : points) {
            if (p.X > kExactRange || p.X < -kExactRange || p.Y > kExactRange || p.Y < -kExactRange) {
                RequireBoundedCrossings(input);
                return UnionAtOnce(input);
            }
            if (!any) {
                minX = maxX = p.X;
                minY = maxY = p.Y;
                any = true;
            }
            minX = std::min(minX, p.X);
            maxX = std::max(maxX, p.X);
            minY = std::min(minY, p.Y);
            maxY = std::max(maxY, p.Y);
        }
    }
    // The library's scan lines run along x and slow with the edges they
    // cross: a wide stroke is united on its side, x and y exchanged.
    const bool transpose = maxX - minX > maxY - minY;
    std::vector<Polygon> polygons;
    Paths others;
    if (!Prepare(input, transpose, polygons, others)) {
        RequireBoundedCrossings(input);
        return UnionAtOnce(input);
    }
    // Polygons that cross themselves are united in one go.
    if (!others.empty())
        RequireBoundedCrossings(others);
    Reduce(polygons);
    Paths solution = UniteInGroups(polygons, std::move(others));
    if (transpose)
        for (Path& path : solution) {
            for (IntPoint& p : path)
                std::swap(p.X, p.Y);
            std::reverse(path.begin(), path.end());
        }
    return solution;
}

} // namespace KvInkLib::PolygonUnion
