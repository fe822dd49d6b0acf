#include "kv_ink_envelope.h"

#include "kv_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace KvInkLib::InkEnvelope {
namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

__extension__ typedef __int128 Int128;

// Circles whose radius is below this many integer units are points: their
// vertices may coincide, and which way round an arc of them runs is moot.
constexpr double kPointRadius = 4;
// How far a vertex of a circle's polygon may lie from the circle: the
// quarter arcs' own error, the flattening's and the truncation.
constexpr double kRoundness = 1e-3;

Int128 TwiceArea(const Path& points)
{
    Int128 area = 0;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
        area += static_cast<Int128>(points[j].X) * points[i].Y - static_cast<Int128>(points[i].X) * points[j].Y;
    return area;
}

struct Circle {
    std::size_t polygon = 0;
    double x = 0;
    double y = 0;
    double radius = 0;
    bool joinedBack = false;
};

// Where a quadrilateral touches its two circles: vertex indices into the
// earlier circle's polygon (start) and the later one's (end), on the left
// and on the right of the stroke running from the earlier to the later.
struct Joint {
    bool present = false;
    std::size_t leftStart = 0;
    std::size_t rightStart = 0;
    std::size_t leftEnd = 0;
    std::size_t rightEnd = 0;
};

// A circle drawn as ink creation draws it: the move and curves only, its
// polygon wound positively and all its vertices near one circle.
bool MakeCircle(const CKvPath& path, const Path& points, std::size_t polygon, Circle& circle)
{
    for (std::size_t s = 1; s < path.Size(); ++s)
        if (path[s].Type() != kBezier)
            return false;
    if (points.size() < 4)
        return false;
    // A circle of no radius is one point, repeated.
    if (TwiceArea(points) <= 0 && std::any_of(points.begin(), points.end(), [&](const IntPoint& p) { return p != points[0]; }))
        return false;
    cInt minX = points[0].X, maxX = minX, minY = points[0].Y, maxY = minY;
    for (const IntPoint& p : points) {
        minX = std::min(minX, p.X);
        maxX = std::max(maxX, p.X);
        minY = std::min(minY, p.Y);
        maxY = std::max(maxY, p.Y);
    }
    circle.polygon = polygon;
    circle.x = (static_cast<double>(minX) + static_cast<double>(maxX)) / 2;
    circle.y = (static_cast<double>(minY) + static_cast<double>(maxY)) / 2;
    circle.radius = std::max(static_cast<double>(maxX - minX), static_cast<double>(maxY - minY)) / 2;
    const double slack = circle.radius * kRoundness + 2;
    const double low = std::max(0.0, circle.radius - slack);
    const double high = circle.radius + slack;
    for (const IntPoint& p : points) {
        const double dx = static_cast<double>(p.X) - circle.x;
        const double dy = static_cast<double>(p.Y) - circle.y;
        const double squared = dx * dx + dy * dy;
        if (squared < low * low || squared > high * high)
            return false;
    }
    return true;
}

bool Find(const Path& points, const IntPoint& p, std::size_t& index)
{
    const auto found = std::find(points.begin(), points.end(), p);
    if (found == points.end())
        return false;
    index = static_cast<std::size_t>(found - points.begin());
    return true;
}

// Steps forward (positively) round a polygon from one vertex to another.
std::size_t Ahead(std::size_t from, std::size_t to, std::size_t n)
{
    return (to + n - from) % n;
}

// The arc of a circle's polygon running positively from one vertex to
// another goes round the side pointing along (dx, dy), or against it when
// sign is negative.  Point-like circles have no side to check.
bool ArcFaces(const Path& points, const Circle& circle, std::size_t from, std::size_t to, double dx, double dy, int sign)
{
    if (circle.radius < kPointRadius)
        return true;
    const std::size_t steps = Ahead(from, to, points.size());
    if (steps == 0)
        return false;
    const IntPoint& middle = points[(from + steps / 2) % points.size()];
    const double along = (static_cast<double>(middle.X) - circle.x) * dx + (static_cast<double>(middle.Y) - circle.y) * dy;
    return sign * along > 0;
}

// The quadrilateral's corners as vertices of the two circles' polygons,
// sorted into the stroke's sides; false where the quadrilateral is not
// such a connector.  A quadrilateral without area joins nothing.
bool MakeJoint(const Path& quad, const Circle& earlier, const Circle& later, const Paths& polygons, Joint& joint)
{
    const Int128 area = TwiceArea(quad);
    if (area == 0)
        return true;
    const Path& from = polygons[earlier.polygon];
    const Path& to = polygons[later.polygon];
    std::size_t c0 = 0, c1 = 0, c2 = 0, c3 = 0;
    if (!Find(from, quad[0], c0) || !Find(from, quad[1], c1) || !Find(to, quad[2], c2) || !Find(to, quad[3], c3))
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
    return ArcFaces(to, later, joint.rightEnd, joint.leftEnd, dx, dy, 1)
        && ArcFaces(from, earlier, joint.leftStart, joint.rightStart, dx, dy, -1);
}

// Appends the vertices met stepping steps times round the polygon from
// vertex from, backwards for a negative count, from itself not included.
void Walk(const Path& points, std::size_t from, long steps, Path& out)
{
    const auto n = static_cast<long>(points.size());
    long index = static_cast<long>(from);
    const long step = steps < 0 ? -1 : 1;
    for (long k = 0; k != steps; k += step) {
        index = ((index + step) % n + n) % n;
        out.push_back(points[static_cast<std::size_t>(index)]);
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
void ChainPolygon(const std::vector<Circle>& circles, const std::vector<Joint>& joints, std::size_t first, std::size_t last,
    const Paths& polygons, Path& out)
{
    std::vector<long> leftSteps(last - first + 1, 0);
    out.push_back(polygons[circles[first].polygon][joints[first].rightStart]);
    for (std::size_t i = first; i < last; ++i) {
        const Path& next = polygons[circles[i + 1].polygon];
        const std::size_t n = next.size();
        const Joint& in = joints[i];
        out.push_back(next[in.rightEnd]);
        if (i + 1 == last) {
            Walk(next, in.rightEnd, static_cast<long>(Ahead(in.rightEnd, in.leftEnd, n)), out);
            break;
        }
        const Joint& onward = joints[i + 1];
        const auto total = static_cast<long>(Ahead(in.rightEnd, in.leftEnd, n) + Ahead(onward.leftStart, onward.rightStart, n))
            - static_cast<long>(n);
        auto right = static_cast<long>(Ahead(in.rightEnd, onward.rightStart, n));
        if (2 * right > static_cast<long>(n))
            right -= static_cast<long>(n);
        leftSteps[i + 1 - first] = total - right;
        Walk(next, in.rightEnd, right, out);
    }
    for (std::size_t i = last; i-- > first;) {
        const Path& here = polygons[circles[i].polygon];
        const Joint& out_ = joints[i];
        out.push_back(here[out_.leftStart]);
        if (i > first)
            Walk(here, out_.leftStart, leftSteps[i - first], out);
        else
            Walk(here, out_.leftStart, static_cast<long>(Ahead(out_.leftStart, out_.rightStart, here.size())), out);
    }
    out.pop_back(); // back where it started
}

bool Contains(const Circle& outer, const Circle& inner)
{
    const double room = outer.radius - inner.radius;
    const double dx = outer.x - inner.x;
    const double dy = outer.y - inner.y;
    return room >= 0 && room * room >= dx * dx + dy * dy;
}

} // namespace

bool Envelope(const CKvGeometry& ink, const Paths& polygons, Paths& envelope)
{
    envelope.clear();
    std::vector<Circle> circles;
    // joints[i] joins circle i to circle i + 1.
    std::vector<Joint> joints;
    circles.reserve(ink.Size() / 2 + 2);
    joints.reserve(ink.Size() / 2 + 2);
    for (std::size_t p = 0; p < ink.Size(); ++p) {
        const CKvPath& path = ink[p];
        if (path.Empty() || path[0].Type() != kMove)
            return false;
        if (path.Size() >= 5 && path[1].Type() == kBezier) {
            Circle circle;
            if (!MakeCircle(path, polygons[p], p, circle))
                return false;
            circles.push_back(circle);
            joints.emplace_back();
            continue;
        }
        if (path.Size() != 4 || path[1].Type() != kLine || path[2].Type() != kLine || path[3].Type() != kLine)
            return false;
        // A connector follows the two circles it joins, once.
        if (circles.size() < 2 || circles.back().joinedBack || polygons[p].size() != 4)
            return false;
        circles.back().joinedBack = true;
        const std::size_t earlier = circles.size() - 2;
        if (!MakeJoint(polygons[p], circles[earlier], circles.back(), polygons, joints[earlier]))
            return false;
    }
    if (circles.empty())
        return false;
    std::vector<char> kept(circles.size(), 1);
    for (std::size_t first = 0; first < circles.size();) {
        std::size_t last = first;
        while (joints[last].present)
            ++last;
        if (last > first) {
            envelope.emplace_back();
            ChainPolygon(circles, joints, first, last, polygons, envelope.back());
        } else {
            // A circle joining nothing lies in a neighbour, or it would have
            // a connector; it only adds where it pokes out of that.
            const bool inBefore = first > 0 && kept[first - 1] && Contains(circles[first - 1], circles[first]);
            const bool inAfter = first + 1 < circles.size() && joints[first + 1].present
                && Contains(circles[first + 1], circles[first]);
            kept[first] = !(inBefore || inAfter);
            if (kept[first])
                envelope.push_back(polygons[circles[first].polygon]);
        }
        first = last + 1;
    }
    return true;
}

} // namespace KvInkLib::InkEnvelope
