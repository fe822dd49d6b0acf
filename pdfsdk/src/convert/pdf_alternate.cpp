#include "convert/pdf_alternate.h"

#include "api/pdf_exception.h"
#include "document/pdf_doc.h"
#include "document/pdf_filespec.h"
#include "objects/pds_object_value.h"
#include "sdk/pdf_text.h"
#include "sdk/ps_fz_context.h"

CPdfAlternate::CPdfAlternate(CPdfDoc& doc, pdf_obj* dict)
    : _doc(doc)
    , _dict(dict ? pdf_keep(dict) : PdfObjPtr())
{
    _doc.retain();
}

CPdfAlternate::~CPdfAlternate() = default;

int CPdfAlternate::release()
{
    if (_refs == 0)
        return 0;
    if (_refs > 1)
        return --_refs;
    _refs = 0;
    CPdfDoc& doc = _doc;
    // When this was the document's last reference, the document and its
    // cache, this alternate with them, are gone after the call.
    if (doc.release() > 0)
        doc.forget_alternate(this);
    return 0;
}

std::u16string CPdfAlternate::entry_text(const char* key) const
{
    if (!_dict)
        return {};
    fz_context* ctx = _doc.ctx();
    pdf_obj* value = fz_guard(ctx, "CPdfAlternate::entry_text", kPdfErrorUnknown, [&]() noexcept {
        return pdf_resolve_indirect_chain(ctx, pdf_dict_gets(ctx, _dict.get(), key));
    });
    const std::string bytes = fz_guard(ctx, "CPdfAlternate::entry_text", kPdfErrorUnknown, [&]() noexcept {
        return pdf_is_string(ctx, value) || pdf_is_name(ctx, value) ? 1 : 0;
    }) ? pds_value_bytes(ctx, value)
       : std::string();
    return pdfdoc_text_to_utf16(bytes);
}

pdf_obj* CPdfAlternate::embedded_file() const
{
    if (!_dict)
        return nullptr;
    fz_context* ctx = _doc.ctx();
    return fz_guard(ctx, "CPdfAlternate::embedded_file", kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
        pdf_obj* file = pdf_resolve_indirect_chain(ctx, pdf_dict_gets(ctx, _dict.get(), "EmbeddedFile"));
        return pdf_is_dict(ctx, file) ? file : nullptr;
    });
}

void CPdfAlternate::save_content(const std::u16string& folder)
{
    pdf_obj* file = embedded_file();
    if (!file)
        KV_PDF_RAISE("CPdfAlternate::save_content", kPdfErrorResourceNotFound);
    CPdfFileSpec(_doc, file).save(folder);
}

std::u16string CPdfAlternate::get_file_name()
{
    pdf_obj* file = embedded_file();
    if (!file)
        KV_PDF_RAISE("CPdfAlternate::get_file_name", kPdfErrorResourceNotFound);
    return CPdfFileSpec(_doc, file).get_file_name();
}
