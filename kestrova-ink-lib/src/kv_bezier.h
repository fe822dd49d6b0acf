#pragma once

#include "kestrova-ink-lib.h"

#include <array>
#include <cmath>
#include <vector>

namespace KvInkLib::Bezier {

using Points = std::array<CKvPoint, 4>;

// The lines approximating a cubic Bezier: halves it until the cross product
// of its first two control-polygon edges is below tolerance (an area), then
// takes the chord.  The end points of the lines are appended to ends, p0
// not included, each line starting where the one before ends.
//
// A tolerance that is not above zero could never be met and is refused, as
// is a curve whose measure is not a finite number.  Halving stops after
// kMaxDepth levels (4096 lines, far finer than ink-sized curves need) so
// that a tiny tolerance on a huge curve cannot run away.
void Flatten(const Points& curve, double tolerance, std::vector<CKvPoint>& ends);

inline constexpr int kMaxDepth = 12;

[[noreturn]] void ThrowNotFinite();

// Flatten's halving for any point type with x and y: mid(a, b) is the
// midpoint, end(p) takes the end of each line in turn.
template <class P, class Mid, class End>
void FlattenHalving(const std::array<P, 4>& c, double tolerance, int depth, const Mid& mid, End& end)
{
    const double measure = std::abs((c[1].y - c[0].y) * (c[2].x - c[1].x) - (c[1].x - c[0].x) * (c[2].y - c[1].y));
    if (!std::isfinite(measure))
        ThrowNotFinite();
    if (tolerance > measure || depth >= kMaxDepth) {
        end(c[3]);
        return;
    }
    const P m01 = mid(c[0], c[1]);
    const P m12 = mid(c[1], c[2]);
    const P m23 = mid(c[2], c[3]);
    const P m012 = mid(m01, m12);
    const P m123 = mid(m12, m23);
    const P m = mid(m012, m123);
    FlattenHalving<P>({c[0], m01, m012, m}, tolerance, depth + 1, mid, end);
    FlattenHalving<P>({m, m123, m23, c[3]}, tolerance, depth + 1, mid, end);
}

// The curve's point at t (de Casteljau, all three coordinates).
CKvPoint Evaluate(const Points& curve, double t);

// The two halves of the curve at t: (p0, p01, p012, q) and (q, p123, p23, p3).
void Split(const Points& curve, double t, Points& first, Points& second);
// The same with the first half written over the curve.
void Split(Points& curve, double t, Points& second);

// Whether the points a split of a finite curve inside it (0 < t < 1) made
// are all finite: a difference of two huge coordinates may not be.  The
// three of the last two steps tell: each step takes the differences of
// the one before, which keep an infinity or a number that is none.  Zero
// times a finite value is zero and times anything else not a number.
inline bool SplitIsFinite(const Points& first, const Points& second)
{
    const auto zero = [](const CKvPoint& point) { return point.x * 0 + point.y * 0 + point.pressure * 0; };
    return zero(first[2]) + zero(first[3]) + zero(second[1]) == 0;
}

} // namespace KvInkLib::Bezier
