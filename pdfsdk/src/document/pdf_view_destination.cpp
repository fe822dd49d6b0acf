#include "document/pdf_view_destination.h"

#include "api/pdf_api_frame.h"
#include "api/pdf_exception.h"
#include "document/pdf_doc.h"
#include "document/pdf_page_tree.h"
#include "objects/pds_object_value.h"
#include "sdk/ps_fz_context.h"

#include <array>
#include <string>

namespace {

constexpr std::array<const char*, 8> kFitNames = {"XYZ", "Fit", "FitH", "FitV", "FitR", "FitB", "FitBH", "FitBV"};

} // namespace

CPdfViewDestination::CPdfViewDestination(CPdfDoc& doc, pdf_obj* array)
    : _doc(doc)
    , _array(pdf_keep(array))
{
}

const char* CPdfViewDestination::fit_name(PdfDestFitType type) noexcept
{
    return type >= kDestFitXYZ && type <= kDestFitBV ? kFitNames[static_cast<std::size_t>(type - 1)] : nullptr;
}

int CPdfViewDestination::fit_number_count(PdfDestFitType type) noexcept
{
    switch (type) {
    case kDestFitXYZ:
        return 3;
    case kDestFitR:
        return 4;
    case kDestFitH:
    case kDestFitV:
    case kDestFitBH:
    case kDestFitBV:
        return 1;
    default:
        return 0;
    }
}

float CPdfViewDestination::number_at(int index) const
{
    fz_context* ctx = _doc.ctx();
    pdf_obj* element = fz_guard(ctx, "CPdfViewDestination::number_at", kPdfErrorUnknown,
                                [&]() noexcept { return pdf_array_get(ctx, _array.get(), index); });
    return pds_value_number(ctx, element);
}

int CPdfViewDestination::GetPageNum(PdfDoc* doc)
{
    if (!doc)
        KV_PDF_RAISE("CPdfViewDestination::GetPageNum", kPdfErrorMalformedInput);
    fz_context* ctx = _doc.ctx();
    pdf_obj* page = nullptr;
    const bool is_number = fz_guard(ctx, "CPdfViewDestination::GetPageNum", kPdfErrorUnknown, [&]() noexcept {
        page = pdf_resolve_indirect_chain(ctx, pdf_array_get(ctx, _array.get(), 0));
        return pdf_is_number(ctx, page) != 0;
    });
    if (is_number)
        return pds_value_integer(ctx, page);
    // A page object belongs to this destination's document only.
    if (!page || dynamic_cast<CPdfDoc*>(doc) != &_doc)
        return -1;
    int index = -1;
    if (!api_attempt([&] { index = CPdfPageTree(_doc).page_index(page); }))
        return -1;
    return index;
}

PdfDestFitType CPdfViewDestination::GetFitType()
{
    fz_context* ctx = _doc.ctx();
    const std::string name = fz_guard(ctx, "CPdfViewDestination::GetFitType", kPdfErrorUnknown, [&]() noexcept -> const char* {
        pdf_obj* fit = pdf_array_get(ctx, _array.get(), 1);
        return pdf_is_name(ctx, fit) ? pdf_to_name(ctx, fit) : "";
    });
    for (std::size_t i = 0; i < kFitNames.size(); ++i)
        if (name == kFitNames[i])
            return static_cast<PdfDestFitType>(i + 1);
    return kDestFitUnknown;
}

void CPdfViewDestination::GetBBox(PdfRect* bbox)
{
    if (!bbox)
        KV_PDF_RAISE("CPdfViewDestination::GetBBox", kPdfErrorMalformedInput);
    PdfRect box{0, 0, 0, 0};
    switch (GetFitType()) {
    case kDestFitXYZ:
        box = PdfRect{number_at(2), number_at(3), number_at(2), number_at(3)};
        break;
    case kDestFitH:
    case kDestFitBH:
        box = PdfRect{0, number_at(2), 0, number_at(2)};
        break;
    case kDestFitV:
    case kDestFitBV:
        box = PdfRect{number_at(2), 0, number_at(2), 0};
        break;
    case kDestFitR:
        box = PdfRect{number_at(2), number_at(5), number_at(4), number_at(3)};
        break;
    default:
        break;
    }
    *bbox = box;
}

float CPdfViewDestination::GetZoom()
{
    return GetFitType() == kDestFitXYZ ? number_at(4) : 0.0f;
}

PdsArray* CPdfViewDestination::GetObject()
{
    CPdsObject* array = _doc.objects().wrap(_array.get(), nullptr);
    return array ? static_cast<PdsArray*>(array->handle()) : nullptr;
}

CPdfViewDestination* view_destination_from_handle(PdfViewDestination* handle) noexcept
{
    return dynamic_cast<CPdfViewDestination*>(handle);
}
