// Guarded reads of PDF objects for the form code: every reference is
// followed, a missing entry is null, and MuPDF's failures raise code 1.
#ifndef KESTROVA_PDFSDK_PDF_FORM_OBJECTS_H
#define KESTROVA_PDFSDK_PDF_FORM_OBJECTS_H

#include <mupdf/pdf.h>

#include <string>

namespace form_objects {

pdf_obj* get(fz_context* ctx, pdf_obj* dict, const char* key);
bool has(fz_context* ctx, pdf_obj* dict, const char* key);
bool is_dict(fz_context* ctx, pdf_obj* obj);
bool is_array(fz_context* ctx, pdf_obj* obj);
bool is_string(fz_context* ctx, pdf_obj* obj);
bool is_name(fz_context* ctx, pdf_obj* obj);
int length(fz_context* ctx, pdf_obj* array);
// The element resolved, null past the end.
pdf_obj* at(fz_context* ctx, pdf_obj* array, int index);
// The element as stored.
pdf_obj* raw_at(fz_context* ctx, pdf_obj* array, int index);
// The bytes of a name, empty for other kinds.
std::string name(fz_context* ctx, pdf_obj* obj);
// A string decoded as PDF text, a name's UTF-8; empty for other kinds.
std::u16string text(fz_context* ctx, pdf_obj* obj);
// The number of an indirect object (resolved or not), 0 for a direct one.
int number(fz_context* ctx, pdf_obj* obj);
int integer(fz_context* ctx, pdf_obj* obj);
bool same(fz_context* ctx, pdf_obj* a, pdf_obj* b);

} // namespace form_objects

#endif // KESTROVA_PDFSDK_PDF_FORM_OBJECTS_H
