/*
 * Checks paths for finite coordinates and turns runs of points into segments at the end of a path.
 * Runs of three or more points go to the curve fitter, whose output reaches the path through a
 * sink. Shorter runs are settled here.
 */
#include "kv_utils.h"

#include "kv_error.h"
#include "kv_geometry.h"
#include "kv_point.h"
#include "path_fitter.h"

#include <algorithm>
#include <array>

namespace KvInkLib {

void RequireFinite(const CKvPath& path)
{
    // Zero times a finite value is zero and times anything else not a
    // number: one test per path instead of three per point, the sums kept
    // apart so that no addition waits for the one before.
    const auto zero = [](const CKvPoint& point) { return point.x * 0 + point.y * 0 + point.pressure * 0; };
    double sums[4] = {0, 0, 0, 0};
    for (std::size_t s = 0; s < path.Size(); ++s) {
        const CKvSegment& segment = path[s];
        // Cases fall through from the last point to the first, so only points the segment type
        // uses are tested.
        switch (segment.Type()) {
        case kBezier:
            sums[3] += zero(segment.Point(3));
            sums[2] += zero(segment.Point(2));
            [[fallthrough]];
        case kLine:
            sums[1] += zero(segment.Point(1));
            [[fallthrough]];
        case kMove:
            sums[0] += zero(segment.Point(0));
            break;
        default:
            break;
        }
    }
    // Not-a-number survives every addition, so a single bad coordinate anywhere in the path
    // reaches this total.
    if (!IsFinite({sums[0] + sums[1] + sums[2] + sums[3], 0, 0}))
        throw KvError(KvErrorType::InvalidNumber, "coordinate is not finite");
}

void RequireFinite(const CKvGeometry& geometry)
{
    for (std::size_t p = 0; p < geometry.Size(); ++p)
        RequireFinite(geometry[p]);
}

namespace {

// Passes the fitter's lines and curves on to a path in the order they arrive. It holds only a
// reference, so the path must outlive it.
class PathSink final : public FitSink {
public:
    explicit PathSink(CKvPath& path) : m_path(path) {}

    void Line(const CKvPoint& from, const CKvPoint& to) override { m_path.AppendLine(from, to); }
    void Curve(const std::array<CKvPoint, 4>& curve) override { m_path.Append(CKvSegment(kBezier, curve)); }

private:
    CKvPath& m_path;
};

} // namespace

// Appends without a move, so the caller places one first, and successive runs can continue the
// same path. An empty run changes nothing.
void FitRunIntoPath(const CKvPoint* run, std::size_t count, double tolerance, CKvPath& path)
{
    if (count == 0)
        return;
    if (count == 1)
        throw KvError(KvErrorType::WrongShape, "a run of one point cannot be fitted");
    if (count == 2) {
        path.AppendLine(run[0], run[1]);
        return;
    }
    PathSink sink(path);
    FitPoints(run, count, tolerance, sink);
}

void FitRunIntoPath(std::vector<CKvPoint> points, double tolerance, CKvPath& path)
{
    // Only neighbouring repeats go: A A B A becomes A B A. A run of nothing but repeats shrinks to
    // one point and makes the call below throw.
    points.erase(std::unique(points.begin(), points.end(), SamePoint), points.end());
    FitRunIntoPath(points.data(), points.size(), tolerance, path);
}

} // namespace KvInkLib
