#include "kv_polygon_union.h"

#include "kv_error.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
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

// Drops repeated vertices and those the edges run straight through; false
// where an edge turns straight back along the one before.  Coordinates in
// the exact range.
bool Clean(const Path& points, Path& out)
{
    out.clear();
    out.reserve(points.size());
    for (const IntPoint& p : points) {
        if (!out.empty() && out.back() == p)
            continue;
        while (out.size() >= 2 && Cross(out[out.size() - 2], out.back(), p) == 0) {
            if (Dot(out[out.size() - 2], out.back(), p) < 0)
                return false;
            out.pop_back();
        }
        out.push_back(p);
    }
    while (out.size() > 1 && out.back() == out.front())
        out.pop_back();
    // Where the ring closes.
    while (out.size() >= 3) {
        const std::size_t n = out.size();
        if (Cross(out[n - 2], out[n - 1], out[0]) == 0) {
            if (Dot(out[n - 2], out[n - 1], out[0]) < 0)
                return false;
            out.pop_back();
        } else if (Cross(out[n - 1], out[0], out[1]) == 0) {
            if (Dot(out[n - 1], out[0], out[1]) < 0)
                return false;
            out.erase(out.begin());
        } else {
            break;
        }
    }
    return out.size() >= 3;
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
    cInt minX = points[0].X, maxX = minX, minY = points[0].Y, maxY = minY;
    for (const IntPoint& p : points) {
        minX = std::min(minX, p.X);
        maxX = std::max(maxX, p.X);
        minY = std::min(minY, p.Y);
        maxY = std::max(maxY, p.Y);
    }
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
