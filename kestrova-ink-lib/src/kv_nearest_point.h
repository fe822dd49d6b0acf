#pragma once

#include "kv_bezier.h"

namespace KvInkLib::NearestPoint {

// The parameter of the point of a cubic Bezier nearest to p, in x and y:
// the roots of (Q(t) - p) . Q'(t), a fifth-degree Bezier, isolated by
// halving, compared with the two ends (Graphics Gems, 1990).
double NearestParameter(const Bezier::Points& curve, const CKvPoint& p);

} // namespace KvInkLib::NearestPoint
