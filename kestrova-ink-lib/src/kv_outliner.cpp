#include "kv_outliner.h"

#include "kv_bezier.h"
#include "kv_error.h"
#include "kv_geometry.h"
#include "kv_ink_envelope.h"
#include "kv_polygon_union.h"
#include "kv_utils.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace KvInkLib::Outliner {
namespace {

ClipperLib::cInt Scaled(double value)
{
    // Checked before converting: a double beyond 64 bits does not convert.
    const double scaled = value * kScale;
    if (!(std::abs(scaled) <= static_cast<double>(ClipperLib::hiRange)))
        throw KvError(KvErrorType::InvalidNumber, "coordinate outside the polygon range");
    return static_cast<ClipperLib::cInt>(scaled);
}

ClipperLib::IntPoint ToInt(const CKvPoint& point)
{
    return {Scaled(point.x), Scaled(point.y)};
}

CKvPoint FromInt(const ClipperLib::IntPoint& point)
{
    return {static_cast<double>(point.X) / kScale, static_cast<double>(point.Y) / kScale, 0};
}

} // namespace

bool Polygons(const CKvGeometry& input, double tolerance, ClipperLib::Paths& polygons)
{
    polygons.resize(input.Size());
    bool closed = true;
    std::vector<CKvPoint> ends;
    for (std::size_t p = 0; p < input.Size(); ++p) {
        const CKvPath& path = input[p];
        ClipperLib::Path& polygon = polygons[p];
        polygon.clear();
        polygon.reserve(path.Size());
        for (std::size_t s = 0; s < path.Size(); ++s) {
            const CKvSegment& segment = path[s];
            switch (segment.Type()) {
            case kMove:
                polygon.push_back(ToInt(segment.Point(0)));
                break;
            case kLine:
                polygon.push_back(ToInt(segment.Point(1)));
                break;
            case kBezier:
                ends.clear();
                Bezier::Flatten(segment.Points(), tolerance, ends);
                for (const CKvPoint& end : ends)
                    polygon.push_back(ToInt(end));
                break;
            default:
                break;
            }
        }
        closed = closed && path.Close();
    }
    return closed;
}

ClipperLib::Paths Union(const CKvGeometry& input, double tolerance)
{
    ClipperLib::Paths solution;
    // Kept per thread: the envelope reuses the buffers of the last one.
    thread_local ClipperLib::Paths polygons;
    bool maybeSimple = true;
    if (InkEnvelope::Envelope(input, tolerance, polygons, &maybeSimple)) {
        // A stroke that never runs over itself is its own envelope.
        ClipperLib::Path simple;
        if (maybeSimple && polygons.size() == 1 && PolygonUnion::SimplePolygon(polygons[0], simple))
            return {std::move(simple)};
        // One that crosses itself a few hundred times is cut at its
        // crossings; the library's union takes what that is unsure of.
        if (!PolygonUnion::NonzeroFill(polygons, solution))
            solution = PolygonUnion::UnionAcross(std::move(polygons));
        // Where the envelope's straight sides pass a hair inside a circle's
        // polygon, a sliver of a hole may open that the circles would have
        // covered; one smaller than the flattening's own error goes.
        const double smallest = tolerance * kScale * kScale;
        std::erase_if(solution, [&](const ClipperLib::Path& path) {
            return !ClipperLib::Orientation(path) && std::abs(ClipperLib::Area(path)) < smallest;
        });
    } else {
        // The envelope checked the paths it read; the rest are read here.
        if (!input.KnownFinite())
            RequireFinite(input);
        if (Polygons(input, tolerance, polygons)) {
            solution = PolygonUnion::Union(std::move(polygons));
        } else {
            // The library refuses open paths without a tree result; it says
            // so by throwing.
            ClipperLib::Clipper clipper;
            for (std::size_t p = 0; p < polygons.size(); ++p)
                clipper.AddPath(polygons[p], ClipperLib::ptSubject, input[p].Close());
            if (!clipper.Execute(ClipperLib::ctUnion, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero))
                throw KvError(KvErrorType::InvalidNumber, "polygon union failed");
        }
        // Not ink: nothing worth keeping for the next stroke.
        ClipperLib::Paths().swap(polygons);
    }
    return solution;
}

std::unique_ptr<CKvGeometry> Outline(const CKvGeometry& input, double tolerance)
{
    if (input.Empty())
        return nullptr;
    if (tolerance == 0)
        tolerance = 0.01;
    const ClipperLib::Paths solution = Union(input, tolerance);
    auto result = input.MakeEmpty();
    for (const ClipperLib::Path& outline : solution) {
        if (outline.empty())
            continue;
        CKvPath& path = result->NewPath();
        path.Reserve(outline.size());
        CKvPoint previous = FromInt(outline[0]);
        path.AppendMove(previous);
        for (std::size_t i = 1; i < outline.size(); ++i) {
            const CKvPoint point = FromInt(outline[i]);
            path.AppendLine(previous, point);
            previous = point;
        }
    }
    // Made of integer points, scaled.
    result->SetKnownFinite();
    return result;
}

} // namespace KvInkLib::Outliner
