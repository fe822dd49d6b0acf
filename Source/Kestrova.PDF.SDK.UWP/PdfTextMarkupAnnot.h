#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfMarkupAnnot.h"

namespace Kestrova::Sdk {

// Highlight, underline, squiggly and strike-out: markup over quadrilaterals.
class PdfTextMarkupAnnot : public PdfMarkupAnnot
{
public:
    using PdfMarkupAnnot::PdfMarkupAnnot;

    int32_t GetNumQuads() const;
    // Four points at (0, 0) when the engine writes nothing.
    PdfQuad GetQuad(int32_t _index) const;
    bool AddQuad(const PdfQuad& _quad) const;
    bool RemoveQuad(int32_t _index) const;

private:
    ::PdfTextMarkupAnnot* Markup() const { return Checked<::PdfTextMarkupAnnot>(); }
};

} // namespace Kestrova::Sdk
