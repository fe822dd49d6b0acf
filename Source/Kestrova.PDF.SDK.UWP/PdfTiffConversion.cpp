#include "Kestrova.PDF.SDK.UWP/PdfTiffConversion.h"

#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

bool PdfTiffConversion::SetParams(const PdfTiffParams& _params) const
{
    auto* conversion = reinterpret_cast<::PdfTiffConversion*>(Conversion());
    const PdfTiffParamsInt raw = _params.GetIntStruct();
    return PdfTiffConversionSetParams(conversion, &raw);
}

} // namespace Kestrova::Sdk
