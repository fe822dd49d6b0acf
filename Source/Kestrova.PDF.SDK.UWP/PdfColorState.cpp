#include "Kestrova.PDF.SDK.UWP/PdfColorState.h"

namespace Kestrova::Sdk {

namespace {

std::shared_ptr<PdfColor> Borrow(::PdfColor* handle, const Lifetime& life)
{
    if (!handle)
        return nullptr;
    return std::make_shared<PdfColor>(handle, life, false);
}

} // namespace

PdfColorStateInt PdfColorState::GetIntStruct() const
{
    PdfColorStateInt s{};
    s.fill_type = fill_type;
    s.stroke_type = stroke_type;
    s.fill_color = HandleOf<::PdfColor>(fill_color.get());
    s.stroke_color = HandleOf<::PdfColor>(stroke_color.get());
    s.fill_opacity = fill_opacity;
    s.stroke_opacity = stroke_opacity;
    return s;
}

void PdfColorState::SetIntStruct(const PdfColorStateInt& inStruct, const Lifetime& life)
{
    fill_type = inStruct.fill_type;
    stroke_type = inStruct.stroke_type;
    fill_color = Borrow(inStruct.fill_color, life);
    stroke_color = Borrow(inStruct.stroke_color, life);
    fill_opacity = inStruct.fill_opacity;
    stroke_opacity = inStruct.stroke_opacity;
}

} // namespace Kestrova::Sdk
