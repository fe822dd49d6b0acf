#include "Kestrova.PDF.SDK.UWP/PdsElement.h"

#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

PdfRect PdsElement::GetBBox() const
{
    PdfRectInt raw{};
    PdsElementGetBBox(Element(), &raw);
    PdfRect result;
    result.SetIntStruct(raw);
    return result;
}

PdfQuad PdsElement::GetQuad() const
{
    PdfQuadInt raw{};
    PdsElementGetQuad(Element(), &raw);
    PdfQuad result;
    result.SetIntStruct(raw);
    return result;
}

} // namespace Kestrova::Sdk
