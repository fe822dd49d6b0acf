#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfColor.h"

#include <cstddef>
#include <memory>

namespace Kestrova::Sdk {

using PdfColorStateInt = ::PdfColorState;

static_assert(sizeof(void*) != 8
              || (sizeof(PdfColorStateInt) == 32 && offsetof(PdfColorStateInt, fill_color) == 8
                  && offsetof(PdfColorStateInt, stroke_color) == 16 && offsetof(PdfColorStateInt, fill_opacity) == 24
                  && offsetof(PdfColorStateInt, stroke_opacity) == 28));

// The fill and stroke half of a page object's graphic state. The colours
// are held, not copied; those SetIntStruct wraps are the page object's own
// and borrowed.
class PdfColorState
{
public:
    PdfFillType fill_type = 0, stroke_type = 0;
    std::shared_ptr<PdfColor> fill_color, stroke_color;
    int32_t fill_opacity = 255, stroke_opacity = 255;

    PdfColorState() = default;
    PdfColorState(PdfFillType _fill_type, PdfFillType _stroke_type, std::shared_ptr<PdfColor> _fill_color,
                  std::shared_ptr<PdfColor> _stroke_color, int32_t _fill_opacity, int32_t _stroke_opacity)
        : fill_type(_fill_type), stroke_type(_stroke_type), fill_color(std::move(_fill_color)),
          stroke_color(std::move(_stroke_color)), fill_opacity(_fill_opacity), stroke_opacity(_stroke_opacity)
    {
    }

    // The state the engine filled in; its colours borrowed under life.
    PdfColorState(const PdfColorStateInt& inStruct, const Lifetime& life);

    // A colour given is checked like any wrapper argument.
    PdfColorStateInt GetIntStruct() const;
    // life is the token of the page object the state was read from.
    void SetIntStruct(const PdfColorStateInt& inStruct, const Lifetime& life = {});
};

} // namespace Kestrova::Sdk
