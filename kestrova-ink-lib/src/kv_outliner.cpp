#include "kv_outliner.h"

#include "kv_error.h"
#include "kv_geometry.h"

namespace KvInkLib::Outliner {

std::unique_ptr<CKvGeometry> Outline(const CKvGeometry&, double)
{
    throw KvError(KvErrorType::NotSupported, "not built yet");
}

} // namespace KvInkLib::Outliner
