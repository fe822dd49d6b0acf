#pragma once

#include "Kestrova.PDF.SDK.UWP/Enums.h"
#include "Kestrova.PDF.SDK.UWP/PdfColorState.h"
#include "Kestrova.PDF.SDK.UWP/Records.h"

#include <cstddef>

namespace Kestrova::Sdk {

using PdfGraphicStateInt = ::PdfGraphicState;

static_assert(sizeof(void*) != 8
              || (sizeof(PdfGraphicStateInt) == 80 && offsetof(PdfGraphicStateInt, line_width) == 32
                  && offsetof(PdfGraphicStateInt, blend_mode) == 48 && offsetof(PdfGraphicStateInt, matrix) == 52));

// A page object's graphic state. Its colours, read back with SetIntStruct,
// are the page object's own: borrowed, never freed through the record.
class PdfGraphicState
{
public:
    PdfColorState color_state;
    float line_width = 1, miter_limit = 10;
    PdfLineCap line_cap = kPdfLineCapButt;
    PdfLineJoin line_join = kPdfLineJoinMiter;
    PdfBlendMode blend_mode = kBlendModeNormal;
    PdfMatrix matrix;

    PdfGraphicState() = default;
    // The seven values as given; a colour of the state is the caller's, held.
    PdfGraphicState(PdfColorState _color_state, float _line_width, float _miter_limit, PdfLineCap _line_cap,
                    PdfLineJoin _line_join, PdfBlendMode _blend_mode, const PdfMatrix& _matrix)
        : color_state(std::move(_color_state)), line_width(_line_width), miter_limit(_miter_limit),
          line_cap(_line_cap), line_join(_line_join), blend_mode(_blend_mode), matrix(_matrix)
    {
    }
    // The state the engine filled in; life as for SetIntStruct.
    PdfGraphicState(const PdfGraphicStateInt& inStruct, const Lifetime& life);

    PdfGraphicStateInt GetIntStruct() const;
    // life is the token of the page object the state was read from.
    void SetIntStruct(const PdfGraphicStateInt& inStruct, const Lifetime& life = {});
};

} // namespace Kestrova::Sdk
