#include "Kestrova.PDF.SDK.UWP/PdfViewDestination.h"

#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"
#include "Kestrova.PDF.SDK.UWP/PdfDoc.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

int32_t PdfViewDestination::GetPageNum(const PdfDoc& _doc) const
{
    auto* dest = Dest();
    return PdfViewDestinationGetPageNum(dest, HandleOf<::PdfDoc>(&_doc));
}

PdfDestFitType PdfViewDestination::GetFitType() const { return PdfViewDestinationGetFitType(Dest()); }

PdfRect PdfViewDestination::GetBBox() const
{
    auto* dest = Dest();
    PdfRectInt raw{};
    PdfViewDestinationGetBBox(dest, &raw);
    PdfRect result;
    result.SetIntStruct(raw);
    return result;
}

float PdfViewDestination::GetZoom() const { return PdfViewDestinationGetZoom(Dest()); }

std::optional<PdsArray> PdfViewDestination::GetObject() const
{
    return WrapAs<PdsArray>(PdfViewDestinationGetObject(Dest()), LifetimeToken());
}

} // namespace Kestrova::Sdk
