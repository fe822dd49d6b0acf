#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfSecurityHandler.h"
#include "Kestrova.PDF.SDK.UWP/PdfStandardSecurityParams.h"

namespace Kestrova::Sdk {

// The password handler of the standard security scheme. Its operations
// need a standard handler's handle: check GetFilter() first when wrapping
// a handle of unknown kind.
class PdfStandardSecurityHandler : public PdfSecurityHandler
{
public:
    using PdfSecurityHandler::PdfSecurityHandler;

    // The password goes to the engine from a copy wiped after the call.
    void SetPassword(const QString& _password, PdfPermissionLevel _level) const;
    bool HasPassword(PdfPermissionLevel _level) const;
    // The defaults (-1, 4, AESv1, 0) where the engine writes nothing.
    PdfStandardSecurityParams GetParams() const;

private:
    ::PdfStandardSecurityHandler* Standard() const { return Checked<::PdfStandardSecurityHandler>(); }
};

} // namespace Kestrova::Sdk
