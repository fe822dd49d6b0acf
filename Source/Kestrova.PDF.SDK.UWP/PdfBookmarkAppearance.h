#pragma once

#include "Kestrova.PDF.SDK.UWP/ColorRecords.h"
#include "kestrovapdfsdk_types.h"

namespace Kestrova::Sdk {

using PdfBookmarkAppearanceInt = ::PdfBookmarkAppearance;
static_assert(sizeof(PdfBookmarkAppearanceInt) == 5 * 4);

// A bookmark's colour and style; the colour is held by value. A style is
// set by any non-zero value and reads back from the engine as 1 or 0.
class PdfBookmarkAppearance
{
public:
    PdfRGB color;
    int32_t italic = 0;
    int32_t bold = 0;

    PdfBookmarkAppearance() = default;
    PdfBookmarkAppearance(PdfRGB _color, int32_t _italic, int32_t _bold) : color(_color), italic(_italic), bold(_bold) {}

    PdfBookmarkAppearanceInt GetIntStruct() const { return {color.GetIntStruct(), italic, bold}; }
    void SetIntStruct(const PdfBookmarkAppearanceInt& inStruct)
    {
        color = PdfRGB();
        color.SetIntStruct(inStruct.color);
        italic = inStruct.italic;
        bold = inStruct.bold;
    }
};

} // namespace Kestrova::Sdk
