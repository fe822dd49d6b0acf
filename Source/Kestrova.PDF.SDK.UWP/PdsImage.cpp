#include "Kestrova.PDF.SDK.UWP/PdsImage.h"

#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"
#include "Kestrova.PDF.SDK.UWP/PdsStream.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

namespace {

std::shared_ptr<PdsStream> WrapStream(::PdsStream* stream, const Lifetime& life)
{
    if (!stream)
        return nullptr;
    return std::make_shared<PdsStream>(stream, life);
}

} // namespace

std::shared_ptr<PdsStream> PdsSoftMask::GetDataStm() const
{
    return WrapStream(PdsSoftMaskGetDataStm(Checked<::PdsSoftMask>()), LifetimeToken());
}

std::shared_ptr<PdsStream> PdsImage::GetDataStm() const { return WrapStream(PdsImageGetDataStm(Image()), LifetimeToken()); }

std::optional<PdsSoftMask> PdsImage::GetSMask() const
{
    return WrapAs<PdsSoftMask>(PdsImageGetSMask(Image()), LifetimeToken());
}

bool PdsImage::HasSMask() const { return PdsImageHasSMask(Image()); }

} // namespace Kestrova::Sdk
