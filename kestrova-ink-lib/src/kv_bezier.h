#pragma once

#include "kestrova-ink-lib.h"

#include <algorithm>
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
// midpoint, end(p) takes the end of each line in turn.  Depth first, the
// first half before the second, the second halves waiting on a stack of
// their own rather than in nested calls (one per level below depth).
template <class P, class Mid, class End>
void FlattenHalving(const std::array<P, 4>& curve, double tolerance, int depth, const Mid& mid, End& end)
{
    struct Pending {
        std::array<P, 4> c;
        int depth;
    };
    // Each waiting half is one level deeper than the one below it.
    Pending pending[kMaxDepth];
    int waiting = 0;
    std::array<P, 4> c = curve;
    // Levels count from 0, which keeps the stack within kMaxDepth.
    depth = std::max(depth, 0);
    for (;;) {
        const double measure = std::abs((c[1].y - c[0].y) * (c[2].x - c[1].x) - (c[1].x - c[0].x) * (c[2].y - c[1].y));
        if (!std::isfinite(measure))
            ThrowNotFinite();
        if (tolerance > measure || depth >= kMaxDepth) {
            end(c[3]);
            if (waiting == 0)
                return;
            --waiting;
            c = pending[waiting].c;
            depth = pending[waiting].depth;
            continue;
        }
        const P m01 = mid(c[0], c[1]);
        const P m12 = mid(c[1], c[2]);
        const P m23 = mid(c[2], c[3]);
        const P m012 = mid(m01, m12);
        const P m123 = mid(m12, m23);
        const P m = mid(m012, m123);
        ++depth;
        pending[waiting++] = {{m, m123, m23, c[3]}, depth};
        c = {c[0], m01, m012, m};
    }
}

// The curve's point at t (de Casteljau, all three coordinates).
CKvPoint Evaluate(const Points& curve, double t);

// The points a split of the curve at t makes: the halves are
// (p0, p01, p012, q) and (q, p123, p23, p3).  Inline, so that a caller
// writes them straight where they belong.
struct Halves {
    CKvPoint p01;
    CKvPoint p012;
    CKvPoint q;
    CKvPoint p123;
    CKvPoint p23;
};

inline Halves SplitAt(const Points& c, double t)
{
    const auto lerp = [t](const CKvPoint& a, const CKvPoint& b) {
        return CKvPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.pressure + (b.pressure - a.pressure) * t};
    };
    const CKvPoint p01 = lerp(c[0], c[1]);
    const CKvPoint p12 = lerp(c[1], c[2]);
    const CKvPoint p23 = lerp(c[2], c[3]);
    const CKvPoint p012 = lerp(p01, p12);
    const CKvPoint p123 = lerp(p12, p23);
    return {p01, p012, lerp(p012, p123), p123, p23};
}

// The two halves of the curve at t.
void Split(const Points& curve, double t, Points& first, Points& second);

// Whether the points a split of a finite curve inside it (0 < t < 1) made
// are all finite: a difference of two huge coordinates may not be.  The
// three of the last two steps tell: each step takes the differences of
// the one before, which keep an infinity or a number that is none.  Zero
// times a finite value is zero and times anything else not a number.
inline bool HalvesAreFinite(const Halves& halves)
{
    const auto zero = [](const CKvPoint& point) { return point.x * 0 + point.y * 0 + point.pressure * 0; };
    return zero(halves.p012) + zero(halves.q) + zero(halves.p123) == 0;
}

} // namespace KvInkLib::Bezier
