#include "Kestrova.PDF.SDK.UWP/PdsImage.h"

#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"
#include "Kestrova.PDF.SDK.UWP/PdsStream.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

std::shared_ptr<PdsStream> PdsImage::GetDataStm() const
{
    auto* stream = PdsImageGetDataStm(Image());
    if (!stream)
        return nullptr;
    return std::make_shared<PdsStream>(stream, LifetimeToken());
}

std::optional<PdsSoftMask> PdsImage::GetSMask() const
{
    return WrapAs<PdsSoftMask>(PdsImageGetSMask(Image()), LifetimeToken());
}

bool PdsImage::HasSMask() const { return PdsImageHasSMask(Image()); }

} // namespace Kestrova::Sdk
