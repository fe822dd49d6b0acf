#include "Kestrova.PDF.SDK.UWP/PdfTextMarkupAnnot.h"

#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

int32_t PdfTextMarkupAnnot::GetNumQuads() const { return PdfTextMarkupAnnotGetNumQuads(Markup()); }

PdfQuad PdfTextMarkupAnnot::GetQuad(int32_t _index) const
{
    auto* annot = Markup();
    PdfQuad result;
    PdfQuadInt raw = result.GetIntStruct();
    PdfTextMarkupAnnotGetQuad(annot, _index, &raw);
    result.SetIntStruct(raw);
    return result;
}

bool PdfTextMarkupAnnot::AddQuad(const PdfQuad& _quad) const
{
    auto* annot = Markup();
    const PdfQuadInt raw = _quad.GetIntStruct();
    return PdfTextMarkupAnnotAddQuad(annot, &raw);
}

bool PdfTextMarkupAnnot::RemoveQuad(int32_t _index) const { return PdfTextMarkupAnnotRemoveQuad(Markup(), _index); }

} // namespace Kestrova::Sdk
