#include "Kestrova.PDF.SDK.UWP/PdfTextState.h"

namespace Kestrova::Sdk {

PdfTextStateInt PdfTextState::GetIntStruct() const
{
    PdfTextStateInt s{};
    s.color_state = color_state.GetIntStruct();
    s.font = HandleOf<::PdfFont>(font.get());
    s.font_size = font_size;
    s.char_spacing = char_spacing;
    s.word_spacing = word_spacing;
    s.flags = flags;
    return s;
}

void PdfTextState::SetIntStruct(const PdfTextStateInt& inStruct, const Lifetime& life)
{
    color_state.SetIntStruct(inStruct.color_state, life);
    font = inStruct.font ? std::make_shared<PdfFont>(inStruct.font, life) : nullptr;
    font_size = inStruct.font_size;
    char_spacing = inStruct.char_spacing;
    word_spacing = inStruct.word_spacing;
    flags = inStruct.flags;
}

} // namespace Kestrova::Sdk
