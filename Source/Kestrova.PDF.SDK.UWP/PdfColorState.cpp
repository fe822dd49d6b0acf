#include "Kestrova.PDF.SDK.UWP/PdfColorState.h"

#include "Kestrova.PDF.SDK.UWP/WrapperAllocation.h"

namespace Kestrova::Sdk {

namespace {

std::shared_ptr<PdfColor> Borrow(::PdfColor* handle, const Lifetime& life)
{
    if (!handle)
        return nullptr;
    return MakeWrapper<PdfColor>(handle, life, false);
}

// A state's fill and stroke colours in one block, each held through its own
// pointer.
struct BorrowedPair
{
    PdfColor fill, stroke;

    BorrowedPair(::PdfColor* fill_handle, ::PdfColor* stroke_handle, const Lifetime& life)
        : fill(fill_handle, life, false), stroke(stroke_handle, life, false)
    {
    }
};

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

PdfColorState::PdfColorState(const PdfColorStateInt& inStruct, const Lifetime& life)
    : fill_type(inStruct.fill_type), stroke_type(inStruct.stroke_type), fill_opacity(inStruct.fill_opacity),
      stroke_opacity(inStruct.stroke_opacity)
{
    if (inStruct.fill_color && inStruct.stroke_color) {
        auto pair = MakeWrapper<BorrowedPair>(inStruct.fill_color, inStruct.stroke_color, life);
        PdfColor* stroke = &pair->stroke;
        fill_color = std::shared_ptr<PdfColor>(pair, &pair->fill);
        stroke_color = std::shared_ptr<PdfColor>(std::move(pair), stroke);
    } else {
        fill_color = Borrow(inStruct.fill_color, life);
        stroke_color = Borrow(inStruct.stroke_color, life);
    }
}

void PdfColorState::SetIntStruct(const PdfColorStateInt& inStruct, const Lifetime& life)
{
    *this = PdfColorState(inStruct, life);
}

} // namespace Kestrova::Sdk
