#include "kv_smoother.h"

#include "kv_error.h"
#include "kv_geometry.h"
#include "kv_point.h"
#include "kv_utils.h"

#include <cfloat>
#include <cmath>
#include <vector>

namespace KvInkLib::Smoother {
namespace {

using Run = std::vector<CKvPoint>;

class CornerTest {
public:
    explicit CornerTest(double sharpness) : m_cosLimit(std::cos(sharpness * kDegree)) {}

    // The direction turns by more than the sharpness from a to b; never for
    // a line without length, whose direction is not a number.
    bool operator()(const CKvPoint& a, const CKvPoint& b) const { return Dot(Unit(a), Unit(b)) < m_cosLimit; }

private:
    double m_cosLimit;
};

CKvPoint Vector(const CKvSegment& line)
{
    return line.Point(1) - line.Point(0);
}

void SmoothPath(const CKvPath& path, const CornerTest& corner, double tolerance, CKvGeometry& result)
{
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
        if (corner(Vector(path[m - 1]), Vector(line))) {
            runs.push_back(run);
            run.assign(1, line.Point(0));
        }
    }
    run.push_back(path.Back().Point(1));

    // A closed path may continue its last run into its first across the
    // start, unless a corner lies there.
    bool keepRun = true;
    if (path.Close() && !runs.empty()) {
        const CKvPoint first = path[0].Point(0);
        const CKvPoint last = path.Back().Point(1);
        const CKvPoint firstLine = Vector(path[1]);
        const CKvPoint lastLine = Vector(path.Back());
        Run& firstRun = runs.front();
        if (SamePoint(first, last)) {
            if (!corner(lastLine, firstLine)) {
                firstRun.insert(firstRun.begin(), run.begin(), run.end());
                keepRun = false;
            }
        } else {
            const CKvPoint closing = first - last;
            const bool c1 = corner(lastLine, closing);
            const bool c2 = corner(closing, firstLine);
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
    smoothed.AppendMove(runs.front().front());
    for (Run& piece : runs)
        FitRunIntoPath(std::move(piece), tolerance, smoothed);
}

} // namespace

std::unique_ptr<CKvGeometry> Smooth(const CKvGeometry& input, double tolerance, double sharpness)
{
    if (tolerance == 0)
        tolerance = 0.01;
    if (sharpness == 0)
        sharpness = 40;
    const CornerTest corner(sharpness);
    auto result = input.MakeEmpty();
    for (std::size_t p = 0; p < input.Size(); ++p) {
        const CKvPath& path = input[p];
        if (path.Empty())
            continue;
        if (path[0].Type() != kMove)
            throw KvError(KvErrorType::WrongShape, "path does not start with a move");
        if (path.Size() <= 2)
            result->AppendCopy(path);
        else
            SmoothPath(path, corner, tolerance, *result);
    }
    return result;
}

} // namespace KvInkLib::Smoother
