#pragma once

#include <memory>

namespace KvInkLib {

class CKvGeometry;

namespace Flattener {

// Every Bezier replaced by the lines of its flattening within tolerance (0
// meaning 0.01); moves and lines copied, other segments dropped, every path
// closed and filled.  Geometry of fewer than three paths is copied as it is.
std::unique_ptr<CKvGeometry> Flatten(const CKvGeometry& input, double tolerance);

} // namespace Flattener
} // namespace KvInkLib
