#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfColorState.h"
#include "Kestrova.PDF.SDK.UWP/PdfFont.h"

#include <cstddef>
#include <memory>

namespace Kestrova::Sdk {

using PdfTextStateInt = ::PdfTextState;

static_assert(sizeof(void*) != 8
              || (sizeof(PdfTextStateInt) == 56 && offsetof(PdfTextStateInt, font) == 32
                  && offsetof(PdfTextStateInt, font_size) == 40 && offsetof(PdfTextStateInt, flags) == 52));

// A text object's font, size, spacing and colours. The font (the
// document's) and the colours (the object's) read back with SetIntStruct
// are borrowed.
class PdfTextState
{
public:
    PdfColorState color_state;
    std::shared_ptr<PdfFont> font;
    float font_size = 0, char_spacing = 0, word_spacing = 0;
    int32_t flags = 0;

    PdfTextState() = default;
    // The six values as given; the font and the state's colours are held.
    PdfTextState(PdfColorState _color_state, std::shared_ptr<PdfFont> _font, float _font_size, float _char_spacing,
                 float _word_spacing, int32_t _flags)
        : color_state(std::move(_color_state)), font(std::move(_font)), font_size(_font_size),
          char_spacing(_char_spacing), word_spacing(_word_spacing), flags(_flags)
    {
    }

    PdfTextStateInt GetIntStruct() const;
    // life is the token of the text object the state was read from.
    void SetIntStruct(const PdfTextStateInt& inStruct, const Lifetime& life = {});
};

} // namespace Kestrova::Sdk
