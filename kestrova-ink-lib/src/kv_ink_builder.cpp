/*
 * Widens a pen stroke's centre line into overlapping closed paths, taking each point's pressure as
 * its radius. CreateInk walks the input and passes its points to Circle and Connector, which build
 * segments in place in the result and return a sum that stays zero only for finite coordinates. It
 * adds up these sums to decide whether the result can be marked as finite. AddCircle and
 * AddConnector write the same shapes for single calls.
 */
#include "kv_ink_builder.h"

#include "kv_bezier.h"
#include "kv_geometry.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace KvInkLib::InkBuilder {
namespace {

// Zero when every value is finite, not a number otherwise.
template <class... Values>
double Zero(Values... values)
{
    // Infinity times 0 is not a number, and that survives every addition; this needs strict IEEE
    // arithmetic.
    return ((values * 0) + ...);
}

// Each returns Zero of the coordinates it wrote.

double Circle(CKvGeometry& geometry, const CKvPoint& centre)
{
    const double x = centre.x;
    const double y = centre.y;
    const double r = centre.pressure;
    const double k = kQuarterArc * r;
    CKvSegment* s = geometry.NewPath().AppendRoom(5);
    const CKvPoint none{};
    ::new (static_cast<void*>(s)) CKvSegment(kMove, {x - r, y, 0}, none, none, none);
    // Steps s before building, so the four arcs fill slots 1 to 4 behind the move.
    auto arc = [&s](CKvPoint p0, CKvPoint p1, CKvPoint p2, CKvPoint p3) {
        ::new (static_cast<void*>(++s)) CKvSegment(kBezier, p0, p1, p2, p3);
    };
    arc({x - r, y, 0}, {x - r, y - k, 0}, {x - k, y - r, 0}, {x, y - r, 0});
    arc({x, y - r, 0}, {x + k, y - r, 0}, {x + r, y - k, 0}, {x + r, y, 0});
    arc({x + r, y, 0}, {x + r, y + k, 0}, {x + k, y + r, 0}, {x, y + r, 0});
    arc({x, y + r, 0}, {x - k, y + r, 0}, {x - r, y + k, 0}, {x - r, y, 0});
    return Zero(x - r, x + r, x - k, x + k, y - r, y + r, y - k, y + k);
}

double Connector(CKvGeometry& geometry, const CKvPoint& from, const CKvPoint& to)
{
    const double x1 = from.x, y1 = from.y, r1 = from.pressure;
    const double x2 = to.x, y2 = to.y, r2 = to.pressure;
    const double d2 = (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
    // Equality also catches coinciding centres, so d is never zero below.
    if ((r1 - r2) * (r1 - r2) >= d2)
        return 0;
    const double d = std::sqrt(d2);
    const double vx = (x2 - x1) / d;
    const double vy = (y2 - y1) / d;
    // The outer tangents (same side of both circles); the inner ones would
    // follow in the list but a connector takes only the first four points.
    const double c = (r1 - r2) / d;
    // Rounding can lift c * c just past 1, hence the clamp. Radii 5 and 2 at distance 5 give c =
    // 0.6 and h = 0.8; from (0, 0) towards (5, 0), t[0] is (3, 4) and t[1] is (6.2, 1.6).
    const double h = std::sqrt(std::max(0.0, 1 - c * c));
    CKvPoint t[4];
    for (int i = 0; i < 2; ++i) {
        const double n = i == 0 ? 1.0 : -1.0;
        const double nx = vx * c - n * h * vy;
        const double ny = vy * c + n * h * vx;
        t[2 * i] = {x1 + r1 * nx, y1 + r1 * ny, 0};
        t[2 * i + 1] = {x2 + r2 * nx, y2 + r2 * ny, 0};
    }
    // Envelope expects the first two corners on the earlier circle and the last two on the later
    // one.
    CKvSegment* s = geometry.NewPath().AppendRoom(4);
    const CKvPoint none{};
    ::new (static_cast<void*>(s)) CKvSegment(kMove, t[0], none, none, none);
    ::new (static_cast<void*>(s + 1)) CKvSegment(kLine, t[0], t[2], none, none);
    ::new (static_cast<void*>(s + 2)) CKvSegment(kLine, t[2], t[3], none, none);
    ::new (static_cast<void*>(s + 3)) CKvSegment(kLine, t[3], t[1], none, none);
    return Zero(t[0].x, t[0].y, t[1].x, t[1].y, t[2].x, t[2].y, t[3].x, t[3].y);
}

} // namespace

void AddCircle(CKvGeometry& geometry, const CKvPoint& centre)
{
    Circle(geometry, centre);
}

void AddConnector(CKvGeometry& geometry, const CKvPoint& from, const CKvPoint& to)
{
    Connector(geometry, from, to);
}

std::unique_ptr<CKvGeometry> CreateInk(const CKvGeometry& input, int penShape, double tolerance)
{
    if (penShape != kCircle)
        return nullptr;
    if (tolerance == 0)
        tolerance = 0.01;
    auto result = input.MakeEmpty();
    // Every point makes a circle and a connector of 5 and 4 segments.
    std::size_t points = 0;
    for (std::size_t p = 0; p < input.Size(); ++p)
        points += input[p].Size();
    // An estimate, not a limit: flattened curves add points, while first points and nested circles
    // lack connectors. Three points joined by lines reserve 27 segments and use at most 23.
    result->Reserve(2 * points, 9 * points);
    double zero = 0;
    std::vector<CKvPoint> ends;
    for (std::size_t p = 0; p < input.Size(); ++p) {
        const CKvPath& path = input[p];
        if (path.Empty())
            continue;
        CKvPoint previous = path[0].Point(0);
        zero += Circle(*result, previous);
        auto addPoint = [&](const CKvPoint& point) {
            zero += Circle(*result, point);
            // Follows both circles it joins, the order Envelope relies on.
            zero += Connector(*result, previous, point);
            previous = point;
        };
        for (std::size_t s = 1; s < path.Size(); ++s) {
            const CKvSegment& segment = path[s];
            switch (segment.Type()) {
            case kMove:
                // A later move does not lift the pen; it is joined on like a line's end.
                addPoint(segment.Point(0));
                break;
            case kLine:
                addPoint(segment.Point(1));
                break;
            case kBezier:
                ends.clear();
                Bezier::Flatten(segment.Points(), tolerance, ends);
                for (const CKvPoint& end : ends)
                    addPoint(end);
                break;
            default:
                break;
            }
        }
    }
    result->SetInkLayout();
    // Not a number fails this test, so such ink is still returned, but unmarked, and Envelope then
    // checks each path itself.
    if (zero == 0)
        result->SetKnownFinite();
    return result;
}

} // namespace KvInkLib::InkBuilder
