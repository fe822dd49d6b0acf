// Element values as the typed getters of arrays and dictionaries read them.
// Every function follows references and treats a missing object as nothing.
#ifndef KESTROVA_PDFSDK_PDS_OBJECT_VALUE_H
#define KESTROVA_PDFSDK_PDS_OBJECT_VALUE_H

#include <mupdf/pdf.h>

#include <cstdint>
#include <string>

// The target of a reference (through chains of references), or obj itself.
pdf_obj* pds_resolve(fz_context* ctx, pdf_obj* obj);

// The byte-string form: string bytes, name bytes, the text of a number or a
// boolean; empty for every other kind.
std::string pds_value_bytes(fz_context* ctx, pdf_obj* element);
// The same value as text: strings decode as PDF text strings, names and the
// rest as UTF-8.
std::u16string pds_value_text(fz_context* ctx, pdf_obj* element);
// The number, 0 for another kind.
float pds_value_number(fz_context* ctx, pdf_obj* element);
// The integer; a real truncated toward zero; values past the 32-bit range
// saturate; 0 for another kind.
int pds_value_integer(fz_context* ctx, pdf_obj* element);

// Bytes of a string object, names of a name object (no resolving).
std::string pds_string_bytes(fz_context* ctx, pdf_obj* string);
std::string pds_name_bytes(fz_context* ctx, pdf_obj* name);

#include "objects/pds_object.h"

#include <string_view>

// New objects for the container operations.
PdfObjPtr pds_new_real(fz_context* ctx, float value);
PdfObjPtr pds_new_int(fz_context* ctx, int value);
PdfObjPtr pds_new_bool(fz_context* ctx, bool value);
// A name from its bytes (the UTF-8 form of the interface's text).
PdfObjPtr pds_new_name(fz_context* ctx, std::string_view bytes);
PdfObjPtr pds_new_string(fz_context* ctx, std::string_view bytes);
// A string holding text in the PDF text-string encoding.
PdfObjPtr pds_new_text_string(fz_context* ctx, std::u16string_view text);
PdfObjPtr pds_new_dict(fz_context* ctx, pdf_document* doc);
PdfObjPtr pds_new_array(fz_context* ctx, pdf_document* doc);
PdfObjPtr pds_new_reference(fz_context* ctx, pdf_document* doc, int num, int gen);
// A copy that shares nothing mutable with obj.
PdfObjPtr pds_deep_copy(fz_context* ctx, pdf_obj* obj);

// Invariant text of a real, the shortest that reads back the same.
std::string pds_real_text(float value);

#endif // KESTROVA_PDFSDK_PDS_OBJECT_VALUE_H
