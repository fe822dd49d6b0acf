#include "path_fitter.h"

#include "kv_bezier.h"
#include "kv_error.h"
#include "kv_point.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace KvInkLib {
namespace {

CKvPoint Negated(const CKvPoint& v)
{
    return {-v.x, -v.y, v.pressure};
}

double NewtonRaphsonStep(const KvPathFitter::Curve& b, const CKvPoint& p, double u)
{
    const CKvPoint q1[3] = {(b[1] - b[0]) * 3.0, (b[2] - b[1]) * 3.0, (b[3] - b[2]) * 3.0};
    const CKvPoint q2[2] = {(q1[1] - q1[0]) * 2.0, (q1[2] - q1[1]) * 2.0};
    const CKvPoint point = Bezier::Evaluate(b, u);
    const CKvPoint first = Lerp(Lerp(q1[0], q1[1], u), Lerp(q1[1], q1[2], u), u);
    const CKvPoint second = Lerp(q2[0], q2[1], u);
    const CKvPoint diff = point - p;
    const double df = Dot(first, first) + Dot(diff, second);
    if (std::abs(df) < 1e-6)
        return u;
    return u - Dot(diff, first) / df;
}

} // namespace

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
    const std::size_t n = m_points.size();
    if (n < 2)
        return result;
    std::vector<Range> pending;
    pending.push_back({0, n - 1, Unit(m_points[1] - m_points[0]), Unit(m_points[n - 2] - m_points[n - 1])});
    std::vector<double> u;
    while (!pending.empty()) {
        const Range range = pending.back();
        pending.pop_back();
        FitRange(range, error, pending, u, result);
    }
    return result;
}

void KvPathFitter::FitRange(const Range& range, double error, std::vector<Range>& pending, std::vector<double>& u,
    PathFit<CKvPoint>& result) const
{
    const auto [first, last, tan1, tan2] = range;
    KvCheck(std::abs(Length(tan1) - 1) < FLT_EPSILON, "abs(tan1.length() - 1) < FLT_EPSILON");
    KvCheck(std::abs(Length(tan2) - 1) < FLT_EPSILON, "abs(tan2.length() - 1) < FLT_EPSILON");
    if (last - first == 1) {
        result.points.push_back(m_points[first]);
        result.points.push_back(m_points[last]);
        result.commands.push_back(2);
        return;
    }
    ChordLengthParameters(first, last, u);
    double bound = IterationBound(error);
    bool inOrder = true;
    std::size_t split = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        const Curve curve = GenerateBezier(first, last, u, tan1, tan2);
        const auto [maxError, index] = FindMaxError(first, last, curve, u);
        split = index;
        if (maxError < error && inOrder) {
            result.points.insert(result.points.end(), curve.begin(), curve.end());
            result.commands.push_back(4);
            return;
        }
        if (maxError >= bound)
            break;
        inOrder = Reparameterize(first, last, curve, u);
        bound = maxError;
    }
    // Only a split point inside the range makes both halves smaller.
    KvCheck(split > first && split < last, "split point inside the range");
    const CKvPoint tanCentre = Unit(m_points[split - 1] - m_points[split + 1]);
    // The first half is fitted first: it goes on the stack last.
    pending.push_back({split, last, Negated(tanCentre), tan2});
    pending.push_back({first, split, tan1, tanCentre});
}

void KvPathFitter::ChordLengthParameters(std::size_t first, std::size_t last, std::vector<double>& u) const
{
    const std::size_t count = last - first + 1;
    u.assign(count, 0.0);
    for (std::size_t i = 1; i < count; ++i)
        u[i] = u[i - 1] + Distance(m_points[first + i], m_points[first + i - 1]);
    const double total = u[count - 1];
    for (std::size_t i = 1; i < count; ++i)
        u[i] /= total;
}

KvPathFitter::Curve KvPathFitter::GenerateBezier(std::size_t first, std::size_t last, const std::vector<double>& u,
    const CKvPoint& tan1, const CKvPoint& tan2) const
{
    const CKvPoint& pt1 = m_points[first];
    const CKvPoint& pt2 = m_points[last];
    double c00 = 0, c01 = 0, c11 = 0, x0 = 0, x1 = 0;
    for (std::size_t i = first; i <= last; ++i) {
        const double s = u[i - first];
        const double t = 1 - s;
        const double b = 3 * s * t;
        const double b0 = t * t * t;
        const double b1 = b * t;
        const double b2 = b * s;
        const double b3 = s * s * s;
        const CKvPoint a1 = tan1 * b1;
        const CKvPoint a2 = tan2 * b2;
        const CKvPoint tmp = m_points[i] - pt1 * (b0 + b1) - pt2 * (b2 + b3);
        c00 += Dot(a1, a1);
        c01 += Dot(a1, a2);
        c11 += Dot(a2, a2);
        x0 += Dot(a1, tmp);
        x1 += Dot(a2, tmp);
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
    const double length = Distance(pt1, pt2);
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

std::pair<double, std::size_t> KvPathFitter::FindMaxError(std::size_t first, std::size_t last, const Curve& curve,
    const std::vector<double>& u) const
{
    std::size_t index = (last - first + 1) / 2;
    double maxDistance = 0;
    for (std::size_t i = first + 1; i < last; ++i) {
        const CKvPoint p = Bezier::Evaluate(curve, u[i - first]);
        const double dx = p.x - m_points[i].x;
        const double dy = p.y - m_points[i].y;
        const double distance = dx * dx + dy * dy;
        if (distance >= maxDistance) {
            maxDistance = distance;
            index = i;
        }
    }
    return {maxDistance, index};
}

bool KvPathFitter::Reparameterize(std::size_t first, std::size_t last, const Curve& curve, std::vector<double>& u) const
{
    for (std::size_t i = first; i <= last; ++i)
        u[i - first] = NewtonRaphsonStep(curve, m_points[i], u[i - first]);
    for (std::size_t i = 1; i < u.size(); ++i)
        if (u[i - 1] >= u[i])
            return false;
    return true;
}

} // namespace KvInkLib
