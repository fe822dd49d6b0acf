#pragma once

#include "kestrovapdfsdk_types.h"

#include <cstddef>
#include <cstdint>

namespace Kestrova::Sdk {

using PdfImageParamsInt = ::PdfImageParams;

static_assert(sizeof(PdfImageParamsInt) == 8 && offsetof(PdfImageParamsInt, quality) == 4);

// How an image is written: the file format and the JPEG quality.
class PdfImageParams
{
public:
    PdfImageFormat format = kImageFormatPng;
    int32_t quality = 100;
    PdfImageParams() = default;
    PdfImageParams(PdfImageFormat _format, int32_t _quality) : format(_format), quality(_quality) {}
    PdfImageParamsInt GetIntStruct() const { return {format, quality}; }
    void SetIntStruct(const PdfImageParamsInt& inStruct)
    {
        format = inStruct.format;
        quality = inStruct.quality;
    }
};

} // namespace Kestrova::Sdk
