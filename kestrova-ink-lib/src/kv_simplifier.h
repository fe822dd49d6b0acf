#pragma once

#include "kestrova-ink-lib.h"

#include <memory>
#include <vector>

namespace KvInkLib {

class CKvGeometry;

namespace Simplifier {

// Every polyline path thinned to within tolerance, a distance (0 or less
// meaning 0.2).  Paths may hold moves and lines only.
std::unique_ptr<CKvGeometry> Simplify(const CKvGeometry& input, double tolerance);

// Ramer-Douglas-Peucker: the points that keep every dropped point within
// tolerance of the chord between the kept ones.
std::vector<CKvPoint> Thin(const std::vector<CKvPoint>& points, double tolerance);

} // namespace Simplifier
} // namespace KvInkLib
