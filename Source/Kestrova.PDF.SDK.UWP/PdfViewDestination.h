#pragma once

#include "Kestrova.PDF.SDK.UWP/PdsArray.h"
#include "Kestrova.PDF.SDK.UWP/Records.h"

#include <optional>

namespace Kestrova::Sdk {

class PdfDoc;

// A view destination (page, fit and area), borrowed from its document.
class PdfViewDestination : public PdfSDKBase
{
public:
    using PdfSDKBase::PdfSDKBase;

    // The document is required: a destination's page is found in it.
    int32_t GetPageNum(const PdfDoc& _doc) const;
    PdfDestFitType GetFitType() const;
    PdfRect GetBBox() const;
    float GetZoom() const;
    std::optional<PdsArray> GetObject() const;

private:
    ::PdfViewDestination* Dest() const { return Checked<::PdfViewDestination>(); }
};

} // namespace Kestrova::Sdk
