#include "Kestrova.PDF.SDK.UWP/PdsSoftMask.h"

#include "Kestrova.PDF.SDK.UWP/PdsStream.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

std::shared_ptr<PdsStream> PdsSoftMask::GetDataStm() const
{
    auto* stream = PdsSoftMaskGetDataStm(Checked<::PdsSoftMask>());
    if (!stream)
        return nullptr;
    return std::make_shared<PdsStream>(stream, LifetimeToken());
}

} // namespace Kestrova::Sdk
