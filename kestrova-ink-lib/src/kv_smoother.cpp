#include "kv_smoother.h"

#include "kv_error.h"
#include "kv_geometry.h"

namespace KvInkLib::Smoother {

std::unique_ptr<CKvGeometry> Smooth(const CKvGeometry&, double, double)
{
    throw KvError(KvErrorType::NotSupported, "not built yet");
}

} // namespace KvInkLib::Smoother
