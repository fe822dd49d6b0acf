#pragma once

#include "kestrova-ink-lib.h"

#include <cstddef>
#include <vector>

namespace KvInkLib {

class CKvGeometry;
class CKvPath;

// Refuses a geometry (or path) whose segments hold a coordinate that is not
// finite, in the points their type uses.
void RequireFinite(const CKvGeometry& geometry);
void RequireFinite(const CKvPath& path);

// Appends a run of points to path as fitted segments: repeats removed, two
// points as a line, more through the path fitter within tolerance.  A run
// that collapses to one point is refused.
void FitRunIntoPath(std::vector<CKvPoint> points, double tolerance, CKvPath& path);
// The same for a run already without repeats.
void FitRunIntoPath(const CKvPoint* run, std::size_t count, double tolerance, CKvPath& path);

} // namespace KvInkLib
