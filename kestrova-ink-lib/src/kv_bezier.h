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

} // namespace KvInkLib::Bezier
