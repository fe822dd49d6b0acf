#include "Kv.Shared.Canvas/Interop/KvInkBase.h"

namespace Kestrova::Shared::Canvas::Interop {

KvInkBase::Lock KvInkBase::InkLock()
{
    // Never destroyed: geometries may be released from static destructors.
    static auto* mutex = new std::recursive_mutex;
    return Lock(*mutex);
}

void KvInkBase::CheckBaseObj() const
{
    if (m_obj == nullptr)
        throw KvInkInvalidObject();
}

} // namespace Kestrova::Shared::Canvas::Interop
