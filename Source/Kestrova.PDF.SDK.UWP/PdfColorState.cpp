#include "Kestrova.PDF.SDK.UWP/PdfColorState.h"

#include "Kestrova.PDF.SDK.UWP/WrapperAllocation.h"

namespace Kestrova::Sdk {

PdfColorRef::operator std::shared_ptr<PdfColor>() const
{
    if (!_inPlace)
        return _held;
    return MakeWrapper<PdfColor>(BorrowedCopy());
}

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
    *this = PdfColorState(inStruct, life);
}

} // namespace Kestrova::Sdk
