#pragma once

#include "kestrova-ink-lib.h"

#include <array>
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

// The curve's point at t (de Casteljau, all three coordinates).
CKvPoint Evaluate(const Points& curve, double t);

// The two halves of the curve at t: (p0, p01, p012, q) and (q, p123, p23, p3).
void Split(const Points& curve, double t, Points& first, Points& second);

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
