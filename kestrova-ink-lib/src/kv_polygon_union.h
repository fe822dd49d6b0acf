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
// Throws when the library refuses (a coordinate out of its range), and
// refuses by throwing input that would cost it unbounded time: polygons
// that cannot be united in groups (wound both ways, or crossing
// themselves) whose edges cross hundreds of thousands of times.
ClipperLib::Paths Union(ClipperLib::Paths polygons);

// The union of all polygons in one go, the library's scan lines running
// across the longer side of their box (fewer edges on each).
ClipperLib::Paths UnionAcross(ClipperLib::Paths polygons);

// Whether a closed polygon is simple (no two edges meet but neighbours at
// their shared vertex), so that it is its own nonzero union.  On true,
// simple holds the polygon wound positively without repeated vertices and
// without vertices that the edges run straight through, as the library's
// union would give it.  False where it is not simple, where it encloses
// nothing, and where it cannot tell cheaply (coordinates beyond 2^60, or
// edges so tangled that the scan would cost more than the union).
bool SimplePolygon(const ClipperLib::Path& polygon, ClipperLib::Path& simple);

// The nonzero fill of closed rings that wind nowhere negatively, found
// from their edges' crossings alone: cut at every crossing, the edges keep
// the pieces with winding 1 on their left and 0 on their right, joined
// into outlines wound positively and holes wound negatively, as the
// library's union gives them.  A stroke's envelope crosses itself a few
// hundred times at most, far cheaper than the library's full scan.  False,
// with fill unspecified, wherever it is not sure: edges that touch or run
// along each other rather than cross, three through one point, winding
// below zero, coordinates spanning 2^29 or more, more than a few crossings
// per edge or rings, or edges that meet once the crossings are rounded to
// whole units.
bool NonzeroFill(const ClipperLib::Paths& rings, ClipperLib::Paths& fill);

// The plain union of all polygons in one go.
ClipperLib::Paths UnionAtOnce(const ClipperLib::Paths& polygons);

} // namespace KvInkLib::PolygonUnion
