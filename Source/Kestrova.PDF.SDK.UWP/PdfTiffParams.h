#pragma once

#include "kestrovapdfsdk_types.h"

#include <cstdint>

namespace Kestrova::Sdk {

using PdfTiffParamsInt = ::PdfTiffParams;
static_assert(sizeof(PdfTiffParamsInt) == 8);

// Resolution and render flags of a TIFF conversion.
class PdfTiffParams
{
public:
    int32_t dpi = 72;
    int32_t render_flags = 1;

    PdfTiffParams() = default;
    PdfTiffParams(int32_t _dpi, int32_t _render_flags) : dpi(_dpi), render_flags(_render_flags) {}

    PdfTiffParamsInt GetIntStruct() const { return {dpi, render_flags}; }
    void SetIntStruct(const PdfTiffParamsInt& inStruct)
    {
        dpi = inStruct.dpi;
        render_flags = inStruct.render_flags;
    }
};

} // namespace Kestrova::Sdk
