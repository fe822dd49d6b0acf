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

class CornerTest {
public:
    explicit CornerTest(double sharpness) : m_cosLimit(std::cos(sharpness * kDegree)) {}

    // The direction turns by more than the sharpness from a to b; never for
    // a line without length, whose direction is not a number.
    bool operator()(const CKvPoint& a, const CKvPoint& b) const { return Between(Unit(a), Unit(b)); }
    // The same for directions already made unit.
    bool Between(const CKvPoint& a, const CKvPoint& b) const { return Dot(a, b) < m_cosLimit; }

private:
    double m_cosLimit;
};

using Pair = double __attribute__((vector_size(16)));

CKvPoint Vector(const CKvSegment& line)
{
    return line.Point(1) - line.Point(0);
}

// What the buffers of a thread may hold on to between paths: far more than
// the outline of a long stroke needs.
constexpr std::size_t kKeptBytes = std::size_t{4} << 20;

// The runs of one path in a single buffer, each without repeated points
// and from the corner point the one before ends with; and the first run
// when the closing puts points in front of it.
struct Runs {
    std::vector<CKvPoint> buffer;  // only grows; the first count points are the runs
    std::size_t count = 0;
    std::vector<std::size_t> starts;
    std::vector<CKvPoint> front;

    // Room for most points, none taken, one run begun.
    void Reset(std::size_t most)
    {
        if (buffer.size() < most)
            buffer.resize(most);
        count = 0;
        starts.assign(1, 0);
    }
    // Appends p to the run being collected unless it repeats its last point.
    void Add(const CKvPoint& p)
    {
        if (count == starts.back() || !SamePoint(buffer[count - 1], p))
            buffer[count++] = p;
    }

    void Trim()
    {
        const std::size_t held = (buffer.capacity() + front.capacity()) * sizeof(CKvPoint)
            + starts.capacity() * sizeof(std::size_t);
        if (held > kKeptBytes)
            *this = Runs{};
    }
};

Runs& ThreadRuns()
{
    thread_local Runs runs;
    return runs;
}

void SmoothPath(const CKvPath& path, const CornerTest& corner, double tolerance, Runs& runs, CKvGeometry& result)
{
    if (path[1].Type() != kLine)
        throw KvError(KvErrorType::WrongShape, "only lines can be smoothed");
    // A point for the move, two for each line at most (a corner begins a
    // run with the point that ends the one before), one for the closing.
    runs.Reset(2 * path.Size() + 1);
    // The count and the last point taken stay in registers: read back
    // through the buffer, each point would wait on the store of the one
    // before.
    CKvPoint* buffer = runs.buffer.data();
    std::size_t count = 0;
    std::size_t runStart = 0;
    CKvPoint last{};
    const auto add = [&](const CKvPoint& p) {
        if (count == runStart || !SamePoint(last, p)) {
            buffer[count++] = p;
            last = p;
        }
    };
    add(path[0].Point(0));
    // Each line's direction is made unit once, for both corners it belongs to.
    CKvPoint previous = Unit(Vector(path[1]));
    const std::size_t segments = path.Size();
    for (std::size_t m = 2; m < segments; ++m) {
        const CKvSegment& line = path[m];
        if (line.Type() != kLine)
            throw KvError(KvErrorType::WrongShape, "only lines can be smoothed");
        const CKvPoint vector = Vector(line);
        const double length = Length(vector);
        KvCheck(length > DBL_EPSILON, "line.vector().length() > DBL_EPSILON");
        const CKvPoint& start = line.Point(0);
        add(start);
        // Both divisions in one instruction, each lane rounded as alone.
        const Pair unit = Pair{vector.x, vector.y} / length;
        const CKvPoint direction{unit[0], unit[1], vector.pressure};
        if (corner.Between(previous, direction)) {
            runs.starts.push_back(count);
            runStart = count;
            buffer[count++] = start;
            last = start;
        }
        previous = direction;
    }
    add(path.Back().Point(1));
    runs.count = count;

    // A closed path may continue its last run into its first across the
    // start, unless a corner lies there.
    bool joined = false;
    bool lastInFront = false;
    std::vector<std::size_t>& starts = runs.starts;
    if (path.Close() && starts.size() > 1) {
        const CKvPoint first = path[0].Point(0);
        const CKvPoint last = path.Back().Point(1);
        const CKvPoint firstLine = Vector(path[1]);
        const CKvPoint lastLine = Vector(path.Back());
        if (SamePoint(first, last)) {
            joined = !corner(lastLine, firstLine);
        } else {
            const CKvPoint closing = first - last;
            const bool c1 = corner(lastLine, closing);
            const bool c2 = corner(closing, firstLine);
            if (!c1 && !c2)
                joined = true;
            else if (c2 && !c1)
                runs.Add(first);
            else if (c1 && !c2)
                lastInFront = true;
        }
    }

    // Run k is [starts[k], starts[k + 1]); the last one ends with the points.
    const std::size_t runCount = starts.size();
    starts.push_back(runs.count);
    const auto begin = [&](std::size_t k) { return runs.buffer.data() + starts[k]; };
    const auto size = [&](std::size_t k) { return starts[k + 1] - starts[k]; };

    CKvPath& smoothed = result.NewPath();
    if (joined || lastInFront) {
        std::vector<CKvPoint>& front = runs.front;
        front.clear();
        if (joined)
            front.assign(begin(runCount - 1), begin(runCount - 1) + size(runCount - 1));
        else
            front.push_back(path.Back().Point(1));
        for (const CKvPoint* p = begin(0); p != begin(0) + size(0); ++p)
            if (!SamePoint(front.back(), *p))
                front.push_back(*p);
        smoothed.AppendMove(front.front());
        FitRunIntoPath(front.data(), front.size(), tolerance, smoothed);
    } else {
        smoothed.AppendMove(*begin(0));
        FitRunIntoPath(begin(0), size(0), tolerance, smoothed);
    }
    const std::size_t fitted = joined ? runCount - 1 : runCount;
    for (std::size_t k = 1; k < fitted; ++k)
        FitRunIntoPath(begin(k), size(k), tolerance, smoothed);
}

} // namespace

std::unique_ptr<CKvGeometry> Smooth(const CKvGeometry& input, double tolerance, double sharpness)
{
    if (tolerance == 0)
        tolerance = 0.01;
    if (sharpness == 0)
        sharpness = 40;
    const CornerTest corner(sharpness);
    Runs& runs = ThreadRuns();
    struct TrimOnExit {
        Runs& runs;
        ~TrimOnExit() { runs.Trim(); }
    } trim{runs};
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
            SmoothPath(path, corner, tolerance, runs, *result);
    }
    return result;
}

} // namespace KvInkLib::Smoother
