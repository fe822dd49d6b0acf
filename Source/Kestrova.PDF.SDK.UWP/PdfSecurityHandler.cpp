#include "Kestrova.PDF.SDK.UWP/PdfSecurityHandler.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

QString PdfSecurityHandler::GetFilter() const
{
    auto* handler = Handler();
    return Conversions::ReadText([&](char16_t* b, int n) { return PdfSecurityHandlerGetFilter(handler, b, n); });
}

void PdfSecurityHandler::Destroy()
{
    auto* handler = Handler();
    ReleaseWith([&] { PdfSecurityHandlerDestroy(handler); });
}

} // namespace Kestrova::Sdk
