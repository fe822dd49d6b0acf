#pragma once

#include <memory>

namespace KvInkLib {

class CKvGeometry;

namespace Smoother {

// Degrees to radians with pi taken to nine decimals, as stored outlines
// were smoothed.
inline constexpr double kDegree = 3.141592653 / 180;

// Every polyline path split at the corners that turn by more than
// sharpness degrees (0 meaning 40), joined across the start of closed
// paths, and each run fitted with cubic Beziers within tolerance (a bound
// on squared distances, 0 meaning 0.01).  Paths of one or two segments are
// copied.
std::unique_ptr<CKvGeometry> Smooth(const CKvGeometry& input, double tolerance, double sharpness);

} // namespace Smoother
} // namespace KvInkLib
