/*
 * Finds where on a cubic Bezier a point lies closest, by writing the condition that the offset
 * from p is perpendicular to the tangent as a fifth-degree polynomial in Bezier form. FindRoots
 * halves that polynomial until a piece has no sign change, or has one and is flat, or the depth
 * limit is met, and collects candidate parameters in Roots. NearestParameter then measures true
 * distances at the candidates and both ends. The x of the control points carries the curve
 * parameter throughout, so a root found in a small piece needs no mapping back.
 */
#include "kv_nearest_point.h"

#include "kv_point.h"

#include <algorithm>
#include <cmath>

namespace KvInkLib::NearestPoint {
namespace {

constexpr int kDegree = 5;
constexpr int kMaxDepth = 64;
// Half the width of a piece at the depth limit: 2^-64 / 2 = 2^-65.
const double kFlatEnough = std::ldexp(1.0, -(kMaxDepth + 1));

struct Vec {
    double x;
    double y;
};

using Control = std::array<Vec, kDegree + 1>;

// Room for every root the halving can report; more than the degree would
// need only from rounding, and those are dropped.
struct Roots {
    double t[16];
    int count = 0;
    void Add(double value)
    {
        if (count < 16)
            t[count++] = value;
    }
};

Control ToBezierForm(const Bezier::Points& v, const CKvPoint& p)
{
    // Weights for multiplying a quadratic by a cubic in Bezier form: z[j][i] = C(2,j) * C(3,i) /
    // C(5,i+j), so z[1][2] = 2 * 3 / 10 = 0.6.
    static constexpr double z[3][4] = {
        {1.0, 0.6, 0.3, 0.1},
        {0.4, 0.6, 0.6, 0.4},
        {0.1, 0.3, 0.6, 1.0},
    };
    Vec c[4];
    Vec d[3];
    for (int i = 0; i < 4; ++i)
        c[i] = {v[i].x - p.x, v[i].y - p.y};
    for (int i = 0; i < 3; ++i)
        d[i] = {(v[i + 1].x - v[i].x) * 3.0, (v[i + 1].y - v[i].y) * 3.0};
    double cd[3][4];
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            cd[row][column] = d[row].x * c[column].x + d[row].y * c[column].y;
    Control w;
    for (int i = 0; i <= kDegree; ++i)
        w[i] = {static_cast<double>(i) / kDegree, 0.0};
    for (int k = 0; k <= kDegree; ++k) {
        // The bounds keep i within 0..3 and j within 0..2. For k = 2 the pairs (j,i) are (2,0),
        // (1,1) and (0,2), weighted 0.1 + 0.6 + 0.3 = 1.
        const int lb = std::max(0, k - 2);
        const int ub = std::min(k, 3);
        for (int i = lb; i <= ub; ++i) {
            const int j = k - i;
            w[i + j].y += cd[j][i] * z[j][i];
        }
    }
    return w;
}

// Zero counts as positive. A curve shrunk to a single point gives all zeros, hence no crossings
// and no roots, and the answer stays t = 0.
int Sign(double value)
{
    return value < 0 ? -1 : 1;
}

int CrossingCount(const Control& w)
{
    int crossings = 0;
    int oldSign = Sign(w[0].y);
    for (int i = 1; i <= kDegree; ++i) {
        const int sign = Sign(w[i].y);
        if (sign != oldSign)
            ++crossings;
        oldSign = sign;
    }
    return crossings;
}

// Expects exactly one crossing: the end heights then differ in sign, so a, a divisor below, is not
// zero. XIntercept relies on the same.
bool ControlPolygonFlatEnough(const Control& w)
{
    const double a = w[0].y - w[kDegree].y;
    const double b = w[kDegree].x - w[0].x;
    const double c = w[0].x * w[kDegree].y - w[kDegree].x * w[0].y;
    const double abSquared = a * a + b * b;
    double above = 0.0;
    double below = 0.0;
    for (int i = 1; i < kDegree; ++i) {
        double distance = a * w[i].x + b * w[i].y + c;
        if (distance > 0.0)
            distance = distance * distance / abSquared;
        if (distance < 0.0)
            distance = -(distance * distance / abSquared);
        if (distance < 0.0)
            below = std::min(below, distance);
        if (distance > 0.0)
            above = std::max(above, distance);
    }
    // Where the lines through the bounding distances cross y = 0.
    const double intercept1 = (c + above) / -a;
    const double intercept2 = (c + below) / -a;
    const double error = 0.5 * (std::max(intercept1, intercept2) - std::min(intercept1, intercept2));
    return error < kFlatEnough;
}

double XIntercept(const Control& w)
{
    const double xnm = w[kDegree].x - w[0].x;
    const double ynm = w[kDegree].y - w[0].y;
    const double det = -ynm;
    // For the even line x = 0..3 on y = 0 and p = (1.5, 1), the end heights are -4.5 and 4.5,
    // giving -4.5 / -9 = 0.5.
    return (xnm * w[0].y - ynm * w[0].x) / det;
}

void Split(const Control& w, Control& left, Control& right)
{
    Vec table[kDegree + 1][kDegree + 1];
    for (int j = 0; j <= kDegree; ++j)
        table[0][j] = w[j];
    for (int i = 1; i <= kDegree; ++i)
        for (int j = 0; j <= kDegree - i; ++j)
            table[i][j] = {0.5 * table[i - 1][j].x + 0.5 * table[i - 1][j + 1].x,
                0.5 * table[i - 1][j].y + 0.5 * table[i - 1][j + 1].y};
    // The first column and the last diagonal of the triangle are the two halves; both contain
    // table[kDegree][0], the point where they meet.
    for (int j = 0; j <= kDegree; ++j) {
        left[j] = table[j][0];
        right[j] = table[kDegree - j][j];
    }
}

void FindRoots(const Control& w, int depth, Roots& roots)
{
    switch (CrossingCount(w)) {
    case 0:
        return;
    case 1:
        if (depth >= kMaxDepth) {
            roots.Add((w[0].x + w[kDegree].x) / 2);
            return;
        }
        if (ControlPolygonFlatEnough(w)) {
            roots.Add(XIntercept(w));
            return;
        }
        break;
    default:
        // Roots this close together cannot be told apart: one candidate.
        if (depth >= kMaxDepth) {
            roots.Add((w[0].x + w[kDegree].x) / 2);
            return;
        }
        break;
    }
    Control left;
    Control right;
    Split(w, left, right);
    // Left before right, so candidates arrive in ascending order; with the strict comparisons in
    // NearestParameter, equal distances keep the smaller parameter.
    FindRoots(left, depth + 1, roots);
    FindRoots(right, depth + 1, roots);
}

double SquaredDistance(const CKvPoint& a, const CKvPoint& b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

} // namespace

double NearestParameter(const Bezier::Points& curve, const CKvPoint& p)
{
    Roots roots;
    FindRoots(ToBezierForm(curve, p), 0, roots);
    double best = SquaredDistance(p, curve[0]);
    double t = 0.0;
    for (int i = 0; i < roots.count; ++i) {
        const double distance = SquaredDistance(p, Bezier::Evaluate(curve, roots.t[i]));
        if (distance < best) {
            best = distance;
            t = roots.t[i];
        }
    }
    if (SquaredDistance(p, curve[3]) < best)
        t = 1.0;
    return t;
}

} // namespace KvInkLib::NearestPoint
