#include "Kestrova.PDF.SDK.UWP/PdfStandardSecurityHandler.h"

#include "Kestrova.PDF.SDK.UWP/SecretText.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

void PdfStandardSecurityHandler::SetPassword(const QString& _password, PdfPermissionLevel _level) const
{
    auto* handler = Standard();
    const SecretText password(_password);
    PdfStandardSecurityHandlerSetPassword(handler, password.Get(), _level);
}

bool PdfStandardSecurityHandler::HasPassword(PdfPermissionLevel _level) const
{
    return PdfStandardSecurityHandlerHasPassword(Standard(), _level);
}

PdfStandardSecurityParams PdfStandardSecurityHandler::GetParams() const
{
    auto* handler = Standard();
    PdfStandardSecurityParams result;
    PdfStandardSecurityParamsInt raw = result.GetIntStruct();
    PdfStandardSecurityHandlerGetParams(handler, &raw);
    result.SetIntStruct(raw);
    return result;
}

} // namespace Kestrova::Sdk
