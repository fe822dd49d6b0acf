#pragma once

#include "Kestrova.PDF.SDK.UWP/ColorRecords.h"
#include "kestrovapdfsdk_types.h"

namespace Kestrova::Sdk {

using PdfAnnotAppearanceInt = ::PdfAnnotAppearance;
static_assert(sizeof(PdfAnnotAppearanceInt) == 12 * 4);

// The visual attributes of an annotation; the colours are held by value.
class PdfAnnotAppearance
{
public:
    PdfRGB fill_color;
    PdfFillType fill_type = kFillTypeNone;
    PdfRGB border_color;
    float border_width = 1.0f;
    PdfBorderStyle border = kBorderSolid;
    float opacity = 1.0f;
    float font_size = 0.0f;
    PdfTextAlignment text_align = kTextAlignmentLeft;

    PdfAnnotAppearance() = default;
    PdfAnnotAppearance(PdfRGB _fill_color, PdfFillType _fill_type, PdfRGB _border_color, float _border_width,
                       PdfBorderStyle _border, float _opacity, float _font_size, PdfTextAlignment _text_align)
        : fill_color(_fill_color), fill_type(_fill_type), border_color(_border_color), border_width(_border_width),
          border(_border), opacity(_opacity), font_size(_font_size), text_align(_text_align)
    {
    }

    PdfAnnotAppearanceInt GetIntStruct() const
    {
        return {fill_color.GetIntStruct(), fill_type, border_color.GetIntStruct(), border_width, border, opacity,
                font_size, text_align};
    }
    void SetIntStruct(const PdfAnnotAppearanceInt& inStruct)
    {
        fill_color = PdfRGB();
        fill_color.SetIntStruct(inStruct.fill_color);
        fill_type = inStruct.fill_type;
        border_color = PdfRGB();
        border_color.SetIntStruct(inStruct.border_color);
        border_width = inStruct.border_width;
        border = inStruct.border;
        opacity = inStruct.opacity;
        font_size = inStruct.font_size;
        text_align = inStruct.text_align;
    }
};

} // namespace Kestrova::Sdk
