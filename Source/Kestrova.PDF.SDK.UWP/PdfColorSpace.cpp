#include "Kestrova.PDF.SDK.UWP/PdfColorSpace.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "Kestrova.PDF.SDK.UWP/PdfColor.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

QString PdfColorSpace::GetName() const
{
    auto* space = Space();
    return Conversions::ReadText([&](char16_t* b, int n) { return PdfColorSpaceGetName(space, b, n); });
}

PdfColorSpaceFamily PdfColorSpace::GetFamilyType() const { return PdfColorSpaceGetFamilyType(Space()); }

int32_t PdfColorSpace::GetNumComps() const { return PdfColorSpaceGetNumComps(Space()); }

std::shared_ptr<PdfColor> PdfColorSpace::CreateColor() const
{
    auto* color = PdfColorSpaceCreateColor(Space());
    if (!color)
        return nullptr;
    return std::make_shared<PdfColor>(color, LifetimeToken(), true);
}

} // namespace Kestrova::Sdk
