#pragma once

#include <clipper.hpp>

namespace KvInkLib {

class CKvGeometry;

namespace InkEnvelope {

// Ink as ink creation and snapping leave it is a chain of circles, each
// joined to the next by a quadrilateral along their outer tangents.  Its
// union is then the nonzero fill of far fewer edges: per run of joined
// circles one closed polygon along both sides of the stroke, which crosses
// the circles' polygons only where a circle sticks out of its neighbours'
// tangents (a turn, a fast change of radius), plus the circles that join
// nothing.  The small loops where a side runs back over itself are left
// out where that changes the fill by less than the flattening's error
// bound, or not at all, so that a stroke that does not cross itself is
// one simple polygon.  A repeated sample gives the same circle again,
// joined to nothing: the run goes on through it.
//
// Integer points and Bezier flattening (within tolerance) as the outliner
// makes its polygons, curves flattened only where the envelope runs along
// them.  False, with envelope unspecified, for any other input: paths that
// are open or not circles and quadrilaterals in ink's order, corners that
// are not ends of their circles' curves, circles wound the other way, a
// coordinate out of the polygon library's range.  A path it reads with a
// coordinate that is not finite throws InvalidNumber.
//
// Where the envelope polygons are sure to cross themselves maybeSimple
// (when given) is set false.
bool Envelope(const CKvGeometry& ink, double tolerance, ClipperLib::Paths& envelope, bool* maybeSimple = nullptr);

} // namespace InkEnvelope
} // namespace KvInkLib
