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

    PdfTextStateInt GetIntStruct() const;
    // life is the token of the text object the state was read from.
    void SetIntStruct(const PdfTextStateInt& inStruct, const Lifetime& life = {});
};

} // namespace Kestrova::Sdk
