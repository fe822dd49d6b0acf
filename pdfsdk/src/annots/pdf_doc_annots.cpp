// CPdfDoc's annotation look-ups: the wrapper of an annotation dictionary,
// of the class its Subtype picks, kept in the document's navigation cache.
#include "document/pdf_doc_navigation.h"

#include "annots/pdf_annot_classes.h"
#include "api/pdf_exception.h"
#include "document/pdf_doc.h"
#include "sdk/ps_fz_context.h"

CPdfAnnot& CPdfDocNavigation::annot(pdf_obj* dict)
{
    auto& slot = _annots[dict];
    if (!slot) {
        slot = make_annot(_doc, dict);
        // A look-up must not fail because a drawing could not be made: the
        // annotation stays as the file has it.
        try {
            slot->generate_missing_appearance();
        } catch (const PdfException&) {
        }
    }
    return *slot;
}

CPdfAnnot* CPdfDoc::get_annot_from_object(pdf_obj* dict)
{
    pdf_obj* resolved = fz_guard(_ctx, "CPdfDoc::get_annot_from_object", kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
        return pdf_is_dict(_ctx, dict) ? pdf_resolve_indirect_chain(_ctx, dict) : nullptr;
    });
    if (!resolved)
        KV_PDF_RAISE("CPdfDoc::get_annot_from_object", kPdfErrorMalformedInput);
    return &navigation().annot(resolved);
}

PdfAnnot* CPdfDoc::GetAnnotFromObject(PdsObject* annot_dict)
{
    constexpr const char* kFunction = "CPdfDoc::GetAnnotFromObject";
    pdf_obj* dict = own_object(*this, annot_dict, kFunction);
    // A null object is a bad argument; an object that is no dictionary can be
    // no annotation, and says so with its own code.
    const bool is_dict = fz_guard(_ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_is_dict(_ctx, dict) != 0; });
    if (!is_dict)
        KV_PDF_RAISE(kFunction, kPdfErrorInvalidObject);
    return get_annot_from_object(dict)->handle();
}

void CPsLayerDelete::operator()(CPdfAnnot* object) const noexcept
{
    delete object;
}
