#pragma once

#include <memory>

namespace KvInkLib {

class CKvGeometry;

namespace Outliner {

std::unique_ptr<CKvGeometry> Outline(const CKvGeometry& input, double tolerance);

} // namespace Outliner
} // namespace KvInkLib
