#pragma once

#include "Kestrova.PDF.SDK.UWP/ColorRecords.h"
#include "kestrovapdfsdk_types.h"

namespace Kestrova::Sdk {

using PdfBookmarkAppearanceInt = ::PdfBookmarkAppearance;
static_assert(sizeof(PdfBookmarkAppearanceInt) == 5 * 4);

// A bookmark's colour and style; the colour is held by value.
class PdfBookmarkAppearance
{
public:
    PdfRGB color;
    bool italic = false;
    bool bold = false;

    PdfBookmarkAppearance() = default;
    PdfBookmarkAppearance(PdfRGB _color, bool _italic, bool _bold) : color(_color), italic(_italic), bold(_bold) {}

    PdfBookmarkAppearanceInt GetIntStruct() const { return {color.GetIntStruct(), italic ? 1 : 0, bold ? 1 : 0}; }
    void SetIntStruct(const PdfBookmarkAppearanceInt& inStruct)
    {
        color = PdfRGB();
        color.SetIntStruct(inStruct.color);
        italic = inStruct.italic != 0;
        bold = inStruct.bold != 0;
    }
};

} // namespace Kestrova::Sdk
