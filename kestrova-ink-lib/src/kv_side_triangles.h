#pragma once

#include "kestrova-ink-lib.h"

#include <memory>
#include <vector>

namespace KvInkLib {

class CKvGeometry;

namespace SideTriangles {

// Deeper levels only repeat the last triangles of a side.
inline constexpr int kMaxDepth = 32;

// Triangles cut from the two sides of a stroke's quadrilaterals, level by
// level down to depth (capped at kMaxDepth).  An empty geometry for input of
// fewer than three paths.
std::unique_ptr<CKvGeometry> Triangulate(const CKvGeometry& input, double depth);

// One level and the levels below it, on one list of side points.
void Level(std::vector<CKvPoint> points, int level, int depth, CKvGeometry& result);

} // namespace SideTriangles
} // namespace KvInkLib
