#pragma once

#include <clipper.hpp>

#include <memory>

namespace KvInkLib {

class CKvGeometry;

namespace Outliner {

// Polygon coordinates are integers: x and y times kScale, truncated.
inline constexpr double kScale = 100000.0;

// The union of every path (nonzero rule), Beziers flattened within
// tolerance (0 meaning 0.01): one path of a move and lines per polygon of
// the union, holes wound the other way.  Null for a geometry without paths;
// an open path or a coordinate beyond the polygon library's range fails.
std::unique_ptr<CKvGeometry> Outline(const CKvGeometry& input, double tolerance);

// The integer polygons of Outline's result.  Ink as ink creation and
// snapping make it is united along the stroke's sides (see
// InkEnvelope), an envelope that crosses itself cut at its crossings
// (PolygonUnion::NonzeroFill); anything else as the union of Polygons.
ClipperLib::Paths Union(const CKvGeometry& input, double tolerance);

// One integer polygon per path, as Outline unites them; false when a path
// is open.
bool Polygons(const CKvGeometry& input, double tolerance, ClipperLib::Paths& polygons);

} // namespace Outliner
} // namespace KvInkLib
