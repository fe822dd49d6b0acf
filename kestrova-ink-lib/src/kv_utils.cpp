#include "kv_utils.h"

#include "kv_error.h"
#include "kv_geometry.h"
#include "kv_point.h"
#include "path_fitter.h"

#include <algorithm>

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
    if (!IsFinite({sums[0] + sums[1] + sums[2] + sums[3], 0, 0}))
        throw KvError(KvErrorType::InvalidNumber, "coordinate is not finite");
}

void RequireFinite(const CKvGeometry& geometry)
{
    for (std::size_t p = 0; p < geometry.Size(); ++p)
        RequireFinite(geometry[p]);
}

void FitRunIntoPath(std::vector<CKvPoint> points, double tolerance, CKvPath& path)
{
    points.erase(std::unique(points.begin(), points.end(), SamePoint), points.end());
    if (points.empty())
        return;
    if (points.size() == 1)
        throw KvError(KvErrorType::WrongShape, "a run of one point cannot be fitted");
    if (points.size() == 2) {
        path.AppendLine(points[0], points[1]);
        return;
    }
    KvPathFitter fitter(points);
    const PathFit<CKvPoint> fit = fitter.Fit(tolerance);
    std::size_t j = 0;
    for (const std::uint16_t command : fit.commands) {
        KvCheck(command == 2 || command == 4, "!\"unexpected\"");
        KvCheck(j + command <= fit.points.size(), "command within the fitted points");
        if (command == 2)
            path.AppendLine(fit.points[j], fit.points[j + 1]);
        else
            path.Append(CKvSegment(kBezier, {fit.points[j], fit.points[j + 1], fit.points[j + 2], fit.points[j + 3]}));
        j += command;
    }
}

} // namespace KvInkLib
