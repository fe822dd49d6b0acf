#pragma once

#include <memory>

namespace KvInkLib {

class CKvGeometry;

namespace Smoother {

std::unique_ptr<CKvGeometry> Smooth(const CKvGeometry& input, double tolerance, double sharpness);

} // namespace Smoother
} // namespace KvInkLib
