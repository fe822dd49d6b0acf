#include "Kestrova.PDF.SDK.UWP/PdfGraphicState.h"

namespace Kestrova::Sdk {

PdfGraphicStateInt PdfGraphicState::GetIntStruct() const
{
    PdfGraphicStateInt s{};
    s.color_state = color_state.GetIntStruct();
    s.line_width = line_width;
    s.miter_limit = miter_limit;
    s.line_cap = line_cap;
    s.line_join = line_join;
    s.blend_mode = blend_mode;
    s.matrix = matrix.GetIntStruct();
    return s;
}

PdfGraphicState::PdfGraphicState(const PdfGraphicStateInt& inStruct, const Lifetime& life)
    : color_state(inStruct.color_state, life), line_width(inStruct.line_width), miter_limit(inStruct.miter_limit),
      line_cap(inStruct.line_cap), line_join(inStruct.line_join), blend_mode(inStruct.blend_mode)
{
    matrix.SetIntStruct(inStruct.matrix);
}

void PdfGraphicState::SetIntStruct(const PdfGraphicStateInt& inStruct, const Lifetime& life)
{
    *this = PdfGraphicState(inStruct, life);
}

} // namespace Kestrova::Sdk
