#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfBaseDigSig.h"

namespace Kestrova::Sdk {

// A signature whose certificate and key come from a PKCS#12 file.
class PdfDigSig : public PdfBaseDigSig
{
public:
    using PdfBaseDigSig::PdfBaseDigSig;

    // The password goes to the engine from a copy wiped after the call.
    bool SetPfxFile(const QString& _pfx_file, const QString& _pfx_password) const;
};

} // namespace Kestrova::Sdk
