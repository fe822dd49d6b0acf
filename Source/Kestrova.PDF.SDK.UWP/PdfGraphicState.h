#pragma once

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
    int32_t line_cap = 0, line_join = 0, blend_mode = 0;
    PdfMatrix matrix;

    PdfGraphicState() = default;
    // The state the engine filled in; life as for SetIntStruct.
    PdfGraphicState(const PdfGraphicStateInt& inStruct, const Lifetime& life);

    PdfGraphicStateInt GetIntStruct() const;
    // life is the token of the page object the state was read from.
    void SetIntStruct(const PdfGraphicStateInt& inStruct, const Lifetime& life = {});
};

} // namespace Kestrova::Sdk
