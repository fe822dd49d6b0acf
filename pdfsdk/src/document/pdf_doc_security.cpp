// The security objects' steps that work on a document: a custom
// handler's start on its trailer and its encryption dictionary, and a
// signature's signing of a document.
#include "document/pdf_doc.h"

#include "api/pdf_exception.h"
#include "objects/pds_array.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object_registry.h"
#include "sdk/pdf_text.h"
#include "sdk/ps_fz_context.h"
#include "security/pdf_custom_security_handler.h"
#include "security/pdf_dig_sig.h"

#include <string>

// A handler without this callback cannot work on a document, so its absence raises instead of
// returning false. The callback's own false is passed back unchanged.
bool CPdfCustomSecurityHandler::on_init(CPdfDoc& doc, pdf_obj* trailer)
{
    if (!_on_init)
        KV_PDF_RAISE("CPdfCustomSecurityHandler::on_init", kPdfErrorMalformedInput);
    return _on_init(doc.wrap_dict(trailer), _client_data);
}

// Gives back a dictionary the caller owns: a deep copy of the existing one when its /Filter names
// this handler, otherwise a new one holding just /Filter. Working on a copy keeps the callback's
// edits out of the existing dictionary.
pdf_obj* CPdfCustomSecurityHandler::make_encrypt_dict(CPdfDoc& doc, fz_context* ctx, pdf_document* pdf,
                                                      pdf_obj* existing, pdf_obj* id)
{
    constexpr const char* kUpdate = "CPdfCustomSecurityHandler::UpdateEncryptionDictionary";
    const std::string filter = to_utf8(_filter);
    pdf_obj* dict = fz_guard(ctx, kUpdate, kPdfErrorWriteDocument, [&]() noexcept -> pdf_obj* {
        pdf_obj* own = pdf_resolve_indirect(ctx, existing);
        if (pdf_is_dict(ctx, own) && filter == pdf_to_name(ctx, pdf_dict_get(ctx, own, PDF_NAME(Filter))))
            return pdf_deep_copy_obj(ctx, own);
        pdf_obj* fresh = pdf_new_dict(ctx, pdf, 4);
        pdf_dict_put_name(ctx, fresh, PDF_NAME(Filter), filter.c_str());
        return fresh;
    });
    // The callback is optional; without it the dictionary goes back as built above.
    if (!_update_encrypt_dict)
        return dict;
    try {
        CPdsDictionary* wrapped = doc.wrap_dict(dict);
        CPdsArray* file_id = as_array(doc.objects().wrap(id, nullptr));
        _update_encrypt_dict(wrapped, file_id, _client_data);
    } catch (...) {
        // The caller gets no pointer when an exception leaves here, so this reference has to be
        // dropped before the rethrow.
        fz_attempt(ctx, [&]() noexcept { pdf_drop_obj(ctx, dict); });
        throw;
    }
    return dict;
}

void CPdfBaseDigSigCore::sign_doc(PdfDoc* doc, const char16_t* path)
{
    // Signing needs the concrete document class; another implementation of the interface is
    // refused just like null. A path that converts to an empty string is refused too, before the
    // document is touched.
    CPdfDoc* target = doc ? dynamic_cast<CPdfDoc*>(doc) : nullptr;
    if (!target || !path)
        KV_PDF_RAISE("CPdfBaseDigSig::SignDoc", kPdfErrorMalformedInput);
    const std::string file = to_utf8_bytestring(path);
    if (file.empty())
        KV_PDF_RAISE("CPdfBaseDigSig::SignDoc", kPdfErrorMalformedInput);
    target->sign_to_file(file, *this);
}
