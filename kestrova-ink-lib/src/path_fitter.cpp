#include "path_fitter.h"

#include "kv_error.h"
#include "kv_point.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <type_traits>

namespace KvInkLib {
namespace {

using Curve = KvPathFitter::Curve;

CKvPoint Negated(const CKvPoint& v)
{
    return {-v.x, -v.y, v.pressure};
}

// Two doubles worked on at once (the two lanes of an SSE register on
// x86-64), each lane rounded exactly as the same scalar operation.
using Pair = double __attribute__((vector_size(16)));

template <class T>
T Splat(double value)
{
    if constexpr (std::is_same_v<T, double>)
        return value;
    else
        return T{value, value};
}

template <class T>
T Lanes(const double* from)
{
    T value;
    std::memcpy(&value, from, sizeof value);
    return value;
}

// Correctly rounded in each lane, as std::sqrt is.
inline Pair Sqrt(Pair value)
{
#if defined(__SSE2__)
    return __builtin_ia32_sqrtpd(value);
#else
    return Pair{std::sqrt(value[0]), std::sqrt(value[1])};
#endif
}

// Lane masks of comparisons of pairs, and indices chosen by them.
using Indices = long __attribute__((vector_size(16)));

inline void Store(double* to, Pair value)
{
    std::memcpy(to, &value, sizeof value);
}

// One point's terms of the least-squares sums for the handle lengths.
template <class T>
struct Terms {
    T c00, c01, c11, x0, x1;
};

template <class T>
Terms<T> LeastSquaresTerms(T s, T x, T y, const CKvPoint& tan1, const CKvPoint& tan2, const CKvPoint& pt1,
    const CKvPoint& pt2)
{
    const T t = Splat<T>(1) - s;
    const T b = Splat<T>(3) * s * t;
    const T b0 = t * t * t;
    const T b1 = b * t;
    const T b2 = b * s;
    const T b3 = s * s * s;
    const T a1x = Splat<T>(tan1.x) * b1;
    const T a1y = Splat<T>(tan1.y) * b1;
    const T a2x = Splat<T>(tan2.x) * b2;
    const T a2y = Splat<T>(tan2.y) * b2;
    const T k1 = b0 + b1;
    const T k2 = b2 + b3;
    const T tx = x - Splat<T>(pt1.x) * k1 - Splat<T>(pt2.x) * k2;
    const T ty = y - Splat<T>(pt1.y) * k1 - Splat<T>(pt2.y) * k2;
    return {a1x * a1x + a1y * a1y, a1x * a2x + a1y * a2y, a2x * a2x + a2y * a2y, a1x * tx + a1y * ty,
        a2x * tx + a2y * ty};
}

// A cubic's points by de Casteljau in x and y, each step a + (b - a) * t as
// Lerp takes it, the first steps' differences taken once.
class CurveSteps {
public:
    explicit CurveSteps(const Curve& c)
        : m_x{c[0].x, c[1].x, c[2].x}, m_y{c[0].y, c[1].y, c[2].y},
          m_dx{c[1].x - c[0].x, c[2].x - c[1].x, c[3].x - c[2].x}, m_dy{c[1].y - c[0].y, c[2].y - c[1].y, c[3].y - c[2].y}
    {
    }

    template <class T>
    T X(T t) const
    {
        return At(m_x, m_dx, t);
    }
    template <class T>
    T Y(T t) const
    {
        return At(m_y, m_dy, t);
    }

private:
    template <class T>
    static T At(const double (&p)[3], const double (&d)[3], T t)
    {
        const T p01 = Splat<T>(p[0]) + Splat<T>(d[0]) * t;
        const T p12 = Splat<T>(p[1]) + Splat<T>(d[1]) * t;
        const T p23 = Splat<T>(p[2]) + Splat<T>(d[2]) * t;
        const T p012 = p01 + (p12 - p01) * t;
        const T p123 = p12 + (p23 - p12) * t;
        return p012 + (p123 - p012) * t;
    }

    double m_x[3];
    double m_y[3];
    double m_dx[3];
    double m_dy[3];
};

// What the buffers of a thread may hold on to between runs: far more than
// the outline of a long stroke needs.
constexpr std::size_t kKeptBytes = std::size_t{4} << 20;

// A run of points held in columns for the fit, with the lengths of its
// chords measured once.  The sums of chord lengths of the last range whose
// parameters were computed are kept: the first half of a split starts at
// the same point, and its sums are the same numbers.
class Workspace {
public:
    void Load(const CKvPoint* points, std::size_t count);
    void Fit(double error, FitSink& sink);
    void Trim();

    // Chord-length parameters of [first, last] into U().
    void Parameters(std::size_t first, std::size_t last);
    Curve Generate(std::size_t first, std::size_t last, const CKvPoint& tan1, const CKvPoint& tan2) const;
    // Keeps the curve's points at the inner parameters for Reparameterize.
    std::pair<double, std::size_t> MaxError(std::size_t first, std::size_t last, const Curve& curve);
    // After MaxError on the same curve and parameters.
    bool Reparameterize(std::size_t first, std::size_t last, const Curve& curve);

    std::vector<double>& U() { return m_u; }

private:
    struct Range {
        std::size_t first;
        std::size_t last;
        CKvPoint tan1;
        CKvPoint tan2;
    };

    // True when the range was split: the second half waits on the stack
    // and the first, to be fitted next, is in next.
    bool FitRange(const Range& range, double error, FitSink& sink, Range& next);

    const CKvPoint* m_points = nullptr;
    std::size_t m_count = 0;
    std::vector<double> m_x;
    std::vector<double> m_y;
    std::vector<double> m_chord;  // m_chord[i]: from point i - 1 to i
    std::vector<double> m_sums;
    std::size_t m_sumsFirst = 0;
    std::size_t m_sumsLast = 0;
    std::vector<double> m_u;
    std::vector<double> m_curveX;
    std::vector<double> m_curveY;
    std::vector<Range> m_pending;
};

void Workspace::Load(const CKvPoint* points, std::size_t count)
{
    m_points = points;
    m_count = count;
    // The buffers only grow: making them shorter and longer again from run
    // to run would fill them with zeros each time.
    for (std::vector<double>* column : {&m_x, &m_y, &m_chord, &m_sums, &m_u, &m_curveX, &m_curveY})
        if (column->size() < count)
            column->resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        m_x[i] = points[i].x;
        m_y[i] = points[i].y;
    }
    if (count > 0)
        m_chord[0] = 0;
    // Two chords at once: the square root of a pair rounds each lane as
    // the scalar one does.
    std::size_t i = 1;
    for (; i + 2 <= count; i += 2) {
        const Pair dx = Lanes<Pair>(m_x.data() + i) - Lanes<Pair>(m_x.data() + i - 1);
        const Pair dy = Lanes<Pair>(m_y.data() + i) - Lanes<Pair>(m_y.data() + i - 1);
        Store(m_chord.data() + i, Sqrt(dx * dx + dy * dy));
    }
    for (; i < count; ++i) {
        const double dx = m_x[i] - m_x[i - 1];
        const double dy = m_y[i] - m_y[i - 1];
        m_chord[i] = std::sqrt(dx * dx + dy * dy);
    }
    m_sumsFirst = std::numeric_limits<std::size_t>::max();
    m_sumsLast = 0;
    m_pending.clear();
}

template <class T>
std::size_t Held(const std::vector<T>& buffer)
{
    return buffer.capacity() * sizeof(T);
}

void Workspace::Trim()
{
    m_points = nullptr;
    m_count = 0;
    const std::size_t held = Held(m_x) + Held(m_y) + Held(m_chord) + Held(m_sums) + Held(m_u) + Held(m_curveX)
        + Held(m_curveY) + Held(m_pending);
    if (held > kKeptBytes)
        *this = Workspace{};
}

void Workspace::Fit(double error, FitSink& sink)
{
    const std::size_t n = m_count;
    if (n < 2)
        return;
    const CKvPoint* p = m_points;
    // The first half of a split is fitted at once without passing through
    // the stack: written there and read back straight away it would stall
    // on store forwarding.
    Range range{0, n - 1, Unit(p[1] - p[0]), Unit(p[n - 2] - p[n - 1])};
    for (;;) {
        Range next;
        if (FitRange(range, error, sink, next)) {
            range = next;
            continue;
        }
        if (m_pending.empty())
            return;
        range = m_pending.back();
        m_pending.pop_back();
    }
}

bool Workspace::FitRange(const Range& range, double error, FitSink& sink, Range& next)
{
    const auto [first, last, tan1, tan2] = range;
    KvCheck(std::abs(Length(tan1) - 1) < FLT_EPSILON, "abs(tan1.length() - 1) < FLT_EPSILON");
    KvCheck(std::abs(Length(tan2) - 1) < FLT_EPSILON, "abs(tan2.length() - 1) < FLT_EPSILON");
    if (last - first == 1) {
        sink.Line(m_points[first], m_points[last]);
        return false;
    }
    Parameters(first, last);
    double bound = KvPathFitter::IterationBound(error);
    bool inOrder = true;
    std::size_t split = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        const Curve curve = Generate(first, last, tan1, tan2);
        const auto [maxError, index] = MaxError(first, last, curve);
        split = index;
        if (maxError < error && inOrder) {
            sink.Curve(curve);
            return false;
        }
        if (maxError >= bound)
            break;
        inOrder = Reparameterize(first, last, curve);
        bound = maxError;
    }
    // Only a split point inside the range makes both halves smaller.
    KvCheck(split > first && split < last, "split point inside the range");
    const CKvPoint tanCentre = Unit(m_points[split - 1] - m_points[split + 1]);
    m_pending.push_back({split, last, Negated(tanCentre), tan2});
    next = {first, split, tan1, tanCentre};
    return true;
}

void Workspace::Parameters(std::size_t first, std::size_t last)
{
    const std::size_t count = last - first + 1;
    if (first != m_sumsFirst || last > m_sumsLast) {
        const double* chord = m_chord.data() + first;
        double* sums = m_sums.data();
        sums[0] = 0;
        for (std::size_t i = 1; i < count; ++i)
            sums[i] = sums[i - 1] + chord[i];
        m_sumsFirst = first;
        m_sumsLast = last;
    }
    const double* sums = m_sums.data();
    double* u = m_u.data();
    const double total = sums[count - 1];
    u[0] = 0;
    std::size_t i = 1;
    for (; i + 2 <= count; i += 2)
        Store(u + i, Lanes<Pair>(sums + i) / Splat<Pair>(total));
    for (; i < count; ++i)
        u[i] = sums[i] / total;
}

Curve Workspace::Generate(std::size_t first, std::size_t last, const CKvPoint& tan1, const CKvPoint& tan2) const
{
    const CKvPoint& pt1 = m_points[first];
    const CKvPoint& pt2 = m_points[last];
    const double* u = m_u.data();
    const double* x = m_x.data() + first;
    const double* y = m_y.data() + first;
    const std::size_t count = last - first + 1;
    // The terms of two points at once; the sums take them one by one, in
    // order, as they always did.
    double c00 = 0, c01 = 0, c11 = 0, x0 = 0, x1 = 0;
    std::size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        const auto terms = LeastSquaresTerms(Lanes<Pair>(u + i), Lanes<Pair>(x + i), Lanes<Pair>(y + i), tan1, tan2, pt1, pt2);
        for (int lane = 0; lane < 2; ++lane) {
            c00 += terms.c00[lane];
            c01 += terms.c01[lane];
            c11 += terms.c11[lane];
            x0 += terms.x0[lane];
            x1 += terms.x1[lane];
        }
    }
    for (; i < count; ++i) {
        const auto terms = LeastSquaresTerms(u[i], x[i], y[i], tan1, tan2, pt1, pt2);
        c00 += terms.c00;
        c01 += terms.c01;
        c11 += terms.c11;
        x0 += terms.x0;
        x1 += terms.x1;
    }
    const double det = c00 * c11 - c01 * c01;
    double alpha1;
    double alpha2;
    if (std::abs(det) > 1e-6) {
        alpha1 = (c11 * x0 - c01 * x1) / det;
        alpha2 = (c00 * x1 - c01 * x0) / det;
    } else {
        const double c0 = c00 + c01;
        const double c1 = c01 + c11;
        alpha1 = alpha2 = std::abs(c0) > 1e-6 ? x0 / c0 : std::abs(c1) > 1e-6 ? x1 / c1 : 0;
    }
    const double dx = pt1.x - pt2.x;
    const double dy = pt1.y - pt2.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    const double eps = 1e-6 * length;
    CKvPoint handle1;
    CKvPoint handle2;
    if (alpha1 < eps || alpha2 < eps || alpha1 > 2 * length || alpha2 > 2 * length) {
        alpha1 = alpha2 = length / 3;
        handle1 = tan1 * alpha1;
        handle2 = tan2 * alpha2;
    } else {
        handle1 = tan1 * alpha1;
        handle2 = tan2 * alpha2;
        const CKvPoint chord = pt2 - pt1;
        if (Dot(handle1, chord) - Dot(handle2, chord) > length * length) {
            alpha1 = alpha2 = length / 3;
            handle1 = tan1 * alpha1;
            handle2 = tan2 * alpha2;
        }
    }
    return {pt1, pt1 + handle1, pt2 + handle2, pt2};
}

std::pair<double, std::size_t> Workspace::MaxError(std::size_t first, std::size_t last, const Curve& curve)
{
    const CurveSteps steps(curve);
    const double* u = m_u.data();
    const double* x = m_x.data() + first;
    const double* y = m_y.data() + first;
    double* curveX = m_curveX.data();
    double* curveY = m_curveY.data();
    const std::size_t count = last - first + 1;
    // Each lane keeps its largest distance and the last index reaching it;
    // the largest of those and, among equals, the later index are what
    // taking the points one by one in order finds.  A distance that is not
    // a number is never taken.
    Pair laneMax = Splat<Pair>(0);
    Indices laneIndex = {-1, -1};
    Indices at = {1, 2};
    std::size_t i = 1;
    for (; i + 3 <= count; i += 2) {
        const Pair px = steps.X(Lanes<Pair>(u + i));
        const Pair py = steps.Y(Lanes<Pair>(u + i));
        Store(curveX + i, px);
        Store(curveY + i, py);
        const Pair dx = px - Lanes<Pair>(x + i);
        const Pair dy = py - Lanes<Pair>(y + i);
        const Pair distance = dx * dx + dy * dy;
        const Indices taken = distance >= laneMax;
        laneMax = taken ? distance : laneMax;
        laneIndex = taken ? at : laneIndex;
        at += 2;
    }
    double maxDistance = 0;
    long found = -1;
    const auto take = [&](double distance, long index) {
        if (index >= 0 && (distance > maxDistance || (distance == maxDistance && index > found))) {
            maxDistance = distance;
            found = index;
        }
    };
    take(laneMax[0], laneIndex[0]);
    take(laneMax[1], laneIndex[1]);
    for (; i + 1 < count; ++i) {
        const double px = steps.X(u[i]);
        const double py = steps.Y(u[i]);
        curveX[i] = px;
        curveY[i] = py;
        const double dx = px - x[i];
        const double dy = py - y[i];
        const double distance = dx * dx + dy * dy;
        if (distance >= maxDistance) {
            maxDistance = distance;
            found = static_cast<long>(i);
        }
    }
    return {maxDistance, found >= 0 ? first + static_cast<std::size_t>(found) : count / 2};
}

bool Workspace::Reparameterize(std::size_t first, std::size_t last, const Curve& b)
{
    const CKvPoint q1[3] = {(b[1] - b[0]) * 3.0, (b[2] - b[1]) * 3.0, (b[3] - b[2]) * 3.0};
    const CKvPoint q2[2] = {(q1[1] - q1[0]) * 2.0, (q1[2] - q1[1]) * 2.0};
    const double e01x = q1[1].x - q1[0].x, e01y = q1[1].y - q1[0].y;
    const double e12x = q1[2].x - q1[1].x, e12y = q1[2].y - q1[1].y;
    const double fx = q2[1].x - q2[0].x, fy = q2[1].y - q2[0].y;
    double* u = m_u.data();
    const double* x = m_x.data() + first;
    const double* y = m_y.data() + first;
    const std::size_t count = last - first + 1;
    // The Newton step at t from the curve's point there, for one point or
    // two at once.
    const auto step = [&](auto t, auto pointX, auto pointY, auto atX, auto atY) {
        using T = decltype(t);
        const T l0x = Splat<T>(q1[0].x) + Splat<T>(e01x) * t, l0y = Splat<T>(q1[0].y) + Splat<T>(e01y) * t;
        const T l1x = Splat<T>(q1[1].x) + Splat<T>(e12x) * t, l1y = Splat<T>(q1[1].y) + Splat<T>(e12y) * t;
        const T firstX = l0x + (l1x - l0x) * t;
        const T firstY = l0y + (l1y - l0y) * t;
        const T secondX = Splat<T>(q2[0].x) + Splat<T>(fx) * t;
        const T secondY = Splat<T>(q2[0].y) + Splat<T>(fy) * t;
        const T diffX = pointX - atX;
        const T diffY = pointY - atY;
        const T df = (firstX * firstX + firstY * firstY) + (diffX * secondX + diffY * secondY);
        const T moved = t - (diffX * firstX + diffY * firstY) / df;
        if constexpr (std::is_same_v<T, double>) {
            return !(std::abs(df) < 1e-6) ? moved : t;
        } else {
            // Where |df| < 1e-6 t stays; a number that is none moves, as
            // the comparison is false for it.
            const auto small = df < Splat<T>(1e-6) && df > Splat<T>(-1e-6);
            return small ? t : moved;
        }
    };
    const auto end = [&](std::size_t i) {
        const double t = u[i];
        const CKvPoint point = Lerp(Lerp(Lerp(b[0], b[1], t), Lerp(b[1], b[2], t), t),
            Lerp(Lerp(b[1], b[2], t), Lerp(b[2], b[3], t), t), t);
        u[i] = step(t, point.x, point.y, x[i], y[i]);
    };
    end(0);
    std::size_t i = 1;
    for (; i + 3 <= count; i += 2)
        Store(u + i, step(Lanes<Pair>(u + i), Lanes<Pair>(m_curveX.data() + i), Lanes<Pair>(m_curveY.data() + i),
                         Lanes<Pair>(x + i), Lanes<Pair>(y + i)));
    for (; i + 1 < count; ++i)
        u[i] = step(u[i], m_curveX[i], m_curveY[i], x[i], y[i]);
    if (count > 1)
        end(count - 1);
    for (std::size_t k = 1; k < count; ++k)
        if (u[k - 1] >= u[k])
            return false;
    return true;
}

Workspace& ThreadWorkspace()
{
    thread_local Workspace workspace;
    return workspace;
}

struct TrimOnExit {
    Workspace& workspace;
    ~TrimOnExit() { workspace.Trim(); }
};

class PathFitSink final : public FitSink {
public:
    explicit PathFitSink(PathFit<CKvPoint>& fit) : m_fit(fit) {}

    void Line(const CKvPoint& from, const CKvPoint& to) override
    {
        m_fit.points.push_back(from);
        m_fit.points.push_back(to);
        m_fit.commands.push_back(2);
    }
    void Curve(const std::array<CKvPoint, 4>& curve) override
    {
        m_fit.points.insert(m_fit.points.end(), curve.begin(), curve.end());
        m_fit.commands.push_back(4);
    }

private:
    PathFit<CKvPoint>& m_fit;
};

// A workspace of its own for the parts opened for testing, u copied in.
Workspace Loaded(const std::vector<CKvPoint>& points, const std::vector<double>& u)
{
    Workspace workspace;
    workspace.Load(points.data(), points.size());
    if (workspace.U().size() < u.size())
        workspace.U().resize(u.size());
    std::copy(u.begin(), u.end(), workspace.U().begin());
    return workspace;
}

} // namespace

void FitPoints(const CKvPoint* points, std::size_t count, double error, FitSink& sink)
{
    Workspace& workspace = ThreadWorkspace();
    const TrimOnExit trim{workspace};
    workspace.Load(points, count);
    workspace.Fit(error, sink);
}

double KvPathFitter::Distance(const CKvPoint& a, const CKvPoint& b) const
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

CKvPoint KvPathFitter::InvalidPoint() const
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {nan, nan, nan};
}

PathFit<CKvPoint> KvPathFitter::Fit(double error)
{
    PathFit<CKvPoint> result;
    PathFitSink sink(result);
    FitPoints(m_points.data(), m_points.size(), error, sink);
    return result;
}

void KvPathFitter::ChordLengthParameters(std::size_t first, std::size_t last, std::vector<double>& u) const
{
    Workspace workspace = Loaded(m_points, {});
    workspace.Parameters(first, last);
    u.assign(workspace.U().begin(), workspace.U().begin() + static_cast<std::ptrdiff_t>(last - first + 1));
}

KvPathFitter::Curve KvPathFitter::GenerateBezier(std::size_t first, std::size_t last, const std::vector<double>& u,
    const CKvPoint& tan1, const CKvPoint& tan2) const
{
    return Loaded(m_points, u).Generate(first, last, tan1, tan2);
}

std::pair<double, std::size_t> KvPathFitter::FindMaxError(std::size_t first, std::size_t last, const Curve& curve,
    const std::vector<double>& u) const
{
    return Loaded(m_points, u).MaxError(first, last, curve);
}

bool KvPathFitter::Reparameterize(std::size_t first, std::size_t last, const Curve& curve, std::vector<double>& u) const
{
    Workspace workspace = Loaded(m_points, u);
    workspace.MaxError(first, last, curve);
    workspace.Reparameterize(first, last, curve);
    std::copy(workspace.U().begin(), workspace.U().begin() + static_cast<std::ptrdiff_t>(u.size()), u.begin());
    for (std::size_t i = 1; i < u.size(); ++i)
        if (u[i - 1] >= u[i])
            return false;
    return true;
}

} // namespace KvInkLib
