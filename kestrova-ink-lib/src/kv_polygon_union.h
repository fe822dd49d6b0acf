#pragma once

#include <clipper.hpp>

namespace KvInkLib::PolygonUnion {

// The union of closed integer polygons under the nonzero rule, as one
// union of all of them in the polygon library gives it.
//
// Ink is hundreds of overlapping convex polygons (circles and connectors)
// wound the same way, and the library's scan slows with the number of
// edges crossing each scan line.  For such input every polygon first loses
// the vertices that lie deep inside a neighbour, then the polygons are
// united in small groups of neighbours and the groups pairwise.  Both steps
// leave the covered area as it is; other input is united in one go.
// Throws when the library refuses (a coordinate out of its range).
ClipperLib::Paths Union(ClipperLib::Paths polygons);

// The union of all polygons in one go, the library's scan lines running
// across the longer side of their box (fewer edges on each).
ClipperLib::Paths UnionAcross(ClipperLib::Paths polygons);

// The plain union of all polygons in one go.
ClipperLib::Paths UnionAtOnce(const ClipperLib::Paths& polygons);

} // namespace KvInkLib::PolygonUnion
