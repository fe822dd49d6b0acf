#pragma once

#include <memory>

namespace KvInkLib {

class CKvGeometry;
class CKvPath;

namespace InkUpdater {

enum class PathKind { Circle, Quadrilateral, Other };

// A circle: a move, a Bezier and at least three more segments; a
// quadrilateral: a move, a line and two more segments.  Throws for a path
// that does not start with a move.
PathKind Classify(const CKvPath& path);

// Repairs ink geometry (circle, circle, quadrilateral, circle,
// quadrilateral, ...).  tolerance -1: one envelope around the
// quadrilaterals; any other negative value: triangles along the stroke's
// sides to depth trunc(-tolerance); anything else: the quadrilaterals'
// corners snapped onto their circles.
std::unique_ptr<CKvGeometry> UpdateInk(const CKvGeometry& input, double tolerance);

std::unique_ptr<CKvGeometry> Snap(const CKvGeometry& input);
// The same with every corner's nearest point searched on every curve of
// its circle: the reference that Snap's faster path must agree with.
std::unique_ptr<CKvGeometry> SnapBySearch(const CKvGeometry& input);
std::unique_ptr<CKvGeometry> Envelope(const CKvGeometry& input);

} // namespace InkUpdater
} // namespace KvInkLib
