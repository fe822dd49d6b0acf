// CPdfDoc's alternate presentations and conversions.
#include "document/pdf_doc.h"

#include "api/pdf_exception.h"
#include "convert/pdf_tiff_conversion.h"
#include "convert/pdf_conversion.h"
#include "convert/pdf_html_alternate.h"
#include "sdk/ps_fz_context.h"

#include <algorithm>
#include <string_view>

// Hands out a document's alternates and keeps the conversions made for it, both owned by the
// document. An alternate is looked up by index in the /Kids of the catalog's /Alternates;
// _alternates holds one object for each dictionary, so acquiring the same index twice gives the
// same object with one more reference. Conversions wait in _conversions until destroy_conversion
// erases them. Callers get plain pointers or references, which end with the erased entry.
CPdfAlternate& CPdfDoc::acquire_alternate(int index)
{
    constexpr const char* kFunction = "CPdfDoc::acquire_alternate";
    pdf_obj* root = catalog();
    bool has_list = false;
    bool has_tree = false;
    pdf_obj* kid = nullptr;
    bool in_range = false;
    fz_guard(_ctx, kFunction, kPdfErrorUnknown, [&]() noexcept {
        pdf_obj* alternates = pdf_resolve_indirect_chain(_ctx, pdf_dict_gets(_ctx, root, "Alternates"));
        has_list = pdf_is_dict(_ctx, alternates);
        has_tree = pdf_is_dict(_ctx, pdf_dict_gets(_ctx, root, "StructTreeRoot"));
        pdf_obj* kids = has_list ? pdf_dict_get(_ctx, alternates, PDF_NAME(Kids)) : nullptr;
        in_range = pdf_is_array(_ctx, kids) && index >= 0 && index < pdf_array_len(_ctx, kids);
        kid = in_range ? pdf_resolve_indirect_chain(_ctx, pdf_array_get(_ctx, kids, index)) : nullptr;
    });
    // Without a list the structure tree is enough: key stays null and index is not looked at, so 0
    // and 7 give the same alternate.
    if (!has_list && !has_tree)
        KV_PDF_RAISE(kFunction, kPdfErrorAlternateNotFound);
    pdf_obj* key = nullptr;
    if (has_list) {
        if (!in_range)
            KV_PDF_RAISE(kFunction, kPdfErrorAlternateNotFound);
        const bool html = fz_guard(_ctx, kFunction, kPdfErrorUnknown, [&]() noexcept {
            pdf_obj* subtype = pdf_dict_get(_ctx, kid, PDF_NAME(Subtype));
            return pdf_is_dict(_ctx, kid) && pdf_is_name(_ctx, subtype) && std::string_view(pdf_to_name(_ctx, subtype)) == "HTML";
        });
        if (!fz_guard(_ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_is_dict(_ctx, kid) != 0; }))
            KV_PDF_RAISE(kFunction, kPdfErrorInvalidAlternate);
        // A dictionary that already has its object passes whatever its /Subtype says now.
        if (!_alternates.count(kid) && !html)
            KV_PDF_RAISE(kFunction, kPdfErrorInvalidAlternate);
        key = kid;
    }
    auto& slot = _alternates[key];
    if (!slot)
        slot = std::make_unique<CPdfHtmlAlternate>(*this, key);
    slot->acquire();
    return *slot;
}

PdfAlternate* CPdfDoc::AcquireAlternate(int index)
{
    return acquire_alternate(index).handle();
}

void CPdfDoc::forget_alternate(CPdfAlternate* alternate) noexcept
{
    // Erasing destroys the alternate and ends the iterator, hence the return at once.
    for (auto it = _alternates.begin(); it != _alternates.end(); ++it) {
        if (it->second.get() == alternate) {
            _alternates.erase(it);
            return;
        }
    }
}

CPdfConversion& CPdfDoc::add_conversion(std::unique_ptr<CPdfConversion> conversion)
{
    _conversions.push_back(std::move(conversion));
    // The reference outlives growth of the vector, which moves the pointers and not the
    // conversions.
    return *_conversions.back();
}

void CPdfDoc::destroy_conversion(CPdfConversion* conversion) noexcept
{
    auto found = std::find_if(_conversions.begin(), _conversions.end(),
                              [&](const auto& kept) { return kept.get() == conversion; });
    if (found != _conversions.end())
        _conversions.erase(found);
}

PdfTiffConversion* CPdfDoc::CreateTiffConversion()
{
    auto conversion = std::unique_ptr<CPdfTiffConversion>(new (std::nothrow) CPdfTiffConversion(this));
    if (!conversion)
        KV_PDF_RAISE("CPdfDoc::create_tiff_conversion", kPdfErrorOutOfMemory);
    // Taken before the move, which leaves conversion null.
    CPdfTiffConversion* made = conversion.get();
    add_conversion(std::move(conversion));
    return made;
}

// Defined where the type is complete, so that code with only a forward declaration can still
// destroy one.
void CPsLayerDelete::operator()(CPdfAlternate* object) const noexcept
{
    delete object;
}

void CPsLayerDelete::operator()(CPdfConversion* object) const noexcept
{
    delete object;
}
