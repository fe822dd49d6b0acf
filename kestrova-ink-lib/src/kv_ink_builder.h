#pragma once

#include "kestrova-ink-lib.h"

#include <memory>

namespace KvInkLib {

class CKvGeometry;
class CKvPath;

namespace InkBuilder {

// The least-error cubic approximation of a quarter circle.
inline constexpr double kQuarterArc = 0.55191502449;

// Ink geometry of a stroke's centre line: per input path a circle at its
// first point, then for every later point (Beziers flattened with
// tolerance, 0 meaning 0.01) a circle and the connector from the point
// before.  Null when the pen shape is not kCircle.
std::unique_ptr<CKvGeometry> CreateInk(const CKvGeometry& input, int penShape, double tolerance);

// A closed path of a move and four quarter arcs around (x, y), radius
// pressure, starting on the left and turning through -y first.
void AddCircle(CKvGeometry& geometry, const CKvPoint& centre);

// The quadrilateral T0, T2, T3, T1 along the outer tangents of two circles;
// nothing when one circle lies within the other.
void AddConnector(CKvGeometry& geometry, const CKvPoint& from, const CKvPoint& to);

} // namespace InkBuilder
} // namespace KvInkLib
