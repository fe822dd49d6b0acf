#include "Kestrova.PDF.SDK.UWP/PdfDigSig.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "Kestrova.PDF.SDK.UWP/SecretText.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

bool PdfDigSig::SetPfxFile(const QString& _pfx_file, const QString& _pfx_password) const
{
    auto* sig = reinterpret_cast<::PdfDigSig*>(Sig());
    const SecretText password(_pfx_password);
    return PdfDigSigSetPfxFile(sig, Conversions::Wide(_pfx_file), password.Get());
}

} // namespace Kestrova::Sdk
