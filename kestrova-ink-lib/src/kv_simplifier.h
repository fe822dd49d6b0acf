#pragma once

#include <memory>

namespace KvInkLib {

class CKvGeometry;

namespace Simplifier {

std::unique_ptr<CKvGeometry> Simplify(const CKvGeometry& input, double tolerance);

} // namespace Simplifier
} // namespace KvInkLib
