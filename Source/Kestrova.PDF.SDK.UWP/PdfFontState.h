#pragma once

#include "Kestrova.PDF.SDK.UWP/Records.h"

#include <cstddef>

namespace Kestrova::Sdk {

using PdfFontStateInt = ::PdfFontState;

static_assert(sizeof(PdfFontStateInt) == 56 && offsetof(PdfFontStateInt, bbox) == 8
              && offsetof(PdfFontStateInt, ascent) == 24 && offsetof(PdfFontStateInt, height) == 52);

// What a font reports of itself: kind, descriptor flags, box and metrics.
class PdfFontState
{
public:
    PdfFontType type = kFontUnknownType;
    int32_t flags = 0;
    PdfRect bbox;
    int32_t ascent = 0, descent = 0, italic = 0, bold = 0, fixed_width = 0, vertical = 0, embedded = 0, height = 0;

    PdfFontState() = default;
    // The eleven values as given; the box is the caller's, copied.
    PdfFontState(PdfFontType _type, int32_t _flags, const PdfRect& _bbox, int32_t _ascent, int32_t _descent,
                 int32_t _italic, int32_t _bold, int32_t _fixed_width, int32_t _vertical, int32_t _embedded,
                 int32_t _height)
        : type(_type)
        , flags(_flags)
        , bbox(_bbox)
        , ascent(_ascent)
        , descent(_descent)
        , italic(_italic)
        , bold(_bold)
        , fixed_width(_fixed_width)
        , vertical(_vertical)
        , embedded(_embedded)
        , height(_height)
    {
    }

    PdfFontStateInt GetIntStruct() const
    {
        return {type, flags, bbox.GetIntStruct(), ascent, descent, italic, bold, fixed_width, vertical, embedded, height};
    }
    void SetIntStruct(const PdfFontStateInt& inStruct)
    {
        type = inStruct.type;
        flags = inStruct.flags;
        bbox.SetIntStruct(inStruct.bbox);
        ascent = inStruct.ascent;
        descent = inStruct.descent;
        italic = inStruct.italic;
        bold = inStruct.bold;
        fixed_width = inStruct.fixed_width;
        vertical = inStruct.vertical;
        embedded = inStruct.embedded;
        height = inStruct.height;
    }
};

} // namespace Kestrova::Sdk
