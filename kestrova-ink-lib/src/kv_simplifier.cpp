#include "kv_simplifier.h"

#include "kv_error.h"
#include "kv_geometry.h"

namespace KvInkLib::Simplifier {

std::unique_ptr<CKvGeometry> Simplify(const CKvGeometry&, double)
{
    throw KvError(KvErrorType::NotSupported, "not built yet");
}

} // namespace KvInkLib::Simplifier
