#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfAction.h"
#include "Kestrova.PDF.SDK.UWP/PdfAnnot.h"

namespace Kestrova::Sdk {

// A link: its quadrilaterals and its action.
class PdfLinkAnnot : public PdfAnnot
{
public:
    using PdfAnnot::PdfAnnot;

    int32_t GetNumQuads() const;
    PdfQuad GetQuad(int32_t _index) const;
    bool AddQuad(const PdfQuad& _quad) const;
    bool RemoveQuad(int32_t _index) const;
    std::optional<PdfAction> GetAction() const;
    // Null removes the link's action.
    bool SetAction(const PdfAction* _action) const;

private:
    ::PdfLinkAnnot* Link() const { return Checked<::PdfLinkAnnot>(); }
};

} // namespace Kestrova::Sdk
