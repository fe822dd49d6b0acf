#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfConversion.h"
#include "Kestrova.PDF.SDK.UWP/PdfTiffParams.h"

namespace Kestrova::Sdk {

// Pages rendered into a multi-page TIFF.
class PdfTiffConversion : public PdfConversion
{
public:
    using PdfConversion::PdfConversion;

    bool SetParams(const PdfTiffParams& _params) const;
};

} // namespace Kestrova::Sdk
