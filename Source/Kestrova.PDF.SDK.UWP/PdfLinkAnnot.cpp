#include "Kestrova.PDF.SDK.UWP/PdfLinkAnnot.h"

#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

int32_t PdfLinkAnnot::GetNumQuads() const { return PdfLinkAnnotGetNumQuads(Link()); }

PdfQuad PdfLinkAnnot::GetQuad(int32_t _index) const
{
    auto* annot = Link();
    PdfQuad result;
    PdfQuadInt raw = result.GetIntStruct();
    PdfLinkAnnotGetQuad(annot, _index, &raw);
    result.SetIntStruct(raw);
    return result;
}

bool PdfLinkAnnot::AddQuad(const PdfQuad& _quad) const
{
    auto* annot = Link();
    const PdfQuadInt raw = _quad.GetIntStruct();
    return PdfLinkAnnotAddQuad(annot, &raw);
}

bool PdfLinkAnnot::RemoveQuad(int32_t _index) const { return PdfLinkAnnotRemoveQuad(Link(), _index); }

std::optional<PdfAction> PdfLinkAnnot::GetAction() const
{
    return WrapAs<PdfAction>(PdfLinkAnnotGetAction(Link()), LifetimeToken());
}

bool PdfLinkAnnot::SetAction(const PdfAction* _action) const
{
    auto* annot = Link();
    return PdfLinkAnnotSetAction(annot, HandleOf<::PdfAction>(_action));
}

} // namespace Kestrova::Sdk
